#include "AppTestSupport.h"
#include "EndToEndSupport.h"
#include "LogText.h"
#include "RunningApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace AppTestSupport;

// These tests start the real application binary on a private X display, with HOME at a fresh
// folder, and drive it as a user would, with xdotool.
namespace
{
    juce::File findApplication()
    {
        return EndToEnd::RunningApplication::findBinary();
    }

    // The real binary reads its version from the bundle it runs in.
    const std::string version = TOVRANE_PROJECT_VERSION;
    const std::string closingLine = "...Closing down logger on a clean exit\r\n";

    /** True when the log is the given number of start-up blocks, each followed by the text. */
    bool isLog (const std::string& log, int runs, const std::string& afterEachStartUp)
    {
        return LogText::isStartUpBlocks (log, version, runs, afterEachStartUp);
    }

    /** The text with every occurrence of a part replaced. */
    std::string replaced (const std::string& text, const std::string& part, const std::string& replacement)
    {
        return juce::String (text).replace (part, replacement).toStdString();
    }

    const juce::String title = "ZQ417M Rigging Calculator";

    /** One run of the application on a display, in a home folder of its own. Each wait is for
        what the application shows, within the limit of every wait: how long it takes on a busy
        machine decides nothing.
    */
    class ApplicationRun
    {
    public:
        ApplicationRun (const std::string& displayName, const juce::File& homeFolder)
            : display (displayName),
              home (homeFolder),
              process ({ findApplication().getFullPathName().toStdString() },
                       { "HOME=" + home.getFullPathName().toStdString(), "DISPLAY=" + display, "XAUTHORITY" })
        {
        }

        /** Waits until the condition holds; returns the condition's last value. */
        bool waitUntil (const std::function<bool()>& condition)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) Waiting::patienceMs;

            for (;;)
            {
                if (condition())
                    return true;

                if (juce::Time::getMillisecondCounter() >= end)
                    return false;

                juce::Thread::sleep (50);
            }
        }

        /** Looks for the main window once; true if it shows. The framework may replace the
            window while the program starts: the one found last is kept.
        */
        bool findWindow()
        {
            const auto found = xdotool ({ "search", "--onlyvisible", "--name", "^" + title.toStdString() + "$" });

            if (found.exitStatus != 0 || found.output.empty())
                return false;

            window = std::stoul (found.output);
            return true;
        }

        /** Waits for the main window; returns its id, or 0. */
        unsigned long waitForWindow()
        {
            return waitUntil ([this] { return findWindow(); }) ? window : 0;
        }

        /** The main window's position and size on the screen. */
        juce::Rectangle<int> getWindowBounds()
        {
            return EndToEnd::RunningApplication::getWindowBounds (display, window);
        }

        /** The top-left corner of the main component on the screen: below the window's menu bar. */
        juce::Point<int> getContentOrigin()
        {
            return getWindowBounds().getPosition().translated (0, juce::LookAndFeel_V4().getDefaultMenuBarHeight());
        }

        /** The names of the application's visible windows, in the order found: the main
            window's title, "menu" for an open menu, a dialog's title.
        */
        juce::StringArray getVisibleWindowNames()
        {
            juce::StringArray names;

            for (const auto& name : EndToEnd::findVisibleWindowNames (display, process.getPid()))
                names.add (name);

            return names;
        }

        /** Waits until the application's visible windows are those named, or until one shows
            that is neither among them nor one that is going; returns the names last seen, joined.
        */
        std::string waitForWindows (const juce::StringArray& expected, const juce::StringArray& going = {})
        {
            juce::StringArray names;

            waitUntil ([&]
            {
                names = getVisibleWindowNames();
                bool unexpected = false;

                for (const auto& name : names)
                    unexpected = unexpected || ! (expected.contains (name) || going.contains (name));

                return unexpected || (names.size() == expected.size() && ! names.isEmpty());
            });

            return names.joinIntoString (" | ").toStdString();
        }

        /** Opens the File menu with a click on the menu bar; returns the names of the windows
            that show then (the main window and the menu, as expected by menuOpen). The menu opens
            only once the message thread has handled all that came before the click, and not at
            all while a dialog holds the window modal, as each of the framework's dialogs does.
        */
        std::string openFileMenu()
        {
            click (EndToEnd::RunningApplication::getFileMenuPoint (getWindowBounds()));
            return waitForWindows ({ title, "menu" });
        }

        /** Closes the open menu with escape; returns the names of the windows that show then. */
        std::string closeMenu()
        {
            xdotool ({ "key", "Escape" });
            return waitForWindows ({ title }, { "menu" });
        }

        static std::string menuOpen() { return (title + " | menu").toStdString(); }

        /** Waits until the panel shows: the orange rule of the maker's logo in its place. */
        bool waitForPanel()
        {
            return waitUntil ([this] { return findWindow() && showsLogo (getContentOrigin()); });
        }

        /** Waits until both array views, laid out for a panel of 875 x 560, show the array. */
        bool waitForViewsDrawingTheArray()
        {
            return waitUntil ([this]
            {
                const auto origin = getContentOrigin();
                return showsArray (origin.x + 470, origin.y + 5, 395, 325) && showsArray (origin.x + 470, origin.y + 340, 395, 210);
            });
        }

        bool showsArray (int x, int y, int width, int height) const
        {
            return EndToEnd::RunningApplication::showsArray (EndToEnd::captureScreen (display, x, y, width, height));
        }

        void click (juce::Point<int> screenPoint)
        {
            xdotool ({ "mousemove", std::to_string (screenPoint.x), std::to_string (screenPoint.y), "click", "1" });
        }

        EndToEnd::CommandResult xdotool (std::vector<std::string> arguments)
        {
            arguments.insert (arguments.begin(), "xdotool");
            return EndToEnd::run (arguments, { "DISPLAY=" + display, "XAUTHORITY" });
        }

        /** Waits for the application to end; returns its exit status, or -1000 if it runs on. */
        int waitForExit()
        {
            int status = 0;
            return waitUntil ([&] { return process.waitForExit (0, status); }) ? status : -1000;
        }

        /** Asks the main window to close, as a window manager's close button does, and waits for
            the application to end; returns its exit status, or -1000 if it runs on.
        */
        int closeWindowAndWaitForExit()
        {
            EndToEnd::requestWindowClose (display, window);
            return waitForExit();
        }

        bool showsLogo (juce::Point<int> origin) const
        {
            // The logo is scaled into (10, 5, 450, 135) keeping its aspect ratio; its orange
            // rule crosses the middle of that box a little below its centre.
            const auto area = EndToEnd::captureScreen (display, origin.x + 150, origin.y + 100, 200, 20);

            for (const auto pixel : area.pixels)
            {
                const auto c = juce::Colour ((juce::uint32) (0xff000000u | pixel));

                if (c.getRed() > 200 && c.getGreen() > 80 && c.getGreen() < 150 && c.getBlue() < 90)
                    return true;
            }

            return false;
        }

        std::string display;
        juce::File home;
        EndToEnd::Process process;
        unsigned long window = 0;
    };

    class ApplicationEndToEndTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! findApplication().existsAsFile())
                GTEST_SKIP() << "the application is not built: " << findApplication().getFullPathName();

            ASSERT_FALSE (display.getName().empty()) << "Xvfb did not start";
            home.createDirectory();
        }

        ~ApplicationEndToEndTest() override { home.deleteRecursively(); }

        juce::File getSystemFolder() const { return home.getChildFile ("Documents/ZQ417M Rigging Calculator"); }
        juce::File getLog() const { return getSystemFolder().getChildFile ("Logs/diagnostics.txt"); }
        juce::File getLastRun() const { return getSystemFolder().getChildFile ("LastRun.xml"); }

        std::string readLog() const
        {
            juce::MemoryBlock block;
            getLog().loadFileAsData (block);
            return std::string (static_cast<const char*> (block.getData()), block.getSize());
        }

        std::unique_ptr<juce::XmlElement> readLastRun() const { return juce::parseXML (getLastRun()); }

        static juce::String findAttribute (const juce::XmlElement* root, const juce::String& tag, const juce::String& attribute)
        {
            if (root == nullptr)
                return {};

            if (root->hasTagName (tag))
                return root->getStringAttribute (attribute);

            for (auto* child : root->getChildIterator())
                if (auto value = findAttribute (child, tag, attribute); value.isNotEmpty())
                    return value;

            return {};
        }

        EndToEnd::VirtualDisplay display;
        juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false) };
    };
}

TEST_F (ApplicationEndToEndTest, AChangeMadeInTheWindowIsSavedAtQuitAndRestoredAtTheNextStart)
{
    {
        ApplicationRun run (display.getName(), home);
        ASSERT_NE (run.waitForWindow(), 0u);
        ASSERT_TRUE (run.waitForPanel());
        EXPECT_TRUE (run.waitForViewsDrawingTheArray());

        // The window opens at its minimum width, with the main component at its own height.
        const auto bounds = run.getWindowBounds();
        EXPECT_EQ (bounds.getWidth(), 875);
        EXPECT_EQ (bounds.getHeight(), 560 + juce::LookAndFeel_V4().getDefaultMenuBarHeight());

        EXPECT_TRUE (isLog (readLog(), 1, "")) << readLog();
        EXPECT_EQ (run.getVisibleWindowNames().joinIntoString (" | "), title);

        // Type 12 into the module-count field, which starts right after its label.
        const auto origin = run.getContentOrigin();
        run.click (origin.translated (10 + attachedLabelWidth ("Number of Modules") + 15, 150 + 12));
        run.xdotool ({ "key", "ctrl+a" });
        run.xdotool ({ "type", "12" });

        // Quit through the File menu: open it, go up to its last item and choose it.
        ASSERT_EQ (run.openFileMenu(), run.menuOpen());
        run.xdotool ({ "key", "Up", "Return" });

        ASSERT_EQ (run.waitForExit(), 0);
    }

    EXPECT_TRUE (isLog (readLog(), 1, closingLine)) << readLog();

    auto lastRun = readLastRun();
    ASSERT_NE (lastRun, nullptr);
    // The real binary reads its version from the bundle it runs in.
    EXPECT_EQ (findAttribute (lastRun.get(), "TVR", "appVersion"), juce::String (TOVRANE_PROJECT_VERSION));
    EXPECT_EQ (findAttribute (lastRun.get(), "LineArray", "modules"), "12");
    EXPECT_EQ (findAttribute (lastRun.get(), "MainComponent", "width"), "875");
    EXPECT_EQ (findAttribute (lastRun.get(), "MainComponent", "height"), "560");

    {
        ApplicationRun run (display.getName(), home);
        ASSERT_NE (run.waitForWindow(), 0u);
        ASSERT_TRUE (run.waitForPanel());

        // Closing the window quits with the full shutdown, like the menu's Quit.
        ASSERT_EQ (run.closeWindowAndWaitForExit(), 0);
    }

    // Had the count not been restored, the default array's 8 would have been written back.
    lastRun = readLastRun();
    EXPECT_EQ (findAttribute (lastRun.get(), "LineArray", "modules"), "12");
    EXPECT_TRUE (isLog (readLog(), 2, closingLine)) << readLog();
}

TEST_F (ApplicationEndToEndTest, ALastRunThatIsEmptyBrokenOrHostileStartsTheDefaultArrayWithoutADialog)
{
    struct Case
    {
        const char* name;
        std::string content;
        bool readable;
        const char* expectedModules = "8";
        const char* expectedSize = nullptr; // "width x height" written back, when it matters
        bool isFifo = false;                // a FIFO that nothing writes to, in place of the file
    };

    const std::string valid = R"(<?xml version="1.0" encoding="UTF-8"?>
<TVR version="1"><MainWindow version="1"><MainComponent version="1" width="900" height="600"><RiggingComponent version="1">
<LineArray version="3" modules="12" type="2"/></RiggingComponent></MainComponent></MainWindow></TVR>)";

    const Case cases[] = {
        { "empty", "", false },
        { "not XML", "this is not a project", false },
        { "truncated", valid.substr (0, valid.size() / 2), false },
        { "hostile count", replaced (valid, "modules=\"12\"", "modules=\"2147483647\""), true },
        { "hostile size", replaced (valid, "width=\"900\" height=\"600\"", "width=\"2147483647\" height=\"2147483647\""),
          true, "12", "1280 x 1000" },
        { "FIFO", "", false, "8", nullptr, true },
    };

    // The runs are independent, so they run at once, each on a display of its own.
    std::vector<std::unique_ptr<EndToEnd::VirtualDisplay>> displays;
    std::vector<std::unique_ptr<ApplicationRun>> runs;

    for (const auto& c : cases)
    {
        const auto caseHome = home.getChildFile (c.name);
        const auto lastRun = caseHome.getChildFile ("Documents/ZQ417M Rigging Calculator/LastRun.xml");
        ASSERT_TRUE (lastRun.getParentDirectory().createDirectory().wasOk());

        if (c.isFifo)
        {
            ASSERT_EQ (::mkfifo (lastRun.getFullPathName().toRawUTF8(), 0644), 0);
        }
        else
        {
            ASSERT_TRUE (lastRun.replaceWithData (c.content.data(), c.content.size()) || c.content.empty());
            lastRun.create();
        }

        displays.push_back (std::make_unique<EndToEnd::VirtualDisplay>());
        ASSERT_FALSE (displays.back()->getName().empty()) << "Xvfb did not start";
        runs.push_back (std::make_unique<ApplicationRun> (displays.back()->getName(), caseHome));
    }

    for (size_t i = 0; i < runs.size(); ++i)
    {
        SCOPED_TRACE (cases[i].name);
        auto& run = *runs[i];
        ASSERT_TRUE (run.process.wasStarted());

        ASSERT_TRUE (run.waitForPanel());

        // The menu opens once the program is past its start-up, and beside no dialog.
        EXPECT_EQ (run.openFileMenu(), run.menuOpen()) << "a dialog opened";
        EXPECT_EQ (run.closeMenu(), title.toStdString());
    }

    for (size_t i = 0; i < runs.size(); ++i)
    {
        SCOPED_TRACE (cases[i].name);
        EXPECT_EQ (runs[i]->closeWindowAndWaitForExit(), 0);

        const auto caseHome = home.getChildFile (cases[i].name);
        const auto folder = caseHome.getChildFile ("Documents/ZQ417M Rigging Calculator");
        const auto lastRunPath = folder.getChildFile ("LastRun.xml").getFullPathName().toStdString();

        // A FIFO is not a file to replace: the save at quit leaves it, and says so in the log.
        if (cases[i].isFifo)
        {
            struct stat info;
            EXPECT_TRUE (::lstat (lastRunPath.c_str(), &info) == 0 && S_ISFIFO (info.st_mode)) << "the FIFO was replaced";
        }
        else
        {
            const auto lastRun = juce::parseXML (folder.getChildFile ("LastRun.xml"));
            ASSERT_NE (lastRun, nullptr);
            EXPECT_EQ (findAttribute (lastRun.get(), "LineArray", "modules"), cases[i].expectedModules);

            // A size beyond the display is cut to what the window can have on it: the private
            // display is 1280 x 1024, and the window keeps its menu bar on it too.
            if (cases[i].expectedSize != nullptr)
            {
                EXPECT_EQ (findAttribute (lastRun.get(), "MainComponent", "width") + " x "
                               + findAttribute (lastRun.get(), "MainComponent", "height"),
                           cases[i].expectedSize);
            }
        }

        juce::MemoryBlock block;
        folder.getChildFile ("Logs/diagnostics.txt").loadFileAsData (block);
        const std::string log (static_cast<const char*> (block.getData()), block.getSize());
        const auto unreadable = cases[i].readable ? std::string() : "Could not restore the last run from " + lastRunPath + "\r\n";
        const auto unsaved = cases[i].isFifo ? "Could not save the last run to " + lastRunPath + "\r\n" : std::string();
        EXPECT_TRUE (isLog (log, 1, unreadable + unsaved + closingLine)) << log;
    }
}

// Without a display the application cannot run: it says so on standard error and ends, before it
// has made its folder, its log or its last run.
TEST (ApplicationWithoutDisplayTest, SaysItCannotOpenTheDisplayAndTouchesNothing)
{
    if (! findApplication().existsAsFile())
        GTEST_SKIP() << "the application is not built: " << findApplication().getFullPathName();

    // A display number with no server: neither its socket nor its lock file exists.
    int unused = 1000;

    while (juce::File ("/tmp/.X11-unix/X" + juce::String (unused)).exists() || juce::File ("/tmp/.X" + juce::String (unused) + "-lock").exists())
        ++unused;

    const std::pair<std::string, std::string> cases[] = {
        { "DISPLAY", "cannot open the X display (DISPLAY is not set)\n" },
        { "DISPLAY=:" + std::to_string (unused), "cannot open the X display \":" + std::to_string (unused) + "\"\n" },
    };

    for (const auto& [environment, expectedOutput] : cases)
    {
        SCOPED_TRACE (environment);
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false);
        ASSERT_TRUE (home.createDirectory().wasOk());

        EndToEnd::Process process ({ findApplication().getFullPathName().toStdString() },
                                   { "HOME=" + home.getFullPathName().toStdString(), environment }, true, false, true);
        auto output = process.readOutput (Waiting::patienceMs);
        int status = 0;
        ASSERT_TRUE (process.waitForExit (Waiting::patienceMs, status));

        // A debug build of the framework names its version on standard error as it loads.
        if (output.rfind ("JUCE v", 0) == 0)
            output.erase (0, output.find ('\n') + 1);

        EXPECT_EQ (status, 1);
        EXPECT_EQ (output, expectedOutput);
        EXPECT_TRUE (home.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty()) << "the home folder was written to";
        home.deleteRecursively();
    }
}

TEST_F (ApplicationEndToEndTest, ASignalToEndTheProgramQuitsWithTheFullShutdown)
{
    // A logout or kill sends SIGTERM, a closed terminal SIGHUP: each is the system asking to quit.
    for (const auto signalNumber : { SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (signalNumber == SIGTERM ? "SIGTERM" : "SIGHUP");
        const auto runHome = home.getChildFile (signalNumber == SIGTERM ? "term" : "hup");
        const auto folder = runHome.getChildFile ("Documents/ZQ417M Rigging Calculator");
        ASSERT_TRUE (runHome.createDirectory().wasOk());

        ApplicationRun run (display.getName(), runHome);
        ASSERT_NE (run.waitForWindow(), 0u);
        ASSERT_TRUE (run.waitForPanel());

        // Click into the module-count field and type 12: the click selects the count shown.
        const auto origin = run.getContentOrigin();
        run.click (origin.translated (10 + attachedLabelWidth ("Number of Modules") + 15, 150 + 12));
        run.xdotool ({ "type", "12" });

        // The menu opens only after the keys typed before the click have been handled.
        ASSERT_EQ (run.openFileMenu(), run.menuOpen());
        ASSERT_EQ (run.closeMenu(), title.toStdString());

        run.process.signal (signalNumber);
        ASSERT_EQ (run.waitForExit(), 0);

        juce::MemoryBlock block;
        folder.getChildFile ("Logs/diagnostics.txt").loadFileAsData (block);
        const std::string log (static_cast<const char*> (block.getData()), block.getSize());
        EXPECT_TRUE (isLog (log, 1, closingLine)) << log;

        const auto lastRun = juce::parseXML (folder.getChildFile ("LastRun.xml"));
        ASSERT_NE (lastRun, nullptr);
        EXPECT_EQ (findAttribute (lastRun.get(), "LineArray", "modules"), "12");
    }
}

namespace
{
    /** How many pixels of two pictures of one area differ, and the rectangle that holds them. */
    std::string describeDifference (const EndToEnd::ScreenImage& expected, const EndToEnd::ScreenImage& actual)
    {
        if (expected.pixels.size() != actual.pixels.size())
            return "the pictures differ in size";

        juce::Rectangle<int> area;
        int count = 0;

        for (int y = 0; y < expected.height; ++y)
        {
            for (int x = 0; x < expected.width; ++x)
            {
                const auto i = (size_t) (y * expected.width + x);

                if (expected.pixels[i] != actual.pixels[i])
                {
                    area = count++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
                }
            }
        }

        return std::to_string (count) + " pixels differ, within " + area.toString().toStdString();
    }
}

TEST_F (ApplicationEndToEndTest, AfterADialogClosesTheWholeWindowShowsWhatIsThere)
{
    ApplicationRun run (display.getName(), home);
    ASSERT_NE (run.waitForWindow(), 0u);
    ASSERT_TRUE (run.waitForPanel());
    ASSERT_TRUE (run.waitForViewsDrawingTheArray());

    // Everything below the menu bar, whose titles dim while the window is inactive.
    const auto bounds = run.getWindowBounds();
    const auto origin = run.getContentOrigin();
    const auto capturePanel = [&] { return EndToEnd::captureScreen (display.getName(), origin.x, origin.y, bounds.getWidth(), bounds.getBottom() - origin.y); };
    const auto before = capturePanel();
    ASSERT_FALSE (before.isEmpty());

    // File > Save Project...: the menu opened by the mouse, its first item chosen by the keys.
    ASSERT_EQ (run.openFileMenu(), run.menuOpen()) << "the File menu did not open";
    run.xdotool ({ "key", "Down", "Return" });

    unsigned long dialog = 0;
    const auto findDialog = [&]
    {
        const auto found = run.xdotool ({ "search", "--onlyvisible", "--name", "^Save Project File$" });
        dialog = found.exitStatus == 0 && ! found.output.empty() ? std::stoul (found.output) : 0;
        return dialog != 0;
    };

    ASSERT_TRUE (run.waitUntil (findDialog)) << "the save dialog did not open";

    // Click the file-name field, which lies across the dialog 64 pixels above its bottom edge,
    // name the file and press Return.
    const auto dialogArea = EndToEnd::RunningApplication::getWindowBounds (display.getName(), dialog);
    run.click ({ dialogArea.getCentreX(), dialogArea.getBottom() - 64 });
    run.xdotool ({ "type", "gig" });
    run.xdotool ({ "key", "Return" });

    // Nothing touches the program from here on: what the dialog uncovers as it closes must be
    // painted again without more input.
    const auto saved = getSystemFolder().getChildFile ("gig.tvr");
    ASSERT_TRUE (run.waitUntil ([&] { return ! findDialog() && saved.existsAsFile(); }))
        << (saved.existsAsFile() ? "the dialog stayed open" : "the project was not saved");

    // The save changed nothing that the panel shows: it must look exactly as before.
    EndToEnd::ScreenImage after;
    EXPECT_TRUE (run.waitUntil ([&] { after = capturePanel(); return after.pixels == before.pixels; }))
        << "the closed dialog is still painted over the window: " << describeDifference (before, after);

    ASSERT_EQ (run.closeWindowAndWaitForExit(), 0);
}
