#include "platform/QueuedEventDispatch.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own X11 declarations: its display connection and the X library's functions,
 // which it loads at run time.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <GL/glx.h>
 #include <atomic>
 #include <poll.h>

namespace
{
    ::Display* getFrameworkDisplay()
    {
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            return windowSystem->getDisplay();

        return nullptr;
    }

    bool areEventsQueued (::Display* display)
    {
        // After reading: events that a round trip of another thread left in the queue below the
        // X library's own (that of the XCB connection beneath it) are taken up too.
        return display != nullptr && juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAfterReading) > 0;
    }

    /** The entry of the display connection among the descriptors that the message loop waits
        on, if this is that loop's wait.
    */
    pollfd* findDisplayConnection (pollfd* descriptors, nfds_t count)
    {
        // Only the message loop waits on the display connection; other threads' polls are
        // left alone before the framework's singletons are even looked at.
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return nullptr;

        auto* display = getFrameworkDisplay();

        if (display == nullptr)
            return nullptr;

        const auto connection = juce::X11Symbols::getInstance()->xConnectionNumber (display);

        for (nfds_t i = 0; i < count; ++i)
            if (descriptors[i].fd == connection && (descriptors[i].events & POLLIN) != 0)
                return descriptors + i;

        return nullptr;
    }

    std::atomic<bool> wakePosted { false };

    /** After a call of the render thread that may have read events off the connection. */
    void wakeMessageThreadIfEventsQueued (::Display* display)
    {
        // The message thread's own calls are covered by its next poll().
        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr || juce::MessageManager::existsAndIsCurrentThread())
            return;

        if (! areEventsQueued (display) || wakePosted.exchange (true))
            return;

        // Any message wakes the loop, which then polls again and finds the events.
        if (! juce::MessageManager::callAsync ([] { wakePosted = false; }))
            wakePosted = false;
    }
}

extern "C"
{
    int __real_poll (pollfd* descriptors, nfds_t count, int timeoutMs);
    Bool __real_glXMakeCurrent (::Display* display, GLXDrawable drawable, GLXContext context);
    void __real_glXSwapBuffers (::Display* display, GLXDrawable drawable);

    int __wrap_poll (pollfd* descriptors, nfds_t count, int timeoutMs)
    {
        auto* connection = findDisplayConnection (descriptors, count);

        if (connection == nullptr || ! areEventsQueued (getFrameworkDisplay()))
            return __real_poll (descriptors, count, timeoutMs);

        // Events are there to handle: nothing to wait for, but what else is ready counts too.
        auto ready = __real_poll (descriptors, count, 0);

        if (ready < 0)
            return ready;

        if (connection->revents == 0)
            ++ready;

        connection->revents |= POLLIN;
        return ready;
    }

    Bool __wrap_glXMakeCurrent (::Display* display, GLXDrawable drawable, GLXContext context)
    {
        const auto made = __real_glXMakeCurrent (display, drawable, context);
        wakeMessageThreadIfEventsQueued (display);
        return made;
    }

    void __wrap_glXSwapBuffers (::Display* display, GLXDrawable drawable)
    {
        __real_glXSwapBuffers (display, drawable);
        wakeMessageThreadIfEventsQueued (display);
    }
}
#endif

namespace Platform
{
    bool QueuedEventDispatch::areEventsWaiting()
    {
       #if JUCE_LINUX || JUCE_BSD
        return areEventsQueued (getFrameworkDisplay());
       #else
        return false;
       #endif
    }
}
