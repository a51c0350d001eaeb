#pragma once

#include "support/PlainXEvents.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstring>
#include <optional>

/**
    A connection of its own to the test's X display, doing what a window manager does to the
    program's windows: it reads their hints, watches their properties and sends them notices of
    their geometry. Nothing runs on the display but the test, so the program's own connection
    sees only what this sends.
*/
class WindowManagerStandIn
{
public:
    WindowManagerStandIn() : display (XOpenDisplay (nullptr)) {}

    ~WindowManagerStandIn()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowManagerStandIn (const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator= (const WindowManagerStandIn&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    /** Where the window lies on the root window, as the server has it. */
    XRectangle getArea (Window window)
    {
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        XRectangle area {};

        if (XGetWindowAttributes (display, window, &attributes) != 0
            && XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child) != 0)
            area = { (short) x, (short) y, (unsigned short) attributes.width, (unsigned short) attributes.height };

        return area;
    }

    /** Moves the window on the server, as a window manager does when the user drags its frame;
        the server tells the window's program with a ConfigureNotify event of its own.
    */
    void moveWindow (Window window, int x, int y)
    {
        XMoveWindow (display, window, x, y);
        XSync (display, False);
    }

    /** Sends the notice with which a window manager tells a client where its window is. */
    void sendConfigureNotice (Window window, XRectangle area)
    {
        XEvent event;
        std::memset (&event, 0, sizeof (event));
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = area.x;
        event.xconfigure.y = area.y;
        event.xconfigure.width = area.width;
        event.xconfigure.height = area.height;
        XSendEvent (display, window, False, StructureNotifyMask, &event);
        XSync (display, False);
    }

    /** The window's size hints as the server holds them, if any. */
    std::optional<XSizeHints> readSizeHints (Window window)
    {
        XSizeHints hints {};
        long supplied = 0;

        if (XGetWMNormalHints (display, window, &hints, &supplied) == 0)
            return std::nullopt;

        return hints;
    }

    /** Publishes the desktop's work area (x, y, width, height) on the root window, as a window
        manager does for its panels; none takes it away again.
    */
    void publishWorkArea (const std::optional<std::array<long, 4>>& area)
    {
        const auto workArea = XInternAtom (display, "_NET_WORKAREA", False);

        if (area.has_value())
            XChangeProperty (display, DefaultRootWindow (display), workArea, XA_CARDINAL, 32, PropModeReplace,
                             reinterpret_cast<const unsigned char*> (area->data()), (int) area->size());
        else
            XDeleteProperty (display, DefaultRootWindow (display), workArea);

        XSync (display, False);
    }

    /** From now on, notes the changes of the window's properties. */
    void watchProperties (Window window)
    {
        XSelectInput (display, window, PropertyChangeMask);
        XSync (display, False);
    }

    /** Changes a property of the test's own on the window, then reads the property changes
        noted up to that one; returns whether the size hints were among them (true, too, if the
        marker's own change never comes). Every request that the program made before the call,
        and had the server carry out, comes before the marker.
    */
    bool wereSizeHintsChanged (Window window)
    {
        const auto marker = XInternAtom (display, "_TOVRANE_TEST_MARKER", False);
        const long value = ++markers;
        XChangeProperty (display, window, marker, XA_CARDINAL, 32, PropModeReplace, (const unsigned char*) &value, 1);
        XSync (display, False);

        bool changed = false;
        const auto end = PlainXEvents::patienceFromNow();
        XEvent event;

        while (PlainXEvents::takeNext (display, event, end))
        {
            if (event.type != PropertyNotify || event.xproperty.window != window)
                continue;

            if (event.xproperty.atom == marker)
                return changed;

            changed = changed || event.xproperty.atom == XA_WM_NORMAL_HINTS;
        }

        return true;
    }

private:
    Display* display = nullptr;
    long markers = 0;
};
