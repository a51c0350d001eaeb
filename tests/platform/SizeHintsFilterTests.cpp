#include "platform/SizeHintsFilter.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

// The framework's own handle on the X display, to call the same writes of the hints as it does
// when a window is configured.
#include "support/DisplayConnection.h"

#include "WindowManagerStandIn.h"


namespace
{
    using Waiting::dispatchUntil;

    using DisplayConnection::makeRoundTrip;

    // A resizable window with limits, on a display without a window manager: its hints are what
    // the framework wrote, and nothing else writes them.
    class SizeHintsFilterTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::SizeHintsFilter::install();
            ASSERT_TRUE (manager.isOpen());

            window.setUsingNativeTitleBar (true);
            window.setResizable (true, false);
            window.setResizeLimits (300, 200, 1600, 1000);
            window.setBounds (100, 100, 500, 400);
            window.setVisible (true);
            ASSERT_TRUE (dispatchUntil ([this] { return window.isShowing() && window.getPeer() != nullptr; }));

            handle = (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
            makeRoundTrip();
        }

        juce::DocumentWindow window { "Hints", juce::Colours::grey, juce::DocumentWindow::allButtons };
        WindowManagerStandIn manager;
        Window handle = 0;
    };

    TEST_F (SizeHintsFilterTest, TheProgramsOwnMovesAndResizesKeepTheWindowsLimits)
    {
        // The framework tells the window manager each of these as a place and size alone.
        const juce::Rectangle<int> changes[] = { { 160, 140, 500, 400 }, { 160, 140, 700, 450 }, { 90, 80, 320, 220 } };

        for (const auto& bounds : changes)
        {
            SCOPED_TRACE (bounds.toString());
            window.setBounds (bounds);
            makeRoundTrip();

            const auto hints = manager.readSizeHints (handle);
            ASSERT_TRUE (hints.has_value());
            ASSERT_EQ (hints->flags & (PMinSize | PMaxSize), PMinSize | PMaxSize) << "the window manager was told no limits";
            EXPECT_EQ (hints->min_width, 300);
            EXPECT_EQ (hints->min_height, 200);
            EXPECT_EQ (hints->max_width, 1600);
            EXPECT_EQ (hints->max_height, 1000);
        }
    }

    TEST_F (SizeHintsFilterTest, OnlyAChangeOfTheHintsIsWritten)
    {
        manager.watchProperties (handle);

        // As when the window is configured: the same limits once more, which a window manager
        // would answer with a notice of the window's geometry.
        juce::XWindowSystem::getInstance()->updateConstraints (handle);
        makeRoundTrip();
        EXPECT_FALSE (manager.wereSizeHintsChanged (handle)) << "the unchanged hints were written again";

        window.setResizeLimits (320, 210, 1600, 1000);
        juce::XWindowSystem::getInstance()->updateConstraints (handle);
        makeRoundTrip();
        EXPECT_TRUE (manager.wereSizeHintsChanged (handle)) << "the new limits were not written";

        const auto hints = manager.readSizeHints (handle);
        ASSERT_TRUE (hints.has_value());
        EXPECT_EQ (hints->min_width, 320);
        EXPECT_EQ (hints->min_height, 210);
    }
}
