#pragma once

#include "support/Patience.h"

#include <memory>
#include <string>
#include <vector>

// Running real programs for the end-to-end tests: the application itself, a private X display
// for it, and the command-line tools that drive it. Plain POSIX, so that it can sit beside the
// X library, whose names clash with the framework's.
namespace EndToEnd
{
    /** A child process started with the test's environment, changed by the given entries:
        "NAME=value" sets a variable, "NAME" removes it. Its standard output can be captured,
        with its standard error too if errorsToOutput; otherwise its standard error goes to the
        test's unless it is discarded. Killed when destroyed while it runs.
    */
    class Process
    {
    public:
        Process (const std::vector<std::string>& arguments, const std::vector<std::string>& environmentChanges,
                 bool captureOutput = false, bool discardErrors = false, bool errorsToOutput = false);
        ~Process();

        Process (const Process&) = delete;
        Process& operator= (const Process&) = delete;

        /** True if the process was started. */
        bool wasStarted() const noexcept { return pid > 0; }

        int getPid() const noexcept { return pid; }

        /** Sends the signal if the process still runs. */
        void signal (int signalNumber) const;

        /** Waits up to the given time for the process to end. Returns true once it has ended, with
            its exit code, or minus the signal that ended it, in exitStatus.
        */
        bool waitForExit (int milliseconds, int& exitStatus);

        /** Reads the captured output until the process closes it or the time has passed. */
        std::string readOutput (int milliseconds);

        /** Reads one line of the captured output (without its line end), waiting up to the time. */
        std::string readLine (int milliseconds);

    private:
        /** Appends what the process writes within the time to pending; false when nothing came. */
        bool readMore (int milliseconds);

        int pid = -1;
        int outputFd = -1;
        bool ended = false;
        int status = 0;
        std::string pending;
    };

    /** The result of a command run to its end. */
    struct CommandResult
    {
        int exitStatus = -1; // -1 also when it did not end in time
        std::string output;
    };

    /** Runs a command with the environment changed as for Process and returns its output; its
        error messages are discarded (xdotool reports windows that vanish while it looks at them).
    */
    CommandResult run (const std::vector<std::string>& arguments, const std::vector<std::string>& environmentChanges,
                       int timeoutMilliseconds = Waiting::patienceMs);

    /** The names of a process's visible windows on a display, in the order found: a window's
        title, "menu" for an open menu of the framework. Asked of xdotool.
    */
    std::vector<std::string> findVisibleWindowNames (const std::string& display, int pid);

    /** A private X server (Xvfb, 1280 x 1024 at 24 bits) for the duration of a test, so that
        what the test clicks and types cannot reach, or be covered by, the windows of other tests.
    */
    class VirtualDisplay
    {
    public:
        VirtualDisplay();

        /** The display's name, such as ":12"; empty if the server did not start. */
        const std::string& getName() const noexcept { return name; }

    private:
        std::unique_ptr<Process> server;
        std::string name;
    };

    /** Pixels of a screen area, each 0xRRGGBB, row by row. */
    struct ScreenImage
    {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<unsigned int> pixels;

        bool isEmpty() const noexcept { return pixels.empty(); }

        /** The pixel at screen coordinates, or 0 outside the area. */
        unsigned int at (int screenX, int screenY) const noexcept
        {
            const int px = screenX - x, py = screenY - y;
            return px >= 0 && py >= 0 && px < width && py < height ? pixels[(size_t) (py * width + px)] : 0u;
        }
    };

    /** Reads what the display shows in the given area of its screen (empty if it cannot). */
    ScreenImage captureScreen (const std::string& display, int x, int y, int width, int height);

    /** Where a window's own area lies on the screen, inside the frame that a window manager
        may have put around it.
    */
    struct WindowArea
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /** The window's area on the screen of the display as the X server has it; all zero if the
        window is not there (any more).
    */
    WindowArea getWindowArea (const std::string& display, unsigned long window);

    /** Asks for a top-level window to take the given size, as a drag of its frame's corner does
        under a window manager, and returns the size that the window is then given first (zero if
        none is given within the patience limit). What the window's own program does with its
        size afterwards plays no part.
    */
    WindowArea requestWindowSize (const std::string& display, unsigned long window, int width, int height);

    /** Asks a top-level window to close, as a window manager's close button does (a
        WM_DELETE_WINDOW message). Returns false if the display cannot be opened.
    */
    bool requestWindowClose (const std::string& display, unsigned long window);
}
