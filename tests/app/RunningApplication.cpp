#include "RunningApplication.h"

#include "support/DesktopScale.h"

#include <algorithm>
#include <csignal>

namespace EndToEnd
{
    namespace
    {
        /** The main window's own menu bar, above the panel, in logical pixels. */
        int menuBarHeight()
        {
            return juce::LookAndFeel_V4().getDefaultMenuBarHeight();
        }

        /** The application's layout is in its logical pixels, the screen's in physical ones:
            the desktop's scale, as the test's own framework finds it on the same display.
        */
        double getScale()
        {
            return DesktopScale::getFrameworks();
        }

        /** An area laid out in the window's logical pixels, on the screen. */
        juce::Rectangle<int> onScreen (juce::Rectangle<int> window, juce::Rectangle<int> logical)
        {
            return (logical.toDouble() * getScale()).toNearestInt() + window.getPosition();
        }

        /** The panel below the window's menu bar, in the window's logical pixels. */
        juce::Rectangle<int> panelOf (juce::Rectangle<int> window)
        {
            const auto scale = getScale();
            return juce::Rectangle<int> (juce::roundToInt (window.getWidth() / scale), juce::roundToInt (window.getHeight() / scale))
                .withTrimmedTop (menuBarHeight());
        }

        /** The lower view's area within the panel: 10 pixels from the right, 210 high, 10 above
            the bottom; the upper view is above it from y 5. Both start at x 470.
        */
        juce::Rectangle<int> lowerViewInPanel (juce::Rectangle<int> panel)
        {
            return juce::Rectangle<int>::leftTopRightBottom (470, panel.getHeight() - 220, panel.getWidth() - 10, panel.getHeight() - 10)
                .translated (panel.getX(), panel.getY());
        }

        juce::Rectangle<int> upperViewInPanel (juce::Rectangle<int> panel)
        {
            return juce::Rectangle<int>::leftTopRightBottom (470, 5, panel.getWidth() - 10, panel.getHeight() - 230)
                .translated (panel.getX(), panel.getY());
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
        // Not xdotool's window geometry: under a window manager it counts the frame twice.
        const auto area = getWindowArea (display, window);
        return { area.x, area.y, area.width, area.height };
    }

    juce::Point<int> RunningApplication::getFileMenuPoint (juce::Rectangle<int> window)
    {
        return onScreen (window, { 20, menuBarHeight() / 2, 1, 1 }).getPosition();
    }

    juce::Rectangle<int> RunningApplication::getWindowBounds()
    {
        return getWindowBounds (display, window);
    }

    juce::Rectangle<int> RunningApplication::getUpperViewBounds()
    {
        const auto window = getWindowBounds();
        return onScreen (window, upperViewInPanel (panelOf (window)));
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

    bool RunningApplication::waitForWindows (std::vector<std::string> names)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) Waiting::patienceMs;

        // A window manager's frames change the order in which the windows are found.
        std::sort (names.begin(), names.end());

        do
        {
            auto shown = findVisibleWindowNames (display, process.getPid());
            std::sort (shown.begin(), shown.end());

            if (shown == names)
                return true;

            juce::Thread::sleep (50);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    bool RunningApplication::openFileMenu()
    {
        const auto fileMenu = getFileMenuPoint (getWindowBounds());
        xdotool ({ "mousemove", std::to_string (fileMenu.x), std::to_string (fileMenu.y), "click", "1" });
        return waitForWindows ({ "ZQ417M Rigging Calculator", "menu" });
    }

    bool RunningApplication::closeMenu()
    {
        xdotool ({ "key", "Escape" });
        return waitForWindows ({ "ZQ417M Rigging Calculator" });
    }

    bool RunningApplication::showsArrayInUpperView()
    {
        // The framework may replace the window while it starts: look for it each time.
        if (! findWindow())
        {
            awaited = "the main window";
            return false;
        }

        awaited = "the array in the upper view";
        ScreenImage upper;
        return capturesArray (getUpperViewBounds(), upper);
    }

    bool RunningApplication::waitUntilDrawn (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        do
        {
            if (showsArrayInUpperView())
                return true;

            juce::Thread::sleep (50);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    bool RunningApplication::waitUntilSettled (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        if (! waitUntilDrawn (milliseconds))
            return false;

        // The menu opens only once the message thread has handled what the start-up left for
        // it; from then on, a picture that holds still is the last.
        if (! openFileMenu() || ! closeMenu())
        {
            awaited = "the File menu to open and close, seeing " + joined (findVisibleWindowNames (display, process.getPid()));
            return false;
        }

        awaited = "the same picture twice";
        juce::Rectangle<int> lastWindow;
        ScreenImage lastUpper, lastLower;

        do
        {
            const auto bounds = getWindowBounds();
            const auto panel = panelOf (bounds);

            // A window reaching past the screen may show little of its lower view: what it
            // shows must hold still.
            auto upper = capture (onScreen (bounds, upperViewInPanel (panel)));
            auto lower = capture (onScreen (bounds, lowerViewInPanel (panel)));

            if (bounds == lastWindow && upper.pixels == lastUpper.pixels && lower.pixels == lastLower.pixels)
                return true;

            lastWindow = bounds;
            lastUpper = std::move (upper);
            lastLower = std::move (lower);
            juce::Thread::sleep (50);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    int RunningApplication::quit (int milliseconds)
    {
        process.signal (SIGTERM);
        int status = 0;
        return process.waitForExit (milliseconds, status) ? status : -1000;
    }
}
