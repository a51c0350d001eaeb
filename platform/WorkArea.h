#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
    /**
        The part of a display that windows may take: the display less the menu bar, the dock,
        panels and task bars.

        On macOS the framework's user area of a display is that already. On Linux the framework
        gives the whole monitor as its user area, so the desktop's own work area (the window
        manager's _NET_WORKAREA for the current desktop, read from the X server through the X
        library that the framework loads at run time) is taken off it: clipped to the display,
        whatever its values. Without a window manager that publishes one, or when nothing of it
        lies on the display, the display's user area is the work area.

        Called on the message thread.
    */
    class WorkArea final
    {
    public:
        WorkArea() = delete;

        /** Returns the work area of the display, in the framework's logical coordinates. */
        static juce::Rectangle<int> of (const juce::Displays::Display& display);
    };
}
