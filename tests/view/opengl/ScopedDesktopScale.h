#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace GLTest
{
    /** Sets the desktop's scale for as long as it lives: every window's rendering scale changes,
        as on a move to a display of another scale, and the components keep their sizes. Message
        thread.
    */
    struct ScopedDesktopScale
    {
        explicit ScopedDesktopScale (float scale) { juce::Desktop::getInstance().setGlobalScaleFactor (scale); }
        ~ScopedDesktopScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }

        JUCE_DECLARE_NON_COPYABLE (ScopedDesktopScale)
    };
}
