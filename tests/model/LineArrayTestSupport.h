#pragma once

#include "model/ILineArray.h"

#include <juce_core/juce_core.h>

/**
    Everything a line array shows, as text: the attributes of its element, the splay angle, aiming
    angle and weight of every element in use, the current hole, the frame angle and the largest
    link forces. Two arrays that look the same give the same text, whatever modules out of use they
    have created.
*/
inline juce::String describeState (ILineArray& array)
{
    juce::XmlElement element (array.getElementName());
    array.persistAll (&element);
    element.deleteAllChildElements();

    juce::String text = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    text << " hole " << array.getFlybarPickPointDistance (-1) << " frame " << array.getFrameAngle()
         << " front " << array.getMaxFrontLinkStress() << " rear " << array.getMaxRearLinkStress();

    for (int element = 0; element <= array.getNumberOfModules(); ++element)
        text << " [" << array.getSplayAngle (element) << " " << array.getAimingAngle (element) << " " << array.getTotalWeight (element) << "]";

    return text;
}
