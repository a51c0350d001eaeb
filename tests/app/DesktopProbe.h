#pragma once

#include "EndToEndSupport.h"

#include <string>

// A plain X connection of the test's own, beside the framework's, whose X headers clash with
// the X library's names: X types are spelled out as the library defines them.
struct _XDisplay;

namespace EndToEnd
{
    /**
        A connection of the test's own to a display with a window manager, through which it asks
        what a user's tools ask of the desktop and looks at what the server has of a window: in
        the server's physical pixels. Windows that go while it looks are passed over. Any one
        thread.
    */
    class DesktopProbe
    {
    public:
        explicit DesktopProbe (const std::string& display);
        ~DesktopProbe();

        DesktopProbe (const DesktopProbe&) = delete;
        DesktopProbe& operator= (const DesktopProbe&) = delete;

        bool isOpen() const noexcept { return display != nullptr; }

        /** Waits until the window manager has handled every event that the server made
            before the call, the requests of every program whose requests it had carried out by
            then among them: asks the window manager for the frame extents of a window of the
            probe's own, never shown, which it answers in turn, by setting them. False if no
            answer comes within the patience limit.
        */
        bool waitForWindowManager();

        /** Asks the window manager to maximise the window, as its title bar's button does. */
        void requestMaximise (unsigned long window);

        /** Asks for the window to be moved, as a user's tool such as xdotool does. */
        void requestMove (unsigned long window, int x, int y);

        /** The window's own area on the screen as the server has it; all zero if it is gone. */
        WindowArea getArea (unsigned long window);

        /** The desktop's work area, as the window manager publishes it; all zero if none. */
        WindowArea getWorkArea();

        /** The frame that the window manager puts around the window, in pixels. */
        struct Frame
        {
            int left = 0, right = 0, top = 0, bottom = 0;
        };

        /** The window's frame as the window manager publishes it (_NET_FRAME_EXTENTS). */
        Frame getFrame (unsigned long window);

        /** What the window's size hints say of its limits; all zero if they say none. */
        struct Limits
        {
            int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
        };

        Limits getLimits (unsigned long window);

    private:
        _XDisplay* display = nullptr;
        void* previousErrorHandler = nullptr;
        unsigned long unshownWindow = 0;
    };
}
