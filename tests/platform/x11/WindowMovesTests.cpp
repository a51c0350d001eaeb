// A window with a title bar on a display without a window manager, so that what moves it is
// the program or the test's connection, as a window manager's would.
#include "HookedDisplayTest.h"

namespace
{
    using DisplayConnection::handleWhatHasArrived;
    using DisplayConnection::makeRoundTrip;

    using WindowMovesTest = TitledWindowTest;

    TEST_F (WindowMovesTest, ARepeatOfWhereTheFrameworkHasTheWindowLeavesItWhereItIs)
    {
        // Where the user may put a window: at a desktop scale of 2 an odd pixel is no whole
        // logical one, which the framework rounds to a neighbour.
        const juce::Point<int> places[] = { { 301, 203 }, { 400, 240 }, { 511, 321 } };

        for (const auto place : places)
        {
            SCOPED_TRACE (place.toString());
            manager.moveWindow (handle, place.x, place.y);
            ASSERT_TRUE (handleWhatHasArrived());
            ASSERT_EQ (manager.getArea (handle).x, place.x);

            // As the framework does when it paints the window after three seconds of painting
            // nothing: it asks X again for the window's bounds, from its logical ones.
            const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (window.getPeer()->getBounds());
            juce::XWindowSystem::getInstance()->setBounds (handle, physical, false);
            makeRoundTrip();

            const auto area = manager.getArea (handle);
            EXPECT_EQ (area.x, place.x) << "the window crept";
            EXPECT_EQ (area.y, place.y) << "the window crept";
        }
    }

    TEST_F (WindowMovesTest, AMoveOfTheFrameworksOwnPutsTheWindowWhereItAsked)
    {
        for (const auto& bounds : { juce::Rectangle<int> (150, 120, 500, 400), juce::Rectangle<int> (151, 121, 520, 410) })
        {
            SCOPED_TRACE (bounds.toString());
            window.setBounds (bounds);
            makeRoundTrip();

            const auto area = manager.getArea (handle);
            const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (bounds);
            EXPECT_EQ (juce::Rectangle<int> (area.x, area.y, area.width, area.height), physical);
        }
    }
}
