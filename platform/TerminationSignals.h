#pragma once

namespace Platform
{
    /**
        The requests with which the system asks the running program to end: on Linux SIGTERM (a
        session's logout, kill) and SIGHUP (its terminal closed). They are routed to the running
        application's systemRequestedQuit(), called on the message thread, so that they end in
        the same quit and full shutdown as the system's quit request on macOS, which arrives
        through the framework.

        The signal handler itself only writes a byte to a pipe; the message loop reads it and
        makes the call. A request that arrives before the message loop runs is handled once it
        does. On macOS nothing is installed.
    */
    class TerminationSignals final
    {
    public:
        TerminationSignals() = delete;

        /** Installs the routing; later calls do nothing. Call it on the message thread once the
            framework's message manager exists, typically at the start of the application's
            initialise(). Returns false if the routing could not be set up (the signals then keep
            their default action and end the program at once).
        */
        static bool routeToQuitRequest();
    };
}
