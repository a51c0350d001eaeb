/*
 * Records, on a connection and a thread of its own, which top-level windows a window manager
 * frames and maps, and each distinct area each frame then takes. The constructor subscribes to the
 * root window's substructure notices and starts a loop that drains the X queue into State::handle,
 * polling the socket between drains. Create and configure notices keep each root child's last
 * area; a reparent pairs a frame with its window; mapping a paired frame records it as shown. stop
 * ends the loop, and the destructor then closes the display.
 */
#include "TopLevelWatcher.h"

#include <X11/Xlib.h>

#include <map>
#include <poll.h>

namespace EndToEnd
{
    struct TopLevelWatcher::State
    {
        Display* display = nullptr;
        std::map<::Window, WindowArea> areas; // of the root window's children
        std::map<::Window, ::Window> framed;  // frame, window in it
        std::vector<Shown> shown;

        Shown* findShown (::Window frame)
        {
            for (auto& s : shown)
                if (s.frame == frame)
                    return &s;

            return nullptr;
        }

        void handle (const XEvent& event)
        {
            switch (event.type)
            {
                case CreateNotify:
                    areas[event.xcreatewindow.window] = { event.xcreatewindow.x, event.xcreatewindow.y,
                                                          event.xcreatewindow.width, event.xcreatewindow.height };
                    break;

                // The notice comes to the root both when a window leaves it for a frame (parent
                // differs) and when it returns (parent is the root); only the first pairs them.
                case ReparentNotify:
                    // A program's window taken under a window manager's frame, out of the root.
                    if (event.xreparent.parent != event.xreparent.event)
                        framed[event.xreparent.parent] = event.xreparent.window;
                    break;

                case MapNotify:
                    // A frame mapped again is not recorded twice; its first area is the last one
                    // known, or all zeros if operator[] must insert it.
                    if (const auto found = framed.find (event.xmap.window); found != framed.end() && findShown (found->first) == nullptr)
                        shown.push_back ({ found->second, found->first, { areas[found->first] } });
                    break;

                case ConfigureNotify:
                {
                    const WindowArea area { event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height };
                    areas[event.xconfigure.window] = area;

                    if (auto* s = findShown (event.xconfigure.window))
                    {
                        // Safe, as every Shown starts with one area.
                        const auto& last = s->frameAreas.back();

                        if (last.x != area.x || last.y != area.y || last.width != area.width || last.height != area.height)
                            s->frameAreas.push_back (area);
                    }

                    break;
                }

                default:
                    break;
            }
        }
    };

    TopLevelWatcher::TopLevelWatcher (const std::string& displayName)
        : state (std::make_unique<State>())
    {
        state->display = XOpenDisplay (displayName.c_str());

        if (state->display == nullptr)
            return;

        // Told of every child of the root window: the frames, and the windows taken into them.
        XSelectInput (state->display, DefaultRootWindow (state->display), SubstructureNotifyMask);
        XSync (state->display, False);
        // Left false, with no thread started, when the display cannot be opened, so stop finds
        // nothing to join.
        watching = true;

        thread = std::thread ([this]
        {
            auto* display = state->display;

            while (! stopping)
            {
                while (XPending (display) > 0)
                {
                    XEvent event;
                    XNextEvent (display, &event);
                    state->handle (event);
                }

                // Waits at most 20 ms for more data, so a stop is noticed within that.
                pollfd connection { ConnectionNumber (display), POLLIN, 0 };
                ::poll (&connection, 1, 20);
            }

            // Whatever the server carried out before the stop has been told by now.
            XSync (display, False);

            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                state->handle (event);
            }
        });
    }

    TopLevelWatcher::~TopLevelWatcher()
    {
        // Joins first, as the thread still reads the display.
        stop();

        if (state->display != nullptr)
            XCloseDisplay (state->display);
    }

    std::vector<TopLevelWatcher::Shown> TopLevelWatcher::stop()
    {
        stopping = true;

        if (thread.joinable())
            thread.join();

        // After the join no other thread touches the state.
        return state->shown;
    }
}
