#pragma once

namespace Platform
{
    /**
        Keeps what the framework tells the window manager of a window's size whole, and says it
        only when it changes.

        On X11 the framework writes a window's size hints (the WM_NORMAL_HINTS property, which
        the property replaces as a whole) in two kinds of record: its size limits, whenever the
        window is configured, and its place and size alone, whenever the program moves or resizes
        it. The second drops the first, so that after such a move the window manager lets the
        window be made smaller than its minimum until the window is next configured. And every
        write, changed or not, has a window manager re-read the hints and answer with a notice of
        the window's geometry, which the framework takes for the title bar being dragged: it
        closes an open menu.

        Once installed, each record the framework writes changes only its own part of the hints:
        a record of place and size keeps the window's limits, and a record of limits keeps its
        place and size. A write that would leave the hints as they are is not made. The hints
        are read back from the server for this, which costs a round trip per write; the
        framework writes them only when a window is configured or moved.

        Does nothing on macOS, or without an X display.
    */
    class SizeHintsFilter final
    {
    public:
        SizeHintsFilter() = delete;

        /** Puts the filter between the framework and the X library; later calls do nothing.
            Call it on the message thread once the framework's GUI is up, before the windows it
            is to cover are created.
        */
        static void install();
    };
}
