#include "app/TovraneApplication.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
    struct PlacementCase
    {
        const char* name;
        juce::Rectangle<int> bounds;
        juce::BorderSize<int> frame;
        juce::Rectangle<int> workArea;
        juce::Rectangle<int> expected;
    };

    std::ostream& operator<< (std::ostream& stream, const PlacementCase& c) { return stream << c.name; }

    class MainWindowPlacement : public ::testing::TestWithParam<PlacementCase>
    {
    };

    const juce::Point<int> minimumSize (875, 468);
    const juce::Rectangle<int> screen (0, 0, 1280, 1024);

    // A window manager's frame: a title bar of 20 pixels, borders of 1 at the sides, 4 below.
    const juce::BorderSize<int> frame (20, 1, 4, 1);

    TEST_P (MainWindowPlacement, KeepsTheWindowWithinTheWorkArea)
    {
        const auto& c = GetParam();
        const auto fitted = TovraneApplication::MainWindow::fitWithinWorkArea (c.bounds, c.frame, c.workArea, minimumSize);
        EXPECT_EQ (fitted.toString().toStdString(), c.expected.toString().toStdString());
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, MainWindowPlacement,
        ::testing::Values (
            PlacementCase { "InsideStaysWhereItIs", { 203, 232, 875, 584 }, {}, screen, { 203, 232, 875, 584 } },
            PlacementCase { "PastTheRightAndTheBottomMovesByJustEnough", { 203, 232, 1200, 924 }, {}, screen, { 80, 100, 1200, 924 } },
            PlacementCase { "PastTheBottomOnlyKeepsItsX", { 203, 232, 1000, 824 }, {}, screen, { 203, 200, 1000, 824 } },
            PlacementCase { "AboveAndLeftOfTheAreaMovesIn", { -50, -20, 875, 584 }, {}, screen, { 0, 0, 875, 584 } },
            PlacementCase { "LargerIsShrunkToTheArea", { 203, 232, 1280, 1048 }, {}, screen, { 0, 0, 1280, 1024 } },
            PlacementCase { "LargerInHeightOnlyKeepsItsWidthAndX", { 203, 232, 1000, 1181 }, {}, screen, { 203, 0, 1000, 1024 } },
            // Saved maximised on a 1600 x 1200 screen and reopened there, framed.
            PlacementCase { "TheFrameStaysInsideToo", { 363, 320, 1600, 1181 }, frame, { 0, 0, 1600, 1200 }, { 1, 20, 1598, 1176 } },
            PlacementCase { "AFramedWindowThatFitsMovesBelowTheTopEdge", { 100, 5, 875, 584 }, frame, screen, { 100, 20, 875, 584 } },
            PlacementCase { "APanelAtTheTopPushesItDown", { 203, 10, 875, 584 }, {}, { 0, 40, 1280, 984 }, { 203, 40, 875, 584 } },
            PlacementCase { "ASecondDisplaysAreaCounts", { 1500, 700, 875, 584 }, {}, { 1280, 0, 1920, 1080 }, { 1500, 496, 875, 584 } },
            // No smaller than the minimum: its top-left corner, title bar included, in reach.
            PlacementCase { "AnAreaBelowTheMinimumGetsTheMinimumAtItsCorner", { 100, 100, 1000, 600 }, frame, { 0, 0, 800, 400 }, { 1, 20, 875, 468 } },
            // Where the window's far edge would lie, left of the area's start, is below the
            // range of an int.
            PlacementCase { "AnAreaAtTheEndOfTheCoordinates", { 203, 232, 875, 584 }, {}, { -2147483000, 0, 100, 1000 }, { -2147483000, 232, 875, 584 } }),
        [] (const auto& info) { return std::string (info.param.name); });
}
