#pragma once

#include "Patience.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

/**
    A point at which a forked child stops until the test lets it go on, so that the test can act
    while the child stands exactly there (between two system calls, holding what it holds). Made
    before the fork; the child calls arriveAndWait(), the test waitForArrival() and then either
    release() or kills the child.

    Nothing waits on the clock to decide: the test waits for the child's word, with a limit only
    so that a child that never arrives fails the test instead of hanging it. A child whose test
    has gone on without it is let go when the test's end of the pipe is closed.
*/
class PausePoint
{
public:
    PausePoint()
    {
        made = ::pipe (arrived) == 0 && ::pipe (released) == 0;
    }

    ~PausePoint()
    {
        for (const auto fd : { arrived[0], arrived[1], released[0], released[1] })
            if (fd >= 0)
                ::close (fd);
    }

    bool wasMade() const noexcept { return made; }

    /** In the child: says it has arrived, then waits until the test releases it. */
    void arriveAndWait()
    {
        // Its copy of the test's end would keep the wait from ever seeing the test close it.
        closeOnce (released[1]);

        const char byte = 'a';
        ignoreResult (::write (arrived[1], &byte, 1));

        char answer;

        while (::read (released[0], &answer, 1) < 0 && errno == EINTR)
        {
        }
    }

    /** In the test: waits until the child has arrived; false if it did not within the limit or
        ended before it arrived.
    */
    bool waitForArrival (int timeoutMilliseconds = Waiting::patienceMs)
    {
        // The test's copy of the child's end, or the wait would not see a child that ended.
        closeOnce (arrived[1]);

        pollfd waiting { arrived[0], POLLIN, 0 };
        int ready;

        while ((ready = ::poll (&waiting, 1, timeoutMilliseconds)) < 0 && errno == EINTR)
        {
        }

        char byte;
        return ready == 1 && ::read (arrived[0], &byte, 1) == 1;
    }

    /** In the test: lets the child go on. */
    void release()
    {
        const char byte = 'r';
        ignoreResult (::write (released[1], &byte, 1));
    }

private:
    static void ignoreResult (ssize_t) {}

    static void closeOnce (int& fd)
    {
        if (fd >= 0)
            ::close (fd);

        fd = -1;
    }

    int arrived[2] { -1, -1 };
    int released[2] { -1, -1 };
    bool made = false;

    PausePoint (const PausePoint&) = delete;
    PausePoint& operator= (const PausePoint&) = delete;
};
