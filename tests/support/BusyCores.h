#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

/**
    Keeps every core that the test may run on busy while it exists, as the other jobs of a
    loaded build machine do: two child processes per core that do nothing but count, at normal
    priority.
    With more runnable processes than cores, as under a parallel build, the program's own
    threads wait their turn for a core too.

    The children run no code of the test or the framework, only a loop, so they may be forked
    from a test binary that runs several threads. They are killed and waited for when the
    object goes, and the kernel kills them when the test process dies without destroying it
    (an abort, a crash, a sanitizer's report), so that none is left spinning. The kernel does
    so when the thread that forked them ends, so the object belongs to the thread that made it.
*/
class BusyCores
{
public:
    BusyCores()
    {
        const auto processes = 2 * countCores();
        const auto parent = ::getpid();

        for (unsigned i = 0; i < processes; ++i)
        {
            const auto pid = ::fork();

            if (pid == 0)
            {
                // The parent may have died before the request was made; then nobody would
                // ever kill this child.
                if (::prctl (PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
                    ::_exit (1);

                for (volatile unsigned long count = 0;; count = count + 1)
                {
                }
            }

            if (pid > 0)
                children.push_back (pid);
        }
    }

    ~BusyCores()
    {
        for (const auto pid : children)
            ::kill (pid, SIGKILL);

        for (const auto pid : children)
            while (::waitpid (pid, nullptr, 0) < 0 && errno == EINTR)
            {
            }
    }

    BusyCores (const BusyCores&) = delete;
    BusyCores& operator= (const BusyCores&) = delete;

private:
    /** The cores this process may run on, as its children do: fewer than the machine's under
        taskset or a container's limit.
    */
    static unsigned countCores()
    {
        cpu_set_t cores;

        if (::sched_getaffinity (0, sizeof (cores), &cores) == 0 && CPU_COUNT (&cores) > 0)
            return (unsigned) CPU_COUNT (&cores);

        return std::max (1u, std::thread::hardware_concurrency());
    }

    std::vector<pid_t> children;
};
