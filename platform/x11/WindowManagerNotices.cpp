#include "platform/x11/WindowManagerNotices.h"

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    namespace
    {
        juce::X11Symbols::XNextEvent takeFromQueue = nullptr;

        /** Whether the event is a window manager's notice after which the framework would find
            one of its windows where, and as large as, it has it.
        */
        bool isNoticeOfNothingNew (const XEvent& event)
        {
            const auto& configure = event.xconfigure;

            // The server's own ConfigureNotify events also tell of a change of stacking.
            if (event.type != ConfigureNotify || ! configure.send_event || configure.event != configure.window)
                return false;

            // As the framework learns a window's bounds from such a notice: from the server.
            auto* peer = findPeer (configure.window);
            return peer != nullptr && isWhereTheFrameworkHasIt (getServerBounds (configure.window), *peer);
        }

        int takeEvent (::Display* display, XEvent* event)
        {
            const auto result = takeFromQueue (display, event);

            while (isNoticeOfNothingNew (*event))
            {
                // The framework asks for an event only when one is queued, and waiting for another
                // would block the message thread: the last one is handed on as an event of no
                // window, which the framework passes over.
                if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
                {
                    event->xany.window = None;
                    break;
                }

                takeFromQueue (display, event);
            }

            return result;
        }
    }

    void WindowManagerNotices::install()
    {
        putHook (juce::X11Symbols::getInstance()->xNextEvent, &takeEvent, takeFromQueue);
    }
}
#endif
