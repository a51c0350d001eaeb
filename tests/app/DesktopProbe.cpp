/*
 * Opens a second X connection of the test's own and answers questions about windows through plain
 * Xlib calls. It reads window manager properties such as _NET_WORKAREA and _NET_FRAME_EXTENTS,
 * size hints and window geometry, and sends client messages to the root window. The constructor
 * installs an error handler that ignores every failed request and creates a never-mapped 1 by 1
 * window that reports property changes. waitForWindowManager uses that window as a marker in the
 * order of events. The methods use the display without checking it, so isOpen must hold before any
 * of them is called.
 */
#include "DesktopProbe.h"

#include "support/PlainXEvents.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

namespace EndToEnd
{
    namespace
    {
        // A window that goes while the test looks at it is refused by the server, which must
        // not end the test.
        int ignoreFailedRequest (Display*, XErrorEvent*) { return 0; }

        // count is in 32-bit units, as XGetWindowProperty takes its length, and Xlib hands back
        // 32-bit items as longs, which is why the data is read as long. An absent property, or one
        // of another type or format, gives an empty vector, which callers detect by its size.
        std::vector<long> readCardinals (Display* display, ::Window window, const char* name, long count)
        {
            std::vector<long> values;
            Atom type = None;
            int format = 0;
            unsigned long items = 0, remaining = 0;
            unsigned char* data = nullptr;

            if (XGetWindowProperty (display, window, XInternAtom (display, name, False), 0, count, False, XA_CARDINAL,
                                    &type, &format, &items, &remaining, &data) == Success && data != nullptr)
            {
                if (type == XA_CARDINAL && format == 32)
                    values.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + items);

                // Freed whenever data came back, even when its type or format was not accepted.
                XFree (data);
            }

            return values;
        }

        // The message names the target window and is sent to the root with both substructure
        // masks, where the window manager takes such requests. The event holds five longs, and the
        // callers here pass either none or four.
        void sendToWindowManager (Display* display, ::Window window, const char* type, std::initializer_list<long> data)
        {
            XEvent event;
            // Zeroing leaves the unused data slots at 0.
            std::memset (&event, 0, sizeof (event));
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom (display, type, False);
            event.xclient.format = 32;
            int i = 0;

            for (const auto value : data)
                event.xclient.data.l[i++] = value;

            XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
            // XSync waits until the server has processed the send.
            XSync (display, False);
        }
    }

    // XOpenDisplay yields null when the display cannot be opened; the error handler is replaced
    // regardless, and the destructor restores it either way.
    DesktopProbe::DesktopProbe (const std::string& name)
        : display (XOpenDisplay (name.c_str()))
    {
        // The X library has one handler for every connection of the process: the framework's
        // gets it back when the probe goes.
        previousErrorHandler = (void*) XSetErrorHandler (&ignoreFailedRequest);

        if (display != nullptr)
        {
            // Created on the root, 1 by 1 with no border, and selected for PropertyChangeMask, so
            // the window manager setting _NET_FRAME_EXTENTS on it arrives on this connection as a
            // PropertyNotify event.
            unshownWindow = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
            XSelectInput (display, unshownWindow, PropertyChangeMask);
            // XSync makes sure the window exists on the server before any later request names it.
            XSync (display, False);
        }
    }

    DesktopProbe::~DesktopProbe()
    {
        if (display != nullptr)
            XCloseDisplay (display);

        // Restored only after closing, so errors raised while the connection closes are still
        // ignored.
        XSetErrorHandler ((XErrorHandler) previousErrorHandler);
    }

    bool DesktopProbe::waitForWindowManager()
    {
        // A window manager answers the question at once for a window it does not manage, and
        // handles what the server tells it in order.
        const auto extents = XInternAtom (display, "_NET_FRAME_EXTENTS", False);
        // The request carries no data; the answer is the window manager setting the property on
        // the unshown window.
        sendToWindowManager (display, unshownWindow, "_NET_REQUEST_FRAME_EXTENTS", {});

        const auto end = PlainXEvents::patienceFromNow();
        XEvent event;

        // Every other event taken is dropped; only a change to that property on the probe's window
        // ends the wait with true.
        while (PlainXEvents::takeNext (display, event, end))
            if (event.type == PropertyNotify && event.xproperty.window == unshownWindow && event.xproperty.atom == extents)
                return true;

        return false;
    }

    // Data order: the action (1, add), the two state atoms, and then the source indication.
    void DesktopProbe::requestMaximise (unsigned long window)
    {
        // _NET_WM_STATE: add both, as a user's action.
        sendToWindowManager (display, window, "_NET_WM_STATE",
                             { 1, (long) XInternAtom (display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                               (long) XInternAtom (display, "_NET_WM_STATE_MAXIMIZED_HORZ", False), 2 });
    }

    void DesktopProbe::requestMove (unsigned long window, int x, int y)
    {
        // A plain configure request on this connection rather than a message to the window
        // manager; XSync waits until the server has processed it.
        XMoveWindow (display, window, x, y);
        XSync (display, False);
    }

    WindowArea DesktopProbe::getArea (unsigned long window)
    {
        XWindowAttributes attributes;
        int x = 0, y = 0;
        ::Window child = 0;

        // The position comes from translating the window's origin into root coordinates. A failed
        // query, such as for a window that has gone and whose error the handler swallowed, returns
        // all zeros.
        if (XGetWindowAttributes (display, window, &attributes) == 0
            || XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child) == 0)
            return {};

        return { x, y, attributes.width, attributes.height };
    }

    WindowArea DesktopProbe::getWorkArea()
    {
        // Only the first four values are read: the x, y, width and height of the first desktop's
        // work area.
        const auto area = readCardinals (display, DefaultRootWindow (display), "_NET_WORKAREA", 4);
        return area.size() == 4 ? WindowArea { (int) area[0], (int) area[1], (int) area[2], (int) area[3] } : WindowArea {};
    }

    DesktopProbe::Frame DesktopProbe::getFrame (unsigned long window)
    {
        const auto extents = readCardinals (display, window, "_NET_FRAME_EXTENTS", 4);
        // The property lists left, right, top and bottom, the same order as Frame's fields.
        return extents.size() == 4 ? Frame { (int) extents[0], (int) extents[1], (int) extents[2], (int) extents[3] } : Frame {};
    }

    DesktopProbe::Limits DesktopProbe::getLimits (unsigned long window)
    {
        XSizeHints hints {};
        long supplied = 0;

        // Both a minimum and a maximum must be supplied; with only one of them, the result is all
        // zeros.
        if (XGetWMNormalHints (display, window, &hints, &supplied) == 0 || (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
            return {};

        return { hints.min_width, hints.min_height, hints.max_width, hints.max_height };
    }
}
