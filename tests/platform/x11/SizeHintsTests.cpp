// A window on a display without a window manager: its hints are what the program wrote, and
// nothing else writes them.
#include "HookedDisplayTest.h"

#include <limits>

namespace
{
    using DisplayConnection::makeRoundTrip;
    using DesktopScale::toPhysical;
    using Waiting::dispatchUntil;

    class SizeHintsTest : public HookedDisplayTest
    {
    protected:
        /** Shows the window and returns its X window once the framework has written its hints. */
        Window show (juce::DocumentWindow& window, juce::Rectangle<int> bounds)
        {
            window.setBounds (bounds);
            window.setVisible (true);

            if (! dispatchUntil ([&window] { return window.isShowing() && window.getPeer() != nullptr; }))
                return 0;

            makeRoundTrip();
            return getHandle (window);
        }
    };

    /** A resizable window with the window manager's title bar, as the main window is. */
    struct ResizableWindow : public juce::DocumentWindow
    {
        ResizableWindow() : juce::DocumentWindow ("Hints", juce::Colours::grey, juce::DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            setResizable (true, false);
        }
    };

    void expectPlaceAndSize (const XSizeHints& hints, juce::Rectangle<int> logical)
    {
        ASSERT_EQ (hints.flags & (USPosition | USSize), USPosition | USSize) << "the window manager was told no place and size";
        EXPECT_EQ (hints.x, toPhysical (logical.getX()));
        EXPECT_EQ (hints.y, toPhysical (logical.getY()));
        EXPECT_EQ (hints.width, toPhysical (logical.getWidth()));
        EXPECT_EQ (hints.height, toPhysical (logical.getHeight()));

        // The place is that of the window's own area, inside any frame.
        ASSERT_NE (hints.flags & PWinGravity, 0);
        EXPECT_EQ (hints.win_gravity, StaticGravity);
    }

    TEST_F (SizeHintsTest, EveryRecordHoldsThePlaceTheSizeAndTheLimitsInPhysicalPixels)
    {
        struct Limits
        {
            int minimumWidth, minimumHeight, maximumWidth, maximumHeight;
        };

        struct Case
        {
            const char* name;
            Limits limits;
            Limits expected; // logical, before the scale
        };

        constexpr auto largest = std::numeric_limits<int>::max();
        const Case cases[] = {
            { "limits", { 300, 200, 1600, 1000 }, { 300, 200, 1600, 1000 } },
            // Times any scale, the largest int is no size that a window can have.
            { "no maximum", { 875, 468, largest, largest }, { 875, 468, -1, -1 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            ResizableWindow window;
            window.setResizeLimits (c.limits.minimumWidth, c.limits.minimumHeight, c.limits.maximumWidth, c.limits.maximumHeight);
            const auto handle = show (window, { 100, 100, 500, 400 });
            ASSERT_NE (handle, 0u);

            // The framework tells the window manager each of these as a place and size alone.
            const juce::Rectangle<int> changes[] = { { 100, 100, 500, 400 }, { 160, 140, 500, 400 }, { 160, 140, 700, 450 }, { 90, 80, 320, 220 } };

            for (auto bounds : changes)
            {
                SCOPED_TRACE (bounds.toString());
                window.setBounds (bounds);
                makeRoundTrip();
                bounds = window.getBounds();

                const auto hints = manager.readSizeHints (handle);
                ASSERT_TRUE (hints.has_value());
                expectPlaceAndSize (*hints, bounds);

                ASSERT_EQ (hints->flags & (PMinSize | PMaxSize), PMinSize | PMaxSize) << "the window manager was told no limits";
                EXPECT_EQ (hints->min_width, toPhysical (c.expected.minimumWidth));
                EXPECT_EQ (hints->min_height, toPhysical (c.expected.minimumHeight));

                if (c.expected.maximumWidth > 0)
                {
                    EXPECT_EQ (hints->max_width, toPhysical (c.expected.maximumWidth));
                    EXPECT_EQ (hints->max_height, toPhysical (c.expected.maximumHeight));
                }
                else
                {
                    EXPECT_GE (hints->max_width, 16384) << "a maximum that limits";
                    EXPECT_GE (hints->max_height, 16384) << "a maximum that limits";
                }
            }
        }
    }

    TEST_F (SizeHintsTest, AWindowThatIsNotResizableIsHeldAtItsSizeInPhysicalPixels)
    {
        // As the framework's dialogs and alerts are: its own title bar, no resizing by the
        // window manager.
        juce::DocumentWindow window ("Dialog", juce::Colours::grey, juce::DocumentWindow::closeButton);

        const auto handle = show (window, { 120, 110, 402, 303 });
        ASSERT_NE (handle, 0u);

        for (const auto& bounds : { juce::Rectangle<int> (120, 110, 402, 303), juce::Rectangle<int> (120, 110, 600, 500) })
        {
            SCOPED_TRACE (bounds.toString());
            window.setBounds (bounds);
            makeRoundTrip();

            const auto hints = manager.readSizeHints (handle);
            ASSERT_TRUE (hints.has_value());
            expectPlaceAndSize (*hints, bounds);

            ASSERT_EQ (hints->flags & (PMinSize | PMaxSize), PMinSize | PMaxSize) << "the window manager was told no limits";
            EXPECT_EQ (hints->min_width, toPhysical (bounds.getWidth()));
            EXPECT_EQ (hints->max_width, toPhysical (bounds.getWidth()));
            EXPECT_EQ (hints->min_height, toPhysical (bounds.getHeight()));
            EXPECT_EQ (hints->max_height, toPhysical (bounds.getHeight()));
        }
    }

    TEST_F (SizeHintsTest, OnlyAChangeOfTheHintsIsWritten)
    {
        ResizableWindow window;
        window.setResizeLimits (300, 200, 1600, 1000);
        const auto handle = show (window, { 100, 100, 500, 400 });
        ASSERT_NE (handle, 0u);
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
        EXPECT_EQ (hints->min_width, toPhysical (320));
        EXPECT_EQ (hints->min_height, toPhysical (210));
    }
}
