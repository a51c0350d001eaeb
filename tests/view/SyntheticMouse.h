#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse events made up for a component, as the framework would deliver them to it. */
namespace SyntheticMouse
{
    /** An event at position for a press that began at downPosition, with the given modifier
        flags (juce::ModifierKeys); it counts as dragged when the two differ.
    */
    inline juce::MouseEvent event (juce::Component& target, juce::Point<float> position, juce::Point<float> downPosition,
                                   int modifierFlags, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (modifierFlags),
                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, downPosition, now, clicks, position != downPosition };
    }

    /** A right-button press at from, dragged to to. */
    inline void rightDrag (juce::Component& target, juce::Point<float> from, juce::Point<float> to)
    {
        target.mouseDown (event (target, from, from, juce::ModifierKeys::rightButtonModifier));
        target.mouseDrag (event (target, to, from, juce::ModifierKeys::rightButtonModifier));
    }

    /** A vertical wheel movement at a point. */
    inline void wheel (juce::Component& target, juce::Point<float> at, float deltaY, bool reversed = false)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isReversed = reversed;
        target.mouseWheelMove (event (target, at, at, 0), details);
    }
}
