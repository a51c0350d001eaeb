#pragma once

#include "EndToEndSupport.h"
#include "support/Waiting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace EndToEnd
{
    /**
        One run of the real application binary on a private X display, with HOME at the given
        folder, seen from outside as a user sees it: where its main window stands and what its
        array views show. Its end is asked for with SIGTERM, which quits with the full shutdown.
        Killed when destroyed while it runs.
    */
    class RunningApplication
    {
    public:
        /** The binary under test, in the bundle that the build lays out. */
        static juce::File findBinary();

        /** A top-level window's position and size on the display's screen, as the X server has
            them; empty if it cannot be asked.
        */
        static juce::Rectangle<int> getWindowBounds (const std::string& display, unsigned long window);

        /** True when a picture of an array view shows the array on the views' background: many
            pixels of the background and of the modules' dark grey (the grid is black and light
            blue, its labels black).
        */
        static bool showsArray (const ScreenImage& picture);

        /** Where a click opens the File menu: on its title in the window's menu bar. */
        static juce::Point<int> getFileMenuPoint (juce::Rectangle<int> window);

        RunningApplication (const std::string& displayName, const juce::File& homeFolder);

        /** Waits until the main window is on the screen and its upper array view shows the
            array; then until the File menu, opened with one click, has shown and closed again
            with one escape, so that the start-up, restore included, is over; then until both
            views show the same twice in a row (as far as they lie on the screen) with the window
            where it was. False if that does not happen in time.
        */
        bool waitUntilSettled (int milliseconds = Waiting::patienceMs);

        /** Waits until the main window is on the screen and its upper array view shows the
            array, giving no input. False if that does not happen in time.
        */
        bool waitUntilDrawn (int milliseconds = Waiting::patienceMs);

        /** Clicks once on the File menu's title and waits until the menu shows beside the main
            window. False if it does not.
        */
        bool openFileMenu();

        /** Presses escape once and waits until the main window shows alone. False if it does not. */
        bool closeMenu();

        /** What waitUntilSettled() waited for when it gave up. */
        const std::string& getAwaited() const noexcept { return awaited; }

        /** The main window's position and size on the screen, as the X server has them. */
        juce::Rectangle<int> getWindowBounds();

        /** The main window's X window, once it has been found on the screen. */
        unsigned long getWindow() const noexcept { return window; }

        /** The upper array view's area on the screen, from the window's bounds and the panel's
            layout (below the window's menu bar).
        */
        juce::Rectangle<int> getUpperViewBounds();

        /** What the screen shows in an area, as far as it lies on the screen. */
        ScreenImage capture (juce::Rectangle<int> area) const;

        /** Asks the application to end (SIGTERM) and waits; returns its exit status, or -1000
            if it runs on.
        */
        int quit (int milliseconds = Waiting::patienceMs);

    private:
        CommandResult xdotool (std::vector<std::string> arguments) const;
        bool findWindow();
        bool waitForWindows (std::vector<std::string> names);
        bool showsArrayInUpperView();
        bool capturesArray (juce::Rectangle<int> area, ScreenImage& picture) const;

        std::string display;
        Process process;
        unsigned long window = 0;
        std::string awaited;
    };
}
