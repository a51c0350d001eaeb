#include "platform/TerminationSignals.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace Platform
{
   #if JUCE_LINUX || JUCE_BSD
    namespace
    {
        // Set before the handlers are installed and never changed: the handler only reads it.
        int requestPipe[2] = { -1, -1 };

        void handleTerminationSignal (int)
        {
            // Only what is safe inside a signal handler: one write, errno kept for the code it interrupted.
            const auto savedErrno = errno;
            const char request = 1;
            [[maybe_unused]] const auto written = ::write (requestPipe[1], &request, 1);
            errno = savedErrno;
        }

        void deliverQuitRequest (int fd)
        {
            char requests[64];

            while (::read (fd, requests, sizeof (requests)) > 0)
            {
            }

            if (auto* application = juce::JUCEApplicationBase::getInstance())
                application->systemRequestedQuit();
        }
    }

    bool TerminationSignals::routeToQuitRequest()
    {
        if (requestPipe[0] >= 0)
            return true;

        // Non-blocking, so that a full pipe (requests nobody has read yet) cannot block the handler.
        if (::pipe2 (requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        {
            requestPipe[0] = requestPipe[1] = -1;
            return false;
        }

        juce::LinuxEventLoop::registerFdCallback (requestPipe[0], deliverQuitRequest);

        struct sigaction action {};
        action.sa_handler = handleTerminationSignal;
        sigemptyset (&action.sa_mask);
        action.sa_flags = SA_RESTART;

        return ::sigaction (SIGTERM, &action, nullptr) == 0 && ::sigaction (SIGHUP, &action, nullptr) == 0;
    }
   #else
    bool TerminationSignals::routeToQuitRequest()
    {
        return true;
    }
   #endif
}
