/*
 * Tests InPositionTable, a five-row results table fed by the real LineArrayController through
 * ResultsWithOverrides, which can force single figures to exact values. The tests read cell text
 * with getCellText and inspect painted snapshots. TestLookAndFeel draws blue text on white, so
 * that findInk and isInkOf can tell grey, blue and coloured text apart. The checks cover the
 * header and its proportional column widths, loads rounded up and design factors rounded down, the
 * greying of rows, the colour bands of the merged net design factor cell, and a selected row
 * painting like any other.
 */
#include "TableTestSupport.h"

#include "app/InPositionTable.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace TableTestSupport;

namespace
{
    // The design factor that the tests expect to be shown as "inf".
    constexpr float infinity = std::numeric_limits<float>::infinity();

    /** The real controller's results, with chosen figures in place of some of them, for values
        that no real array gives exactly.
    */
    class ResultsWithOverrides : public IInPositionTableController
    {
    public:
        // Each optional, when set, replaces the matching real figure, and reset brings the real
        // one back. The controller is shared with the fixture, so setType and setNumberOfModules
        // on it show through here.
        explicit ResultsWithOverrides (std::shared_ptr<ILineArrayController> realController)
            : real (std::move (realController))
        {
        }

        // An override applies to every element; the element is passed only to the real controller.
        float getTotalWeight (int element) const override { return totalWeight.value_or (real->getTotalWeight (element)); }
        float getMaxRearLinkStress() const override { return real->getMaxRearLinkStress(); }
        float getMaxRearLinkStressLimit() const override { return real->getMaxRearLinkStressLimit(); }
        float getMaxRearLinkStressDesignFactor() const override { return rearDesignFactor.value_or (real->getMaxRearLinkStressDesignFactor()); }
        float getMaxFrontLinkStress() const override { return real->getMaxFrontLinkStress(); }
        float getMaxFrontLinkStressLimit() const override { return real->getMaxFrontLinkStressLimit(); }
        float getMaxFrontLinkStressDesignFactor() const override { return real->getMaxFrontLinkStressDesignFactor(); }
        float getFlybarForce() const override { return real->getFlybarForce(); }
        float getPullupForce() const override { return pullupForce.value_or (real->getPullupForce()); }
        float getNetDesignFactor() const override { return netDesignFactor.value_or (real->getNetDesignFactor()); }

        // Public, so tests set and reset them directly; all are empty at first.
        std::optional<float> totalWeight, rearDesignFactor, pullupForce, netDesignFactor;

    private:
        std::shared_ptr<ILineArrayController> real;
    };

    constexpr int totalWeightRow = InPositionTable::totalWeightRow;
    constexpr int rearLinkRow = InPositionTable::rearLinkRow;
    constexpr int frontLinkRow = InPositionTable::frontLinkRow;
    constexpr int flybarMotorRow = InPositionTable::flybarMotorRow;
    constexpr int pullupMotorRow = InPositionTable::pullupMotorRow;

    /** Table text in pure blue on white, so that grey text is told apart by its hue. */
    class TestLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        TestLookAndFeel()
        {
            // The white background is the colour that findInk looks past to find the text.
            setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
            setColour (juce::ListBox::textColourId, juce::Colours::blue);
        }
    };

    class InPositionTableTest : public ::testing::Test
    {
    protected:
        InPositionTableTest()
        {
            table.setLookAndFeel (&lookAndFeel);
            table.setVisible (true);
            // A visible component with bounds is needed for the snapshot to paint and for the
            // columns to get widths; 450 is the panel's width.
            table.setBounds (0, 0, 450, 145);
        }

        ~InPositionTableTest() override
        {
            // The table is cleared of the look and feel while both still exist; the members are
            // destroyed only after this body runs.
            table.setLookAndFeel (nullptr);
        }

        juce::String text (int row, InPositionTable::ColumnIds column) const
        {
            return table.getCellText (row, column);
        }

        juce::Rectangle<int> cell (int row, int columnId) const
        {
            // getCellPosition takes the column id before the row, the other way round from this
            // helper; true gives coordinates relative to the table.
            return table.getCellPosition (columnId, row, true);
        }

        juce::Image paint()
        {
            return table.createComponentSnapshot (table.getLocalBounds());
        }

        // The colour of the text in one of columns 1 to 4.
        void expectTextColour (const juce::Image& image, int row, int columnId, juce::Colour expected)
        {
            // The ink is the text colour found in the cell against the white background.
            const auto ink = findInk (image, cell (row, columnId), juce::Colours::white);
            EXPECT_TRUE (isInkOf (ink, juce::Colours::white, expected))
                << "row " << row << ", column " << columnId << ": " << ink.toDisplayString (false);
        }

        TestLookAndFeel lookAndFeel;
        // These three members are initialised in their declared order, so each one is built from
        // the member before it.
        std::shared_ptr<ILineArrayController> controller { std::make_shared<LineArrayController> (std::make_shared<LineArray>()) };
        std::shared_ptr<ResultsWithOverrides> results { std::make_shared<ResultsWithOverrides> (controller) };
        InPositionTable table { results };
    };
}

TEST_F (InPositionTableTest, HasFiveFixedRowsUnderItsFiveColumns)
{
    auto& header = table.getHeader();
    const char* titles[] = { "In Position:", "lbs", "Limit", "Design Factor", "Net Design Factor" };
    ASSERT_EQ (header.getNumColumns (true), 5);

    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ (header.getColumnName (id), titles[id - 1]);

    // A sort column of 0 means no column sorts the table.
    EXPECT_EQ (header.getSortColumnId(), 0);
    EXPECT_EQ (table.getNumRows(), 5);

    const char* labels[] = { "Total Weight", "Max Rear Link Stress", "Max Front Link Stress", "Flybar Motor", "Pullup Motor" };

    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ (text (row, InPositionTable::labelColumnId), labels[row]);
        // The fifth column has no text in any row; its figure is painted as one merged cell, as
        // the colour test checks.
        EXPECT_EQ (text (row, InPositionTable::netDesignFactorColumnId), juce::String());
    }
}

TEST_F (InPositionTableTest, SharesItsWidthInTheColumnsProportionsSoThatNoRowLabelIsCut)
{
    auto& header = table.getHeader();
    // The shares add up to 240. At a visible width W, column 1 must be about W * 90 / 240 = 0.375
    // W, within 1 pixel for rounding.
    const int shares[] = { 90, 30, 30, 30, 60 };

    // The panel's width at every window size, and a wider table.
    for (const auto width : { 450, 900 })
    {
        SCOPED_TRACE (width);
        table.setBounds (0, 0, width, 145);
        const auto available = (float) table.getVisibleContentWidth();

        for (int id = 1; id <= 5; ++id)
            EXPECT_NEAR ((float) header.getColumnWidth (id), available * (float) shares[id - 1] / 240.0f, 1.0f) << "column " << id;
    }

    // Each label whole in the table's font, inside the 2 pixels the cell leaves each side.
    table.setBounds (0, 0, 450, 145);
    // A 14-pixel plain font, with 4 pixels taken off the width for the 2 pixels left on each side.
    const juce::Font labelFont (14.0f, juce::Font::plain);

    for (int row = 0; row < 5; ++row)
        EXPECT_LE (labelFont.getStringWidthFloat (text (row, InPositionTable::labelColumnId)),
                   (float) (header.getColumnWidth (InPositionTable::labelColumnId) - 4))
            << text (row, InPositionTable::labelColumnId);

    // Each header title whole and inside its column, as the header lays it out: every character
    // of it, no ellipsis in place of some.
    for (int id = 1; id <= 5; ++id)
    {
        const auto title = header.getColumnName (id);
        const auto width = header.getColumnWidth (id);
        // Characters replaced by an ellipsis would be missing from shown. Spaces are left out on
        // both sides of the comparison, because whitespace glyphs are skipped here.
        const auto glyphs = ResultsHeaderLookAndFeel::layOutTitle (title, width, header.getHeight());
        juce::String shown;

        for (const auto& glyph : glyphs)
        {
            if (! glyph.isWhitespace())
                shown << juce::String::charToString (glyph.getCharacter());

            EXPECT_GE (glyph.getLeft(), 0.0f) << title;
            EXPECT_LE (glyph.getRight(), (float) width) << title;
        }

        EXPECT_EQ (shown, title.removeCharacters (" ")) << "column " << id;
    }
}

TEST_F (InPositionTableTest, ShowsLoadsRoundedUpAndDesignFactorsRoundedDown)
{
    // The whole number at or above the value, as text.
    const auto ceiling = [] (float value) { return juce::String ((int) std::ceil (value)); };

    EXPECT_EQ (text (totalWeightRow, InPositionTable::valueColumnId), ceiling (controller->getTotalWeight (0)));
    EXPECT_EQ (text (rearLinkRow, InPositionTable::valueColumnId), ceiling (controller->getMaxRearLinkStress()));
    EXPECT_EQ (text (frontLinkRow, InPositionTable::valueColumnId), ceiling (controller->getMaxFrontLinkStress()));
    EXPECT_EQ (text (flybarMotorRow, InPositionTable::valueColumnId), ceiling (controller->getFlybarForce()));
    // The default array gives no pullup force.
    EXPECT_EQ (text (pullupMotorRow, InPositionTable::valueColumnId), "0");
    EXPECT_EQ (text (rearLinkRow, InPositionTable::limitColumnId), "18000");
    EXPECT_EQ (text (frontLinkRow, InPositionTable::limitColumnId), "18000");
    // Rows without a limit or a design factor leave those cells empty.
    EXPECT_EQ (text (totalWeightRow, InPositionTable::limitColumnId), juce::String());
    EXPECT_EQ (text (flybarMotorRow, InPositionTable::designFactorColumnId), juce::String());

    // One decimal, rounded down.
    EXPECT_EQ (text (frontLinkRow, InPositionTable::designFactorColumnId),
               juce::String (std::floor (controller->getMaxFrontLinkStressDesignFactor() * 10.0f) / 10.0f, 1));

    results->totalWeight = 54.2f;
    // 54.2 becomes 55: loads are rounded up, not to the nearest.
    EXPECT_EQ (text (totalWeightRow, InPositionTable::valueColumnId), "55");

    struct Case
    {
        float factor;
        const char* shown;
    };

    // A safety figure never reads above its value.
    const Case cases[] = {
        { 2.25f, "2.2" },
        { 9.0f, "9.0" },
        { 4.96f, "4.9" },
        { 6.96f, "6.9" },
        { 9.96f, "9.9" },
        { 0.7f, "0.7" },
        { 10.0f, "10.0" },
        { 18.75f, "18.7" },
        { infinity, "inf" },
    };

    for (const auto& c : cases)
    {
        results->rearDesignFactor = c.factor;
        EXPECT_EQ (text (rearLinkRow, InPositionTable::designFactorColumnId), c.shown) << c.factor;
        // The static formatter must give the same text as the cell.
        EXPECT_EQ (InPositionTable::formatDesignFactor (c.factor), c.shown) << c.factor;
    }
}

TEST_F (InPositionTableTest, GreysRowsWithoutLoadAndThePullupRow)
{
    struct Case
    {
        const char* name;
        LineArrayType type;
        int modules;
        bool linksGrey, flybarGrey;
    };

    // A pullup row is grey in every case. A ground stack greys the flybar row, and a hanging array
    // without modules greys both link rows.
    const Case cases[] = {
        { "hanging array", LineArrayType::singlePickPoint, 8, false, false },
        { "ground stack", LineArrayType::groundStack, 8, false, true },
        { "hanging array without modules", LineArrayType::frontBack, 0, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (controller->setType (c.type));
        ASSERT_TRUE (controller->setNumberOfModules (c.modules));
        // Forced to a non-zero value, to show the pullup row is grey even with a force.
        results->pullupForce = 25.0f; // grey whatever its value

        // In row order: total weight, rear link, front link, flybar motor, pullup motor.
        const bool greyRows[] = { false, c.linksGrey, c.linksGrey, c.flybarGrey, true };
        const auto image = paint();

        for (int row = 0; row < 5; ++row)
        {
            EXPECT_EQ (table.isRowGrey (row), greyRows[row]) << row;

            // The grey takes in the label and every figure of the row.
            for (int column = 1; column <= 4; ++column)
                if (text (row, (InPositionTable::ColumnIds) column).isNotEmpty())
                    expectTextColour (image, row, column, greyRows[row] ? juce::Colours::grey : juce::Colours::blue);
        }

        // The flybar carries the whole hanging rig; a ground stack has no flybar force.
        EXPECT_EQ (text (flybarMotorRow, InPositionTable::valueColumnId),
                   c.flybarGrey ? juce::String ("0") : text (totalWeightRow, InPositionTable::valueColumnId));
    }
}

TEST_F (InPositionTableTest, ArrayWithoutModulesHasInfiniteDesignFactors)
{
    ASSERT_TRUE (controller->setNumberOfModules (0));

    // With no modules there is no stress; against the 18000 limit both link factors read "inf".
    EXPECT_EQ (text (rearLinkRow, InPositionTable::valueColumnId), "0");
    EXPECT_EQ (text (rearLinkRow, InPositionTable::limitColumnId), "18000");
    EXPECT_EQ (text (rearLinkRow, InPositionTable::designFactorColumnId), "inf");
    EXPECT_EQ (text (frontLinkRow, InPositionTable::designFactorColumnId), "inf");
    EXPECT_EQ (InPositionTable::formatDesignFactor (controller->getNetDesignFactor()), "inf");
}

TEST_F (InPositionTableTest, ColoursTheMergedNetDesignFactorCellByItsSafetyMargin)
{
    struct Case
    {
        std::optional<float> factor; // none: the real array without modules
        juce::Colour background, text;
    };

    // The net design factor bands: below 7 is red with white text, 7 up to below 10 is yellow with
    // black, and 10 or more, infinity included, is white with green. 0 is grey with black. 6.96 is
    // still red, though its text reads "6.9". The case without a value uses the real array without
    // modules, whose net factor reads "inf"; the modules stay at 0 for the last case, which forces
    // 0.
    const Case cases[] = {
        { 6.99f, juce::Colours::red, juce::Colours::white },
        { 6.96f, juce::Colours::red, juce::Colours::white },
        { 7.0f, juce::Colours::yellow, juce::Colours::black },
        { 9.99f, juce::Colours::yellow, juce::Colours::black },
        { 10.0f, juce::Colours::white, juce::Colours::green },
        { infinity, juce::Colours::white, juce::Colours::green },
        { std::nullopt, juce::Colours::white, juce::Colours::green },
        { 0.0f, juce::Colours::grey, juce::Colours::black },
    };

    for (const auto& c : cases)
    {
        if (c.factor.has_value())
        {
            results->netDesignFactor = c.factor;
        }
        else
        {
            results->netDesignFactor.reset();
            ASSERT_TRUE (controller->setNumberOfModules (0));
        }

        SCOPED_TRACE (table.getCellText (rearLinkRow, InPositionTable::designFactorColumnId) + " / net "
                      + InPositionTable::formatDesignFactor (results->getNetDesignFactor()));
        const auto image = paint();
        // The merged cell spans the rear and front link rows of the fifth column.
        const auto upper = cell (rearLinkRow, InPositionTable::netDesignFactorColumnId);
        const auto lower = cell (frontLinkRow, InPositionTable::netDesignFactorColumnId);

        // Both halves are filled edge to edge; the text straddles their boundary.
        for (auto corner : { upper.getTopLeft(), upper.getTopRight() - juce::Point<int> (1, 0),
                             lower.getBottomLeft() - juce::Point<int> (0, 1), lower.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y), c.background) << corner.toString();

        for (auto half : { upper, lower })
        {
            const auto ink = findInk (image, half, c.background);
            EXPECT_TRUE (isInkOf (ink, c.background, c.text)) << half.toString() << ": " << ink.toDisplayString (false);
        }

        // The other rows of the column show the row background.
        const auto other = cell (totalWeightRow, InPositionTable::netDesignFactorColumnId);
        // The total weight row of the same column keeps the plain white row background.
        EXPECT_EQ (findInk (image, other, juce::Colours::white), juce::Colours::white);
    }
}

TEST_F (InPositionTableTest, SelectedRowLooksLikeAnyOther)
{
    const auto before = paint();
    table.selectRow (1);
    ASSERT_TRUE (table.isRowSelected (1));
    const auto after = paint();

    // ASSERT stops at the first differing pixel instead of reporting every one.
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << x << ", " << y;
}
