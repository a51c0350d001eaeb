#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look shared by both aiming-angle cells: increment and decrement buttons with an editable
    text box on their left.
*/
struct AimingAngleCellStyle
{
    /** Gives the slider the aiming cells' style and text box. Message thread. */
    static void apply (juce::Slider& slider)
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 90, 22);
    }
};
