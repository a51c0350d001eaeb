#include "platform/x11/MessageLoopWait.h"

#if JUCE_LINUX || JUCE_BSD
 #include <poll.h>

namespace
{
    ::Display* getFrameworkDisplay()
    {
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            return windowSystem->getDisplay();

        return nullptr;
    }

    /** The entry of the display connection among the descriptors that the message loop waits
        on, if this is that loop's wait.
    */
    pollfd* findDisplayConnection (pollfd* descriptors, nfds_t count, ::Display* display)
    {
        const auto connection = juce::X11Symbols::getInstance()->xConnectionNumber (display);

        for (nfds_t i = 0; i < count; ++i)
            if (descriptors[i].fd == connection && (descriptors[i].events & POLLIN) != 0)
                return descriptors + i;

        return nullptr;
    }
}

extern "C"
{
    int __real_poll (pollfd* descriptors, nfds_t count, int timeoutMs);

    int __wrap_poll (pollfd* descriptors, nfds_t count, int timeoutMs)
    {
        // Only the message loop waits on the display connection; other threads' polls are left
        // alone before the framework's singletons are even looked at.
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return __real_poll (descriptors, count, timeoutMs);

        auto* display = getFrameworkDisplay();
        auto* connection = display != nullptr ? findDisplayConnection (descriptors, count, display) : nullptr;

        // After reading: events that a round trip of another thread left in the queue below the
        // X library's own (that of the XCB connection beneath it) are taken up too.
        if (connection == nullptr || juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAfterReading) <= 0)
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
}
#endif
