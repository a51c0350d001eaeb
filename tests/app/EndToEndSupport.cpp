/*
 * Starts and drives child processes and a private Xvfb display for end-to-end tests, using POSIX
 * fork and exec and Xlib directly. Process builds argv and the environment before forking, can
 * send the child's output into a close-on-exec pipe, and keeps unread output in pending so that
 * readLine and readOutput share one buffer. run builds on Process to collect a command's output
 * and exit status, and findVisibleWindowNames uses it to ask xdotool. VirtualDisplay starts Xvfb
 * and takes the display number from its first output line. The X helpers each open and close their
 * own connection; getWindowArea and requestWindowSize share a flag set by a temporary error
 * handler.
 */
#include "EndToEndSupport.h"

#include "support/PlainXEvents.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The POSIX process environment, copied to build the child's.
extern char** environ;

namespace EndToEnd
{
    namespace
    {
        // Starts from a copy of the whole current environment, then for each change removes every
        // entry of that name. A change that holds '=' is then appended, while one without it only
        // removes. For example, "XAUTHORITY" drops that variable and "DISPLAY=:5" replaces any
        // DISPLAY.
        std::vector<std::string> makeEnvironment (const std::vector<std::string>& changes)
        {
            std::vector<std::string> result;

            for (char** entry = environ; *entry != nullptr; ++entry)
                result.emplace_back (*entry);

            for (const auto& change : changes)
            {
                const auto name = change.substr (0, change.find ('='));

                for (auto it = result.begin(); it != result.end();)
                    it = it->compare (0, name.size() + 1, name + "=") == 0 ? result.erase (it) : it + 1;

                if (change.find ('=') != std::string::npos)
                    result.push_back (change);
            }

            return result;
        }

        // The pointers point into the strings' own buffers, so the strings must outlive them and
        // not be resized. The final null ends the list, as execve requires.
        std::vector<char*> pointersTo (std::vector<std::string>& strings)
        {
            std::vector<char*> pointers;

            for (auto& s : strings)
                pointers.push_back (s.data());

            pointers.push_back (nullptr);
            return pointers;
        }

        /** The program's path: as given when it names a folder, else found on the PATH. */
        std::string findProgram (const std::string& name)
        {
            if (name.find ('/') != std::string::npos)
                return name;

            const char* path = std::getenv ("PATH");
            std::string folders = path != nullptr ? path : "/usr/bin:/bin";

            // "<=" also tries the empty field after a trailing ':', which yields "/name".
            for (size_t start = 0; start <= folders.size();)
            {
                const auto end = std::min (folders.find (':', start), folders.size());
                const auto candidate = folders.substr (start, end - start) + "/" + name;

                if (access (candidate.c_str(), X_OK) == 0)
                    return candidate;

                start = end + 1;
            }

            // The bare name then makes execve fail, and the child exits with 127.
            return name;
        }

        using Clock = std::chrono::steady_clock;

        // Clamped at zero, so a passed deadline turns into a poll that does not wait.
        int millisecondsLeft (Clock::time_point end)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - Clock::now()).count();
            return left > 0 ? (int) left : 0;
        }
    }

    Process::Process (const std::vector<std::string>& arguments, const std::vector<std::string>& environmentChanges,
                      bool captureOutput, bool discardErrors, bool errorsToOutput)
    {
        // Without arguments nothing is started, and pid stays -1, so wasStarted is false.
        if (arguments.empty())
            return;

        // Everything the child needs is prepared here: between fork and exec a threaded
        // process may only make async-signal-safe calls.
        auto args = arguments;
        // execve does not search the PATH, so the program's path is resolved here, before the
        // fork.
        args[0] = findProgram (args[0]);
        auto environment = makeEnvironment (environmentChanges);
        auto argv = pointersTo (args);
        auto envp = pointersTo (environment);

        int pipeFds[2] = { -1, -1 };

        // O_CLOEXEC keeps both pipe ends out of the executed program. dup2 clears that flag on its
        // copies, so only the redirected standard output, and standard error when asked, stay open
        // after exec.
        if (captureOutput && pipe2 (pipeFds, O_CLOEXEC) != 0)
            return;

        const auto parent = getpid();
        const auto child = fork();

        if (child == 0)
        {
            // The child dies with the test, so that a test killed for its time leaves no
            // application or X server behind.
            prctl (PR_SET_PDEATHSIG, SIGKILL);

            // If the parent died before PR_SET_PDEATHSIG took effect, the signal would never come;
            // the child has then been reparented, so it exits at once.
            if (getppid() != parent)
                _exit (127);

            if (pipeFds[1] >= 0)
                dup2 (pipeFds[1], STDOUT_FILENO);

            if (pipeFds[1] >= 0 && errorsToOutput)
                dup2 (pipeFds[1], STDERR_FILENO);

            // Into a file in memory that nobody reads, which goes with the child. Only the copy
            // on the standard error stays open for the program.
            if (discardErrors)
            {
                const auto discarded = memfd_create ("discarded errors", MFD_CLOEXEC);

                if (discarded >= 0)
                {
                    dup2 (discarded, STDERR_FILENO);

                    // If the memory file happened to get descriptor 2, dup2 does nothing, and
                    // closing it would close standard error.
                    if (discarded != STDERR_FILENO)
                        close (discarded);
                }
            }

            execve (argv[0], argv.data(), envp.data());
            // Only reached when execve fails; 127 is the status a shell uses for a command it
            // cannot run.
            _exit (127);
        }

        // When fork fails, pid stays -1, and the read end of the pipe is still stored so that the
        // destructor closes it.
        if (child > 0)
            pid = child;

        // The parent drops its write end, so reads see end of file once the child and its copies
        // have closed theirs.
        if (pipeFds[1] >= 0)
            close (pipeFds[1]);

        outputFd = pipeFds[0];
    }

    // A child still running is killed and then reaped, so it leaves no zombie; its status is kept
    // in status.
    Process::~Process()
    {
        if (pid > 0 && ! ended)
        {
            kill (pid, SIGKILL);
            waitpid (pid, &status, 0);
        }

        if (outputFd >= 0)
            close (outputFd);
    }

    void Process::signal (int signalNumber) const
    {
        if (pid > 0 && ! ended)
            kill (pid, signalNumber);
    }

    // Polls waitpid without blocking every 10 ms until the deadline. An error other than EINTR
    // also counts as an end, so the loop cannot spin on a child that was already reaped. Once
    // ended, later calls return at once with the same status. The result is the exit code, minus
    // the signal number, or -1 otherwise.
    bool Process::waitForExit (int milliseconds, int& exitStatus)
    {
        const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);

        while (pid > 0 && ! ended)
        {
            const auto result = waitpid (pid, &status, WNOHANG);

            if (result == pid || (result < 0 && errno != EINTR))
                ended = true;
            else if (Clock::now() >= end)
                return false;
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : WIFSIGNALED (status) ? -WTERMSIG (status) : -1;
        return ended;
    }

    // One poll and at most one read of up to 4096 bytes. It returns false on a timeout, a poll
    // error, end of file or a read error, so every calling loop stops on any of these.
    bool Process::readMore (int milliseconds)
    {
        if (outputFd < 0)
            return false;

        pollfd fd { outputFd, POLLIN, 0 };

        if (poll (&fd, 1, milliseconds) <= 0)
            return false;

        char buffer[4096];
        const auto count = read (outputFd, buffer, sizeof (buffer));

        if (count <= 0)
            return false;

        pending.append (buffer, (size_t) count);
        return true;
    }

    // Loops until end of file, or until the deadline passes with nothing new. It returns all of
    // pending, including anything a readLine left behind, and leaves pending empty.
    std::string Process::readOutput (int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);

        while (readMore (millisecondsLeft (end)))
        {
        }

        std::string output;
        output.swap (pending);
        return output;
    }

    // Reads only until pending holds a '\n'. Without one by the deadline, it returns all of
    // pending and empties it. For example, pending "12\nrest" gives "12" and leaves "rest".
    std::string Process::readLine (int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);

        while (pending.find ('\n') == std::string::npos && readMore (millisecondsLeft (end)))
        {
        }

        const auto lineEnd = pending.find ('\n');
        const auto line = pending.substr (0, lineEnd);
        pending.erase (0, lineEnd == std::string::npos ? pending.size() : lineEnd + 1);
        return line;
    }

    // Output is read to its end before waiting for the exit, so the child never blocks on a full
    // pipe. Each of the two steps may use the whole timeout. A command that cannot be started
    // gives -1 and empty output.
    CommandResult run (const std::vector<std::string>& arguments, const std::vector<std::string>& environmentChanges,
                       int timeoutMilliseconds)
    {
        Process process (arguments, environmentChanges, true, true);
        CommandResult result;

        if (! process.wasStarted())
            return result;

        result.output = process.readOutput (timeoutMilliseconds);

        // A child that has not ended in time is killed by the destructor when process goes out of
        // scope.
        if (! process.waitForExit (timeoutMilliseconds, result.exitStatus))
            result.exitStatus = -1;

        return result;
    }

    std::vector<std::string> findVisibleWindowNames (const std::string& display, int pid)
    {
        // DISPLAY points xdotool at the given display; XAUTHORITY is removed from its environment.
        const std::vector<std::string> environment { "DISPLAY=" + display, "XAUTHORITY" };
        const auto found = run ({ "xdotool", "search", "--onlyvisible", "--pid", std::to_string (pid) }, environment);
        std::vector<std::string> names;

        // xdotool prints one window id per line. "<" keeps the final newline from producing one
        // more, empty, id.
        for (size_t start = 0; start < found.output.size();)
        {
            const auto end = std::min (found.output.find ('\n', start), found.output.size());
            const auto id = found.output.substr (start, end - start);
            start = end + 1;

            if (id.empty())
                continue;

            // A window that closes between the two questions is no longer there.
            const auto named = run ({ "xdotool", "getwindowname", id }, environment);

            if (named.exitStatus != 0)
                continue;

            auto name = named.output;

            // Drops the single newline that ends xdotool's output.
            if (! name.empty() && name.back() == '\n')
                name.pop_back();

            names.push_back (name);
        }

        return names;
    }

    VirtualDisplay::VirtualDisplay()
    {
        // The server picks a free display and writes its number to the descriptor given.
        server = std::make_unique<Process> (std::vector<std::string> { "Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                                                       "-nolisten", "tcp", "-noreset" },
                                            std::vector<std::string> {}, true, true);
        const auto number = server->readLine (Waiting::patienceMs);

        // With no line or a non-numeric line, name stays empty, so getName reports that the server
        // did not start.
        if (number.empty() || number.find_first_not_of ("0123456789") != std::string::npos)
            return;

        name = ":" + number;

        // A window manager would have made these atoms; the framework only looks them up, and
        // without them its windows ignore a request to close.
        if (auto* display = XOpenDisplay (name.c_str()))
        {
            // False for only_if_exists makes the server create each atom if it is missing.
            XInternAtom (display, "WM_PROTOCOLS", False);
            XInternAtom (display, "WM_DELETE_WINDOW", False);
            XCloseDisplay (display);
        }
    }

    ScreenImage captureScreen (const std::string& displayName, int x, int y, int width, int height)
    {
        ScreenImage result;
        auto* display = XOpenDisplay (displayName.c_str());

        if (display == nullptr)
            return result;

        // An empty result stands for both a display that cannot be opened and an image that cannot
        // be read.
        if (auto* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned) width, (unsigned) height,
                                     AllPlanes, ZPixmap))
        {
            result = { x, y, width, height, {} };
            // The masked value below keeps only the low 24 bits of each pixel.
            result.pixels.reserve ((size_t) (width * height));

            // A 24-bit screen's pixels are 0xRRGGBB in the image's native layout.
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    result.pixels.push_back ((unsigned int) (XGetPixel (image, column, row) & 0xffffff));

            XDestroyImage (image);
        }

        XCloseDisplay (display);
        return result;
    }

    bool requestWindowClose (const std::string& displayName, unsigned long window)
    {
        auto* display = XOpenDisplay (displayName.c_str());

        if (display == nullptr)
            return false;

        // A client message of type WM_PROTOCOLS, with WM_DELETE_WINDOW in the first data word and
        // the time in the second, zeroed first so the unused words are zero.
        XEvent event;
        std::memset (&event, 0, sizeof (event));
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;

        // With an empty event mask, the event goes to the client that created the window. The
        // function returns true even when no such window exists.
        XSendEvent (display, window, False, NoEventMask, &event);
        XFlush (display);
        XCloseDisplay (display);
        return true;
    }

    namespace
    {
        // Set by noteFailedRequest while getWindowArea or requestWindowSize has it installed; each
        // of them clears it first.
        bool failedRequest = false;

        // Records the failure instead of letting Xlib's default handler end the test program; Xlib
        // ignores the return value.
        int noteFailedRequest (Display*, XErrorEvent*)
        {
            failedRequest = true;
            return 0;
        }
    }

    WindowArea getWindowArea (const std::string& displayName, unsigned long window)
    {
        WindowArea area;
        auto* display = XOpenDisplay (displayName.c_str());

        if (display == nullptr)
            return area;

        // A window that has gone by now is refused by the server, which must not end the test.
        failedRequest = false;
        const auto previousHandler = XSetErrorHandler (&noteFailedRequest);

        XWindowAttributes attributes;
        int x = 0, y = 0;
        ::Window child = 0;

        // Both calls return nonzero on success. Translating the window's point (0, 0) to the root
        // window gives its place on the screen even inside a frame.
        if (XGetWindowAttributes (display, window, &attributes) != 0
            && XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child) != 0)
        {
            // XSync makes any error for these requests reach the handler before the flag is read.
            XSync (display, False);

            if (! failedRequest)
                area = { x, y, attributes.width, attributes.height };
        }

        // This second XSync lets errors of a failed branch reach noteFailedRequest before the
        // previous handler is put back.
        XSync (display, False);
        XSetErrorHandler (previousHandler);
        XCloseDisplay (display);
        return area;
    }

    WindowArea requestWindowSize (const std::string& displayName, unsigned long window, int width, int height)
    {
        WindowArea given;
        auto* display = XOpenDisplay (displayName.c_str());

        if (display == nullptr)
            return given;

        // Told of every change of the window's size from before the request on; a window that
        // has gone by now is refused by the server, which must not end the test.
        failedRequest = false;
        const auto previousHandler = XSetErrorHandler (&noteFailedRequest);
        // Selecting the structure events before the resize makes sure its ConfigureNotify cannot
        // come before anyone listens. XSync then sends both requests and brings out any error.
        XSelectInput (display, window, StructureNotifyMask);
        XResizeWindow (display, window, (unsigned) width, (unsigned) height);
        XSync (display, False);

        const auto end = PlainXEvents::patienceFromNow();
        XEvent event;

        // The loop stops on the first real ConfigureNotify for the window, on a failed request, or
        // when takeNext gets no event before end.
        while (! failedRequest && PlainXEvents::takeNext (display, event, end))
        {
            // A window manager's own notice of the frame's place (sent, not made by the server)
            // may come first and may give the size before the change.
            if (event.type == ConfigureNotify && event.xconfigure.window == window && ! event.xconfigure.send_event)
            {
                given = { event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height };
                break;
            }
        }

        XSetErrorHandler (previousHandler);
        XCloseDisplay (display);
        return given;
    }
}
