#include "support/DisplayConnection.h"

#include "platform/x11/X11Hooks.h"
#include "support/DesktopScale.h"
#include "support/PaintedWindow.h"
#include "support/Waiting.h"
#include "support/WindowManagerStandIn.h"

#include <gtest/gtest.h>

namespace
{
    using DisplayConnection::handleWhatHasArrived;
    using Waiting::dispatchUntil;

    bool isMenuOpen()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal->isShowing();
    }

    // A window with a title bar and a menu open over it, on a display without a window manager:
    // the notices are those the test sends, as a window manager would.
    class WindowManagerNoticesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::X11Hooks::install();
            ASSERT_TRUE (manager.isOpen());
            ASSERT_EQ (DesktopScale::getFrameworks(), DesktopScale::getStarted()) << "the desktop's scale did not reach the framework";

            window.setUsingNativeTitleBar (true);
            window.setBounds (100, 100, 500, 400);
            window.setVisible (true);

            // A menu closes itself while the program has no window with the keyboard focus.
            window.toFront (true);
            ASSERT_TRUE (dispatchUntil ([this] { return window.isShowing() && window.getPaints() > 0 && juce::Process::isForegroundProcess(); }))
                << "the window never took the keyboard focus";

            handle = (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();

            // What the server says of the window's showing would close a menu opened before it.
            ASSERT_TRUE (handleWhatHasArrived());
        }

        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            dispatchUntil ([] { return ! isMenuOpen(); });
        }

        PaintedWindow window { "Notices", juce::DocumentWindow::allButtons };
        WindowManagerStandIn manager;
        Window handle = 0;
    };

    TEST_F (WindowManagerNoticesTest, ANoticeThatTheWindowIsWhereItWasLeavesTheMenuOpenAndAMoveClosesIt)
    {
        struct Case
        {
            const char* name;
            juce::Point<int> placedAt; // before the menu opens, as the user may have put it
            int moveBy;                // by the window manager, as when its title bar is dragged
            bool staysOpen;
        };

        // At a desktop scale of 2 an odd pixel is no whole logical one: the framework's bounds,
        // turned back into pixels, never give it.
        const Case cases[] = {
            { "unmoved", { 200, 160 }, 0, true },
            { "unmoved, at an odd pixel", { 301, 203 }, 0, true },
            { "moved", { 200, 160 }, 40, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            manager.moveWindow (handle, c.placedAt.x, c.placedAt.y);
            ASSERT_TRUE (handleWhatHasArrived());

            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.addItem (2, "Two");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window));
            ASSERT_TRUE (dispatchUntil (isMenuOpen)) << "the menu never opened";
            ASSERT_TRUE (handleWhatHasArrived());

            auto area = manager.getArea (handle);
            ASSERT_EQ (area.x, c.placedAt.x);

            if (c.moveBy != 0)
            {
                area.x = (short) (area.x + c.moveBy);
                manager.moveWindow (handle, area.x, area.y);
            }

            manager.sendConfigureNotice (handle, area);

            ASSERT_TRUE (handleWhatHasArrived());
            EXPECT_EQ (isMenuOpen(), c.staysOpen);

            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (dispatchUntil ([] { return ! isMenuOpen(); }));
        }
    }
}
