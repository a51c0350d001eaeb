#pragma once

#include "platform/x11/X11Framework.h"

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    /**
        Keeps a window manager's notice that tells the framework nothing new about a window
        from closing the program's open menu.

        On X11 a window manager tells a client where its window is with a sent ConfigureNotify
        event: after moving the window's frame, in answer to every request to configure the
        window, changed or not, and at times of its own. The framework takes every
        ConfigureNotify of a window with a title bar for its title bar being dragged and
        dismisses the open menu or drop-down list: a click on File that opens nothing, when the
        notice comes just after it.

        Once installed, a sent ConfigureNotify of one of the framework's windows is not handed
        to the framework when the framework, handling it, would find the window where it
        already has it: the server's physical geometry of the window, turned into logical
        pixels as the framework turns it, gives the window's logical bounds (which, at a desktop
        scale above 1, more than one physical place gives). A notice of a real move is handed
        on, as is every event that the server itself makes, from which the framework also
        learns of the window manager's frame. Finding where the server has the window costs a
        round trip, for sent notices only.

        Message thread, as the framework takes its events there.
    */
    class WindowManagerNotices final
    {
    public:
        WindowManagerNotices() = delete;

        /** Puts the filter between the framework and the X library's event queue; later calls
            do nothing.
        */
        static void install();
    };
}
#endif
