#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/**
    The look shared by both aiming-angle cells: increment and decrement buttons with an editable
    text box on their left, and one text for an aiming angle.
*/
struct AimingAngleCellStyle
{
    /** An aiming angle to a tenth of a degree, as both cells and the table show it. An angle
        that rounds to zero reads "0.0", never "-0.0": a hole's angle, or the range's steps
        counted from a minimum such as -5.8, land a hair off zero.
    */
    static juce::String formatAngle (double degrees)
    {
        const auto tenths = std::round (degrees * 10.0);
        return juce::String (tenths == 0.0 ? 0.0 : tenths / 10.0, 1);
    }

    /** Gives the slider the aiming cells' style and text box. Message thread. */
    static void apply (juce::Slider& slider)
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 90, 22);
    }
};
