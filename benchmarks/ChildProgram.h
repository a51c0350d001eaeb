#pragma once

// A program that a benchmark starts as a process of its own, whose CPU time it reads.

#include <juce_core/juce_core.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

/**
    A child process started with posix_spawn, its output thrown away, that this process alone
    ends (by its id, SIGTERM first, SIGKILL when it does not end within the time given).
    Non-copyable; the destructor ends the process if it still runs. The benchmark's thread.
*/
class ChildProgram
{
public:
    /** Starts the program (arguments[0] is its path) with the given variables added to this
        process's environment ("NAME=value", replacing a variable of the same name).
    */
    ChildProgram (const juce::StringArray& arguments, const juce::StringArray& extraEnvironment = {})
    {
        std::vector<std::string> argumentTexts, environmentTexts;

        for (const auto& argument : arguments)
            argumentTexts.push_back (argument.toStdString());

        for (const auto& variable : extraEnvironment)
            environmentTexts.push_back (variable.toStdString());

        for (auto** variable = environ; *variable != nullptr; ++variable)
        {
            const juce::String text (*variable);
            const auto name = text.upToFirstOccurrenceOf ("=", true, false);
            bool replaced = false;

            for (const auto& extra : extraEnvironment)
                replaced = replaced || extra.startsWith (name);

            if (! replaced)
                environmentTexts.push_back (*variable);
        }

        std::vector<char*> argv, envp;

        for (auto& text : argumentTexts)
            argv.push_back (text.data());

        for (auto& text : environmentTexts)
            envp.push_back (text.data());

        argv.push_back (nullptr);
        envp.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;

        posix_spawn_file_actions_destroy (&actions);
    }

    ~ChildProgram() { stop(); }

    bool wasStarted() const noexcept { return pid > 0; }
    pid_t getPid() const noexcept { return pid; }

    /** Whether the process still runs (it has not ended, or has not been waited for). */
    bool isRunning()
    {
        if (pid <= 0 || ended)
            return false;

        int status = 0;
        ended = waitpid (pid, &status, WNOHANG) == pid;
        return ! ended;
    }

    /** CPU time of the whole process (every thread, user and system) in milliseconds, from
        utime and stime in /proc/<pid>/stat; -1 when it cannot be read. Its resolution is one
        clock tick (10 ms).
    */
    double cpuMilliseconds() const
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();

        // The command name, in parentheses, may hold spaces: the fields are counted after it.
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", "");

        // Fields 14 and 15 of the line; the first after the name is field 3.
        if (fields.size() < 13)
            return -1.0;

        const auto ticks = fields[11].getLargeIntValue() + fields[12].getLargeIntValue();
        return 1000.0 * (double) ticks / (double) sysconf (_SC_CLK_TCK);
    }

    /** Sends SIGTERM and waits up to timeoutMs for the process to end, then kills it. */
    void stop (int timeoutMs = 20000)
    {
        if (! isRunning())
            return;

        ::kill (pid, SIGTERM);

        for (int waited = 0; waited < timeoutMs && isRunning(); waited += 20)
            juce::Thread::sleep (20);

        if (isRunning())
        {
            ::kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
            ended = true;
        }
    }

private:
    pid_t pid = -1;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (ChildProgram)
};
