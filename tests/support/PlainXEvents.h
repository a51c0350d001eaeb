#pragma once

#include "Patience.h"

#include <X11/Xlib.h>

#include <chrono>
#include <poll.h>

// Waiting for events on a test's own connection to the X display, made with the X library
// itself rather than through the framework.
namespace PlainXEvents
{
    /** The moment at which a wait begun now gives up: the patience limit from now. */
    inline std::chrono::steady_clock::time_point patienceFromNow()
    {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds (Waiting::patienceMs);
    }

    /** Takes the connection's next event, waiting for it until the given moment; false if none
        came by then.
    */
    inline bool takeNext (Display* display, XEvent& event, std::chrono::steady_clock::time_point end)
    {
        while (XPending (display) == 0)
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;

            pollfd connection { ConnectionNumber (display), POLLIN, 0 };
            ::poll (&connection, 1, 50);
        }

        XNextEvent (display, &event);
        return true;
    }
}
