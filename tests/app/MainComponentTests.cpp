/*
 * Checks MainComponent's size on construction, the panel that fills it, the attributes it persists
 * and how restore reads a stored size. A fresh component is 100 by 560, and its one child, the
 * rigging panel, follows every resize. Persisting writes version, width and height in that order,
 * plus one RiggingComponent child. Restoring takes each size attribute on its own, raises it to
 * 875 by 468 and holds it to the displays' total size. A value outside the int range leaves the
 * current size unchanged.
 */
#include "AppTestSupport.h"

#include "app/MainComponent.h"

#include <gtest/gtest.h>

using namespace AppTestSupport;

TEST (MainComponentTest, StartsAtItsConstructionSizeWithThePanelFillingIt)
{
    MainComponent component;
    EXPECT_EQ (component.getWidth(), 100);
    EXPECT_EQ (component.getHeight(), 560);
    // The panel is checked both right after construction and after setSize, so it must follow
    // resizes as well as start at full size.
    EXPECT_EQ (component.getRiggingCalcComponent().getBounds(), component.getLocalBounds());
    EXPECT_EQ (component.getRiggingCalcComponent().getParentComponent(), &component);

    component.setSize (900, 700);
    EXPECT_EQ (component.getRiggingCalcComponent().getBounds(), juce::Rectangle<int> (0, 0, 900, 700));
}

TEST (MainComponentTest, PersistsItsSizeAndThePanelAsItsOnlyChild)
{
    MainComponent component;
    component.setSize (1000, 650);

    juce::XmlElement element ("MainComponent");
    component.persistAll (&element);

    // The attributes are read by index, so their order is checked as well as their values.
    EXPECT_EQ (element.getAttributeName (0), "version");
    EXPECT_EQ (element.getIntAttribute ("version"), 1);
    EXPECT_EQ (element.getAttributeName (1), "width");
    EXPECT_EQ (element.getAttributeValue (1), "1000");
    EXPECT_EQ (element.getAttributeName (2), "height");
    EXPECT_EQ (element.getAttributeValue (2), "650");
    ASSERT_EQ (element.getNumChildElements(), 1);
    EXPECT_EQ (element.getFirstChildElement()->getTagName(), "RiggingComponent");
}

namespace
{
    struct SizeCase
    {
        const char* name;
        const char* attributes;
        int expectedWidth, expectedHeight;
    };

    class MainComponentRestoreTest : public ::testing::TestWithParam<SizeCase>
    {
    };
}

TEST_P (MainComponentRestoreTest, TakesTheStoredSizeRaisedToTheWindowsMinimum)
{
    // A known size that differs from every expected minimum, so the cases that keep a dimension
    // show the old 900 or 600 surviving.
    MainComponent component;
    component.setSize (900, 600);

    // The case's attribute text is pasted into the tag; "BothSizes", for example, parses as
    // <MainComponent width="1200" height="800"/>.
    const auto element = juce::parseXML (juce::String ("<MainComponent ") + GetParam().attributes + "/>");
    ASSERT_NE (element, nullptr);
    component.restore (element.get());

    // -1: the displays' total size (the test display's), but never below the minimum.
    const auto displays = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    // The "NoLargerThanTheDisplays" case gives -1 for both sizes: its width of 2147483647 is
    // expected to come out as jmax (875, the displays' width).
    const auto expectedWidth = GetParam().expectedWidth >= 0 ? GetParam().expectedWidth : juce::jmax (875, displays.getWidth());
    const auto expectedHeight = GetParam().expectedHeight >= 0 ? GetParam().expectedHeight : juce::jmax (468, displays.getHeight());
    EXPECT_EQ (component.getWidth(), expectedWidth);
    EXPECT_EQ (component.getHeight(), expectedHeight);
}

// Each case's name becomes the test name through the lambda, so names must stay unique and be made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P (
    Cases, MainComponentRestoreTest,
    ::testing::Values (
        SizeCase { "BothSizes", R"(width="1200" height="800")", 1200, 800 },
        SizeCase { "OnlyHeight", R"(height="700")", 900, 700 },
        SizeCase { "OnlyWidth", R"(width="1000")", 1000, 600 },
        SizeCase { "Neither", R"(version="1")", 900, 600 },
        SizeCase { "NamesAreExact", R"(Width="1200" HEIGHT="800")", 900, 600 },
        SizeCase { "TheMinimumItself", R"(width="875" height="468")", 875, 468 },
        SizeCase { "ZeroIsRaised", R"(width="0" height="0")", 875, 468 },
        SizeCase { "NegativeIsRaised", R"(width="-20" height="-1")", 875, 468 },
        SizeCase { "TextReadsAsZero", R"(width="wide" height="")", 875, 468 },
        SizeCase { "LeadingNumberIsRead", R"(width="880px" height="12x")", 880, 468 },
        SizeCase { "NoLargerThanTheDisplays", R"(width="2147483647" height="99999")", -1, -1 },
        SizeCase { "PastTheIntRangeKeepsTheSize", R"(width="4294968296" height="-4294966596")", 900, 600 }),
    [] (const auto& info) { return std::string (info.param.name); });
