#include "platform/UnmovedWindowNotices.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include "support/DisplayConnection.h"

#include "WindowManagerStandIn.h"


namespace
{
    using Waiting::dispatchUntil;

    using DisplayConnection::handleWhatHasArrived;

    bool isMenuOpen()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal->isShowing();
    }

    // A window with a title bar and a menu open over it, on a display without a window manager:
    // the notices are those the test sends, as a window manager would.
    class UnmovedWindowNoticesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::UnmovedWindowNotices::install();
            ASSERT_TRUE (manager.isOpen());

            window.setUsingNativeTitleBar (true);
            window.setBounds (100, 100, 500, 400);
            window.setVisible (true);

            // A menu closes itself while the program has no window with the keyboard focus.
            window.toFront (true);
            ASSERT_TRUE (dispatchUntil ([this] { return window.isShowing() && juce::Process::isForegroundProcess(); }))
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

        juce::DocumentWindow window { "Notices", juce::Colours::grey, juce::DocumentWindow::allButtons };
        WindowManagerStandIn manager;
        Window handle = 0;
    };

    TEST_F (UnmovedWindowNoticesTest, ANoticeThatTheWindowIsWhereItWasLeavesTheMenuOpenAndAMoveClosesIt)
    {
        struct Case
        {
            const char* name;
            short moveBy;
            bool staysOpen;
        };

        const Case cases[] = {
            { "unmoved", 0, true },
            { "moved, as by its title bar", 40, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);

            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.addItem (2, "Two");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window));
            ASSERT_TRUE (dispatchUntil (isMenuOpen)) << "the menu never opened";
            ASSERT_TRUE (handleWhatHasArrived());

            auto area = manager.getArea (handle);
            ASSERT_GT (area.width, 0);
            area.x = (short) (area.x + c.moveBy);
            manager.sendConfigureNotice (handle, area);

            ASSERT_TRUE (handleWhatHasArrived());
            EXPECT_EQ (isMenuOpen(), c.staysOpen);

            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (dispatchUntil ([] { return ! isMenuOpen(); }));
        }
    }
}
