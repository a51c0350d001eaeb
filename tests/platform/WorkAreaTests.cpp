#include "platform/WorkArea.h"

#include <gtest/gtest.h>

#include "support/WindowManagerStandIn.h"

#include <array>
#include <optional>
#include <string>

// The work area as a desktop publishes it on the root window of the test's own display, which
// no window manager shares: what the test writes there is all there is.
namespace
{
    struct WorkAreaCase
    {
        const char* name;
        std::optional<std::array<long, 4>> published; // x, y, width, height; none: no property
        juce::Rectangle<int> expected;                 // on the 1280 x 1024 screen
    };

    void PrintTo (const WorkAreaCase& testCase, std::ostream* os) { *os << testCase.name; }

    class WorkAreaTest : public ::testing::TestWithParam<WorkAreaCase>
    {
    protected:
        void SetUp() override { ASSERT_TRUE (manager.isOpen()); }

        void TearDown() override
        {
            if (manager.isOpen())
                manager.publishWorkArea (std::nullopt);
        }

        WindowManagerStandIn manager;
    };
}

TEST_P (WorkAreaTest, IsTheDesktopsAreaClippedToTheDisplayOrTheWholeDisplay)
{
    const auto& param = GetParam();

    manager.publishWorkArea (param.published);

    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (primary, nullptr);
    ASSERT_EQ (primary->totalArea.toString(), juce::Rectangle<int> (0, 0, 1280, 1024).toString()) << "the test's display is not the one it was written for";

    EXPECT_EQ (Platform::WorkArea::of (*primary).toString(), param.expected.toString());
}

INSTANTIATE_TEST_SUITE_P (
    Cases, WorkAreaTest,
    ::testing::Values (
        WorkAreaCase { "NonePublished", std::nullopt, { 0, 0, 1280, 1024 } },
        WorkAreaCase { "BelowAPanel", std::array<long, 4> { 0, 80, 1280, 944 }, { 0, 80, 1280, 944 } },
        WorkAreaCase { "LargerThanTheDisplay", std::array<long, 4> { 0, 0, 4000, 3000 }, { 0, 0, 1280, 1024 } },
        // Edges past the range of an int: clipped without overflow, and what is left counts.
        WorkAreaCase { "ReachingToTheEndOfTheCoordinates", std::array<long, 4> { 1000, 900, 2147483000, 2147483000 }, { 1000, 900, 280, 124 } },
        // Nothing of it on the display: it says nothing about the display.
        WorkAreaCase { "AtTheEndOfTheCoordinates", std::array<long, 4> { 2147483000, 0, 2000, 1000 }, { 0, 0, 1280, 1024 } },
        WorkAreaCase { "BesideTheDisplay", std::array<long, 4> { 1280, 0, 640, 1024 }, { 0, 0, 1280, 1024 } }),
    [] (const auto& info) { return std::string (info.param.name); });
