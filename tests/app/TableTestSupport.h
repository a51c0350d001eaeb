#pragma once

#include "support/Waiting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <stdexcept>

// Helpers for driving table cells as the framework does and for reading painted colours.
namespace TableTestSupport
{
    // For what the cells deliver asynchronously, as the combo box its change.
    using Waiting::dispatchPending;
    using Waiting::dispatchUntil;

    /** Returns the first direct child of the given type, or nullptr. */
    template <typename ChildType>
    ChildType* findChild (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* typed = dynamic_cast<ChildType*> (child))
                return typed;

        return nullptr;
    }

    /** A left-button press on the given component at its centre, as the framework delivers it. */
    inline juce::MouseEvent makeMouseDown (juce::Component& eventComponent)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto centre = eventComponent.getLocalBounds().getCentre().toFloat();

        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &eventComponent, &eventComponent, now, centre, now, 1, false);
    }

    /** Clicks the left button at the centre of a component that is showing in a window, through
        the window's peer, as a user's click arrives: the framework sends the press to whatever
        component lies under the mouse there (a child of the given one, where it has one).
    */
    inline void clickThroughWindow (juce::Component& target)
    {
        auto* peer = target.getPeer();

        if (peer == nullptr)
            throw std::runtime_error ("the component is not in a window");

        const auto at = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre().toFloat());
        const auto send = [&] (juce::ModifierKeys buttons, juce::int64 time)
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        };

        // Far apart in time, so that two clicks on one spot are not taken for a double-click.
        static juce::int64 time = juce::Time::currentTimeMillis();
        time += 10000;
        send ({}, time);
        send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), time + 1);
        send ({}, time + 2);
    }

    inline float distance (juce::Colour a, juce::Colour b)
    {
        const float dr = (float) a.getRed() - (float) b.getRed();
        const float dg = (float) a.getGreen() - (float) b.getGreen();
        const float db = (float) a.getBlue() - (float) b.getBlue();
        return std::sqrt (dr * dr + dg * dg + db * db);
    }

    /** Returns the pixel of the area that stands out most from the background: the most covered
        pixel of any text drawn there (the background itself when nothing is).
    */
    inline juce::Colour findInk (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        auto ink = background;
        float best = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (distance (pixel, background) > best)
                {
                    best = distance (pixel, background);
                    ink = pixel;
                }
            }
        }

        return ink;
    }

    /** True when an ink pixel is the given text colour blended over the background with a
        coverage of at least a half: it lies close to the line between the two colours, nearer
        the text colour.
    */
    inline bool isInkOf (juce::Colour ink, juce::Colour background, juce::Colour text)
    {
        const float dr = (float) text.getRed() - (float) background.getRed();
        const float dg = (float) text.getGreen() - (float) background.getGreen();
        const float db = (float) text.getBlue() - (float) background.getBlue();
        const float length2 = dr * dr + dg * dg + db * db;

        if (length2 == 0.0f)
            return false;

        const float coverage = (((float) ink.getRed() - (float) background.getRed()) * dr
                                + ((float) ink.getGreen() - (float) background.getGreen()) * dg
                                + ((float) ink.getBlue() - (float) background.getBlue()) * db)
                             / length2;

        const auto blended = juce::Colour::fromFloatRGBA ((background.getFloatRed() + coverage * dr / 255.0f),
                                                          (background.getFloatGreen() + coverage * dg / 255.0f),
                                                          (background.getFloatBlue() + coverage * db / 255.0f),
                                                          1.0f);

        return coverage >= 0.5f && coverage <= 1.05f && distance (ink, blended) < 24.0f;
    }
}
