#pragma once

#include "model/ILineArray.h"

#include <juce_core/juce_core.h>

/**
    Everything a line array shows, as text: its element (state and every created module), the
    current hole, the frame angle and the per-element results. Two arrays in the same state give
    the same text.
*/
inline juce::String describeState (ILineArray& array)
{
    juce::XmlElement element (array.getElementName());
    array.persistAll (&element);

    juce::String text = element.toString (juce::XmlElement::TextFormat().singleLine());
    text << " hole " << array.getFlybarPickPointDistance (-1) << " frame " << array.getFrameAngle()
         << " front " << array.getMaxFrontLinkStress() << " rear " << array.getMaxRearLinkStress();

    for (int element = 0; element <= array.getNumberOfModules() + 1; ++element)
        text << " [" << array.getAimingAngle (element) << " " << array.getTotalWeight (element) << "]";

    return text;
}
