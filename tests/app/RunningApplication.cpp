#include "RunningApplication.h"

#include <csignal>

namespace EndToEnd
{
    namespace
    {
        /** The main window's own menu bar, above the panel. */
        int menuBarHeight()
        {
            return juce::LookAndFeel_V4().getDefaultMenuBarHeight();
        }

        /** The lower view's area within the panel: 10 pixels from the right, 210 high, 10 above
            the bottom; the upper view is above it from y 5. Both start at x 470.
        */
        juce::Rectangle<int> lowerViewInPanel (juce::Rectangle<int> panel)
        {
            return juce::Rectangle<int>::leftTopRightBottom (470, panel.getHeight() - 220, panel.getWidth() - 10, panel.getHeight() - 10);
        }

        juce::Rectangle<int> upperViewInPanel (juce::Rectangle<int> panel)
        {
            return juce::Rectangle<int>::leftTopRightBottom (470, 5, panel.getWidth() - 10, panel.getHeight() - 230);
        }

        juce::Rectangle<int> panelOf (juce::Rectangle<int> window)
        {
            return window.withTrimmedTop (menuBarHeight());
        }

        /** Window names as the failure messages show them. */
        std::string joined (const std::vector<std::string>& names)
        {
            std::string text;

            for (const auto& name : names)
                text += (text.empty() ? "" : " | ") + name;

            return "\"" + text + "\"";
        }
    }

    juce::File RunningApplication::findBinary()
    {
        const auto contents = juce::SystemStats::getEnvironmentVariable ("TOVRANE_BUNDLE_CONTENTS_DIR", {});
        const auto bundleContents = contents.isNotEmpty()
                                        ? juce::File (contents)
                                        : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                              .getParentDirectory().getParentDirectory().getParentDirectory()
                                              .getChildFile ("ZQ417MRiggingCalculator.app/Contents");
        return bundleContents.getChildFile ("MacOS/ZQ417MRiggingCalculator");
    }

    RunningApplication::RunningApplication (const std::string& displayName, const juce::File& homeFolder)
        : display (displayName),
          process ({ findBinary().getFullPathName().toStdString() },
                   { "HOME=" + homeFolder.getFullPathName().toStdString(), "DISPLAY=" + displayName, "XAUTHORITY" })
    {
    }

    CommandResult RunningApplication::xdotool (std::vector<std::string> arguments) const
    {
        arguments.insert (arguments.begin(), "xdotool");
        return run (arguments, { "DISPLAY=" + display, "XAUTHORITY" });
    }

    bool RunningApplication::findWindow()
    {
        const auto found = xdotool ({ "search", "--onlyvisible", "--name", "^ZQ417M Rigging Calculator$" });

        if (found.exitStatus != 0 || found.output.empty())
            return false;

        window = std::stoul (found.output);
        return true;
    }

    juce::Rectangle<int> RunningApplication::getWindowBounds (const std::string& display, unsigned long window)
    {
        const auto geometry = run ({ "xdotool", "getwindowgeometry", "--shell", std::to_string (window) }, { "DISPLAY=" + display, "XAUTHORITY" }).output;
        juce::StringPairArray values;

        for (const auto& line : juce::StringArray::fromLines (geometry))
            values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));

        return { values["X"].getIntValue(), values["Y"].getIntValue(), values["WIDTH"].getIntValue(), values["HEIGHT"].getIntValue() };
    }

    juce::Point<int> RunningApplication::getFileMenuPoint (juce::Rectangle<int> window)
    {
        return window.getPosition().translated (20, menuBarHeight() / 2);
    }

    juce::Rectangle<int> RunningApplication::getWindowBounds()
    {
        return getWindowBounds (display, window);
    }

    juce::Rectangle<int> RunningApplication::getUpperViewBounds()
    {
        const auto window = getWindowBounds();
        return upperViewInPanel (panelOf (window)).translated (window.getX(), window.getY() + menuBarHeight());
    }

    ScreenImage RunningApplication::capture (juce::Rectangle<int> area) const
    {
        // The X server refuses to read beyond its screen, and the test would end there.
        const auto size = juce::StringArray::fromTokens (juce::String (xdotool ({ "getdisplaygeometry" }).output), true);
        area = area.getIntersection ({ size[0].getIntValue(), size[1].getIntValue() });

        if (area.isEmpty())
            return {};

        return captureScreen (display, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    }

    bool RunningApplication::capturesArray (juce::Rectangle<int> area, ScreenImage& picture) const
    {
        picture = capture (area);
        return showsArray (picture);
    }

    bool RunningApplication::showsArray (const ScreenImage& picture)
    {
        int background = 0, module = 0;

        for (const auto pixel : picture.pixels)
        {
            const auto c = juce::Colour ((juce::uint32) (0xff000000u | pixel));

            if (c == juce::Colours::blanchedalmond)
                ++background;
            else if (c.getRed() > 10 && c.getRed() < 50 && c.getGreen() < 50 && c.getBlue() < 50 && c.getBlue() >= c.getRed())
                ++module;
        }

        return background > (int) picture.pixels.size() / 4 && module > 200;
    }

    void RunningApplication::nudgePointer (int attempt)
    {
        // Without a window manager there is no other X traffic, and an event that the render
        // thread takes off the shared connection is seen by the message thread only when the
        // next one arrives: move the pointer by a pixel now and then, as a user's hand on the
        // mouse would, between the logo and the upper view, where no menu opens.
        if (attempt % 10 != 0)
            return;

        const auto panel = panelOf (getWindowBounds());
        xdotool ({ "mousemove", std::to_string (panel.getX() + 462 + (attempt / 10) % 2), std::to_string (panel.getY() + 2) });
    }

    bool RunningApplication::waitForWindows (const std::vector<std::string>& names, const std::vector<std::string>& before,
                                             const std::function<void()>& again)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) Waiting::patienceMs;

        for (int attempt = 1; juce::Time::getMillisecondCounter() < end; ++attempt)
        {
            const auto shown = findVisibleWindowNames (display, process.getPid());

            if (shown == names)
                return true;

            if (attempt % checksBeforeInputAgain == 0 && shown == before)
                again();

            nudgePointer (attempt);
            juce::Thread::sleep (50);
        }

        return false;
    }

    bool RunningApplication::openAndCloseTheFileMenu()
    {
        const std::vector<std::string> mainWindow { "ZQ417M Rigging Calculator" };
        const std::vector<std::string> withMenu { mainWindow[0], "menu" };

        const auto clickFile = [this]
        {
            const auto fileMenu = getFileMenuPoint (getWindowBounds());
            xdotool ({ "mousemove", std::to_string (fileMenu.x), std::to_string (fileMenu.y), "click", "1" });
        };

        clickFile();

        if (! waitForWindows (withMenu, mainWindow, clickFile))
            return false;

        const auto escape = [this] { xdotool ({ "key", "Escape" }); };
        escape();
        return waitForWindows (mainWindow, withMenu, escape);
    }

    bool RunningApplication::waitUntilSettled (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        juce::Rectangle<int> lastWindow;
        ScreenImage lastUpper, lastLower;
        bool pastStartUp = false;

        for (int attempt = 1; juce::Time::getMillisecondCounter() < end; ++attempt)
        {
            awaited = "the main window";

            // The framework may replace the window while it starts: look for it each time.
            if (findWindow())
            {
                const auto bounds = getWindowBounds();
                const auto panel = panelOf (bounds);
                const auto origin = panel.getPosition();
                ScreenImage upper, lower;

                // A window reaching past the screen may show little of its lower view: what it
                // shows must hold still.
                lower = capture (lowerViewInPanel (panel).translated (origin.x, origin.y));
                awaited = "the array in the upper view";

                if (capturesArray (upperViewInPanel (panel).translated (origin.x, origin.y), upper))
                {
                    // The menu opens only once the message thread has handled what the start-up
                    // left for it; from then on, a picture that holds still is the last.
                    if (! pastStartUp)
                    {
                        if (! openAndCloseTheFileMenu())
                        {
                            awaited = "the File menu to open and close, seeing " + joined (findVisibleWindowNames (display, process.getPid()));
                            return false;
                        }

                        pastStartUp = true;
                        continue;
                    }

                    awaited = "the same picture twice";

                    if (bounds == lastWindow && upper.pixels == lastUpper.pixels && lower.pixels == lastLower.pixels)
                        return true;

                    lastWindow = bounds;
                    lastUpper = std::move (upper);
                    lastLower = std::move (lower);
                }

                nudgePointer (attempt);
            }

            juce::Thread::sleep (50);
        }

        return false;
    }

    int RunningApplication::quit (int milliseconds)
    {
        process.signal (SIGTERM);
        int status = 0;
        return process.waitForExit (milliseconds, status) ? status : -1000;
    }
}
