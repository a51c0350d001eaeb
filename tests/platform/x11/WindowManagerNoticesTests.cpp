// A window with a title bar and a menu open over it, on a display without a window manager:
// the notices are those the test sends, as a window manager would.
#include "HookedDisplayTest.h"

namespace
{
    using DisplayConnection::handleWhatHasArrived;
    using Waiting::dispatchUntil;

    bool isMenuOpen()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal->isShowing();
    }

    class WindowManagerNoticesTest : public TitledWindowTest
    {
    protected:
        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            dispatchUntil ([] { return ! isMenuOpen(); });
        }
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
