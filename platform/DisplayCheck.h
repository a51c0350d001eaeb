#pragma once

#include <juce_core/juce_core.h>

namespace Platform
{
    /**
        Whether the application can reach a display, asked before the framework's GUI starts.

        On Linux the framework's GUI crashes when it cannot open the X display (DISPLAY unset, or
        naming a server that is not there), so the entry asks first and ends with a clear line
        instead. The X library is loaded as the framework loads it, at run time. On macOS the
        window server is always there.

        Called on the main thread, before anything else.
    */
    class DisplayCheck final
    {
    public:
        DisplayCheck() = delete;

        /** Returns an empty string when the display can be opened, else the line that says why
            not: "cannot open the X display" with the display's name, or that DISPLAY is not set.
        */
        static juce::String describeMissingDisplay();
    };
}
