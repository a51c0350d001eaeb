#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// The desktop scale a test runs at: physical pixels of the X server per logical pixel of the
// framework. The display's script (run-on-own-display.sh --scale) says which one it started.
namespace DesktopScale
{
    /** The scale the test's display was started with: TOVRANE_DESKTOP_SCALE, 1 if unset. */
    inline double getStarted()
    {
        const auto* value = std::getenv ("TOVRANE_DESKTOP_SCALE");
        return value != nullptr ? juce::String (value).getDoubleValue() : 1.0;
    }

    /** The scale of the primary display as the framework has it. Message thread. */
    inline double getFrameworks()
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr ? display->scale : 1.0;
    }

    /** A logical length in the X server's pixels, as the framework turns it into them. */
    inline int toPhysical (int logical) { return juce::roundToInt (logical * getFrameworks()); }
}
