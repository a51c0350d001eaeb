#pragma once

namespace Platform
{
    /**
        Keeps a window manager's notice that a window has not moved from closing the program's
        open menu.

        On X11 a window manager tells a client where its window is with a sent ConfigureNotify
        event: after moving the window's frame, and in answer to every request to configure the
        window, changed or not, and often to a change of its hints. The framework takes every
        ConfigureNotify of a window with a title bar for its title bar being dragged and
        dismisses the open menu or drop-down list. A menu opened by a click right after the
        framework asked for the window's geometry again (it does so whenever it paints the
        window after three seconds without painting it) is closed at once by the answer: a click
        on File that opens nothing.

        Once installed, a sent ConfigureNotify of one of the framework's windows that gives the
        place and size the window already has is not handed to the framework: it has nothing to
        learn from it. A notice of a real move is handed on, as is every event that the server
        itself makes.

        Does nothing on macOS, or without an X display.
    */
    class UnmovedWindowNotices final
    {
    public:
        UnmovedWindowNotices() = delete;

        /** Puts the filter between the framework and the X library's event queue; later calls do
            nothing. Call it on the message thread once the framework's GUI is up.
        */
        static void install();
    };
}
