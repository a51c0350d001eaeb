#pragma once

#include "Waiting.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

/**
    A FIFO with no writer at the given path, removed at the end: a plain open for reading waits
    for a writer that never comes. So that a test of code that would wait fails instead of
    hanging, returnsOnItsOwn() plays the writer once the time is up: it opens the FIFO for writing
    and closes it at once, which ends the wait as if the file were empty.
*/
class FifoWithoutWriter
{
public:
    explicit FifoWithoutWriter (const juce::File& fifoPath)
        : path (fifoPath),
          created (::mkfifo (fifoPath.getFullPathName().toRawUTF8(), 0644) == 0)
    {
    }

    ~FifoWithoutWriter() { path.deleteFile(); }

    bool wasCreated() const noexcept { return created; }

    /** Runs the code; returns false if it was still waiting on the FIFO after the time: code
        that does not wait returns at once, so only a failing test reaches the limit.
    */
    bool returnsOnItsOwn (const std::function<void()>& code, int milliseconds = Waiting::patienceMs)
    {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::atomic<bool> hadToWrite { false };

        std::thread watchdog ([&]
        {
            std::unique_lock<std::mutex> lock (mutex);

            if (finished.wait_for (lock, std::chrono::milliseconds (milliseconds), [&] { return done; }))
                return;

            hadToWrite = true;

            // The code may not have reached its open yet: keep playing the writer until it ends.
            while (! finished.wait_for (lock, std::chrono::milliseconds (50), [&] { return done; }))
            {
                const auto fd = ::open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

                if (fd >= 0)
                    ::close (fd);
            }
        });

        code();

        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        finished.notify_all();
        watchdog.join();
        return ! hadToWrite;
    }

private:
    juce::File path;
    bool created;

    JUCE_DECLARE_NON_COPYABLE (FifoWithoutWriter)
};
