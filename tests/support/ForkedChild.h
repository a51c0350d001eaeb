#pragma once

#include <cerrno>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

/**
    A child process forked from the test, which runs the given code and exits with what it
    returns, for tests that need a second process: another running instance of the program,
    one that is killed, or one that runs as an unprivileged user. The child runs nothing of the
    test framework: it leaves with _exit, so no test runs twice and no check of the child is
    counted by the parent. A child that is still running at the end is killed.

    Fork only from a test binary that runs one thread at the time: the child gets only the
    forking thread, and a lock another thread held would stay locked in it.
*/
class ForkedChild
{
public:
    static constexpr uid_t unprivilegedUser = 65534;
    static constexpr gid_t unprivilegedGroup = 65534;

    /** Exit status of a child whose code could not run as it should (for example the drop to
        the unprivileged user failed).
    */
    static constexpr int couldNotRun = 125;

    explicit ForkedChild (const std::function<int()>& code)
        : pid (::fork())
    {
        if (pid == 0)
            ::_exit (code());
    }

    ~ForkedChild() { kill(); }

    bool wasStarted() const noexcept { return pid > 0; }

    /** Waits for the child to end; returns its exit status, or -1 if a signal ended it. */
    int waitForExit()
    {
        if (pid <= 0)
            return -1;

        int status = 0;

        while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
        {
        }

        pid = -1;
        return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }

    /** Kills the child as a crash or `kill -9` would, where it stands, and waits until it is gone. */
    void kill()
    {
        if (pid > 0)
            ::kill (pid, SIGKILL);

        waitForExit();
    }

    /** For the child's code: drops the superuser's rights, for a test that the file system's
        permissions must stop; does nothing for any other user. Returns false if it could not.
    */
    static bool becomeUnprivilegedUser()
    {
        return ::geteuid() != 0
            || (::setgroups (0, nullptr) == 0 && ::setgid (unprivilegedGroup) == 0 && ::setuid (unprivilegedUser) == 0);
    }

private:
    pid_t pid;

    ForkedChild (const ForkedChild&) = delete;
    ForkedChild& operator= (const ForkedChild&) = delete;
};
