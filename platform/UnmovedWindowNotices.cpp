#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own X11 declarations: its table of the X library's functions, through which
 // it takes each event off the queue.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/UnmovedWindowNotices.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
    juce::X11Symbols::XNextEvent takeFromQueue = nullptr;

    /** Whether the event is a window manager's notice that one of the framework's windows is
        where, and as large as, the framework has it.
    */
    bool isUnmovedNotice (const XEvent& event)
    {
        const auto& configure = event.xconfigure;

        // The server's own ConfigureNotify events also tell of a change of stacking.
        if (event.type != ConfigureNotify || ! configure.send_event || configure.event != configure.window)
            return false;

        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        {
            auto* peer = juce::ComponentPeer::getPeer (i);

            if ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle() != configure.window)
                continue;

            // A window manager gives the window's area in the root window's physical pixels.
            const auto bounds = juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer->getBounds());
            return bounds == juce::Rectangle<int> (configure.x, configure.y, configure.width, configure.height);
        }

        return false;
    }

    int takeEvent (::Display* display, XEvent* event)
    {
        const auto result = takeFromQueue (display, event);

        while (isUnmovedNotice (*event))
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
#endif

namespace Platform
{
    void UnmovedWindowNotices::install()
    {
       #if JUCE_LINUX || JUCE_BSD
        auto* symbols = juce::X11Symbols::getInstance();

        if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr || symbols->xNextEvent == &takeEvent)
            return;

        takeFromQueue = symbols->xNextEvent;
        symbols->xNextEvent = &takeEvent;
       #endif
    }
}
