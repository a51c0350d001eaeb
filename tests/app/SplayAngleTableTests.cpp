/*
 * Tests SplayAngleTable as the rigging panel uses it: bound to a LineArrayController over a fresh
 * LineArray, refreshed by a listener on each model notification, and driven through its cell
 * components as a user would drive them. Most tests use the fixture, which builds controller,
 * table and listener in that order and fetches cells by column id and row, where row r always
 * stands for module r + 1. The checks then read both sides: what the controller holds after an
 * edit, and what the cells, their text boxes and the table's painted texts show. The tests cover
 * the header, the splay drop-downs, the two kinds of aiming cell, typed-text parsing, column
 * widths beside the scrollbar, and the look of a selected row.
 */
#include "TableTestSupport.h"

#include "app/AimingAngleFrontBackTableCellComponent.h"
#include "app/AimingAngleSinglePPTableCellComponent.h"
#include "app/SplayAngleTable.h"
#include "app/TableCellComboBoxComponent.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace TableTestSupport;

namespace
{
    /** Does to the table what the rigging panel does on every notification of the model. */
    class PanelStandIn : public ILineArray::Listener
    {
    public:
        // Holds a reference only, so the table must outlive this listener; the fixture declares
        // the table first, so it is destroyed last.
        explicit PanelStandIn (SplayAngleTable& tableToRefresh) : table (tableToRefresh) {}

        // numRows is set before updateContent() because the table takes its row count from it;
        // updateContent() then creates or deletes cells for rows that appear or disappear, which
        // CellsFollowTheModuleCount checks.
        void numberOfModulesChanged (int count) override
        {
            table.numRows = count;
            table.updateContent();
        }

        // Every notification other than a new module count refreshes the same way, whatever
        // changed.
        void splayAngleChanged() override { refresh(); }
        void aimingAngleChanged() override { refresh(); }
        void lineArrayTypeChanged() override { refresh(); }

    private:
        // updateContent() refreshes the cell components, and repaint() covers the texts that are
        // painted rather than held by a component, such as the aiming angles of modules 2 and up.
        void refresh()
        {
            table.updateContent();
            table.repaint();
        }

        SplayAngleTable& table;
    };

    // The drop-down's items in order; the item id is the index plus one, so "16" at index 8 has id
    // 9.
    const juce::StringArray validSplayAngleTexts { "0", "2", "4", "6", "8", "10", "12", "14", "16", "20" };

    class SplayAngleTableTest : public ::testing::Test
    {
    protected:
        // The table is made visible and given bounds before updateContent() so that its cell
        // components are created at once; the default LineArray gives 8 rows here, as
        // ShowsOneRowPerModuleWithItsCells asserts.
        SplayAngleTableTest()
        {
            table.setVisible (true);
            table.setBounds (0, 0, 450, 600);
            controller->addLineArrayChangedListener (&panel);
            table.numRows = controller->getNumberOfModules();
            table.updateContent();

            // Let the header's pending layout refresh the cells now, not in the middle of an edit.
            dispatchPending();
        }

        // The destructor body runs before any member is destroyed, so the panel is removed while
        // it and the table still exist, and no later notification reaches them.
        ~SplayAngleTableTest() override
        {
            controller->removeLineArrayChangedListener (&panel);
        }

        // Null for row 0, since module 1 has no splay drop-down, and for any row that has no cell
        // or whose cell is not a combo box.
        TableCellComboBoxComponent* splayCell (int row) const
        {
            return dynamic_cast<TableCellComboBoxComponent*> (table.getCellComponent (SplayAngleTable::splayAngleColumnId, row));
        }

        // Always row 0: only module 1's aiming angle has an editor. Both aiming cell types are
        // read through juce::Slider, so one helper serves single pick point and front-back alike.
        juce::Slider* aimingCell() const
        {
            return dynamic_cast<juce::Slider*> (table.getCellComponent (SplayAngleTable::aimingAngleColumnId, 0));
        }

        // The placeholder text turns a missing text box into a failed comparison with a readable
        // value instead of a null dereference.
        static juce::String shownText (juce::Component& cell)
        {
            auto* textBox = findChild<juce::Label> (cell);
            return textBox != nullptr ? textBox->getText() : juce::String ("<no text box>");
        }

        // Commits a typed text as the cell's editor does when the user presses return.
        void typeIntoSplayCell (int row, const juce::String& text)
        {
            // A failed ASSERT_NE here returns from this helper only; the test itself goes on, and
            // its next checks then fail on their own.
            auto* cell = splayCell (row);
            ASSERT_NE (cell, nullptr);
            // Setting the label's text with a notification is how the combo box learns of a
            // committed edit; dispatchPending() then lets the queued updates reach the model
            // before the test reads it.
            findChild<juce::Label> (*cell)->setText (text, juce::sendNotification);
            dispatchPending();
        }

        void typeIntoAimingCell (const juce::String& text)
        {
            // No dispatchPending() follows, so the tests read the model and the text box straight
            // after the text is set.
            auto* cell = aimingCell();
            ASSERT_NE (cell, nullptr);
            findChild<juce::Label> (*cell)->setText (text, juce::sendNotification);
        }

        // What the increment button does.
        void stepAimingCell()
        {
            auto* cell = aimingCell();
            // One interval up with a synchronous notification, so the model has changed when this
            // returns: one hole on the single pick point cell, one interval of angle on the
            // front-back cell.
            cell->setValue (cell->getValue() + cell->getInterval(), juce::sendNotificationSync);
        }

        int currentHole() const
        {
            // The hole index that module 1's current aiming angle corresponds to; the tests treat
            // it as 0 to 31.
            return controller->getFlybarPickPoint (controller->getAimingAngle (1));
        }

        // Member order matters: the table is built from the controller and the panel from the
        // table, and destruction runs the other way.
        std::shared_ptr<ILineArrayController> controller { std::make_shared<LineArrayController> (std::make_shared<LineArray>()) };
        SplayAngleTable table { controller };
        PanelStandIn panel { table };
    };
}

// Without the fixture no listener is added and numRows is never set, so the table has its header
// but no rows and no cells.
TEST (SplayAngleTableConstruction, StartsWithItsHeaderAndNoRows)
{
    auto controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
    SplayAngleTable table (controller);
    table.setVisible (true);
    table.setBounds (0, 0, 450, 300);
    table.updateContent();

    auto& header = table.getHeader();
    ASSERT_EQ (header.getNumColumns (true), 3);
    EXPECT_EQ (header.getColumnName (1), "Module Number");
    EXPECT_EQ (header.getColumnName (2), "Splay Angle");
    EXPECT_EQ (header.getColumnName (3), "Aiming Angle");
    EXPECT_EQ (header.getSortColumnId(), 1);
    EXPECT_TRUE (header.isSortedForwards());
    EXPECT_TRUE (header.isStretchToFitActive());
    // A one-pixel tolerance allows for rounding when the stretched columns divide the width.
    EXPECT_NEAR (header.getColumnWidth (1), header.getColumnWidth (3), 1) << "the columns share the width equally";

    EXPECT_EQ (table.getNumRows(), 0);
    EXPECT_EQ (table.getCellComponent (SplayAngleTable::aimingAngleColumnId, 0), nullptr);
    EXPECT_EQ (table.getCellComponent (SplayAngleTable::splayAngleColumnId, 1), nullptr);
}

TEST_F (SplayAngleTableTest, ShowsOneRowPerModuleWithItsCells)
{
    // The default LineArray has 8 modules, so rows 0 to 7.
    ASSERT_EQ (table.getNumRows(), 8);

    // Module 1: no splay drop-down, and the hole stepper of the single pick point.
    EXPECT_EQ (splayCell (0), nullptr);
    auto* aiming = dynamic_cast<AimingAngleSinglePPTableCellComponent*> (aimingCell());
    ASSERT_NE (aiming, nullptr);
    EXPECT_EQ (aiming->getCell().getRow(), 0);
    EXPECT_EQ (aiming->getCell().getColumn(), SplayAngleTable::aimingAngleColumnId);

    for (int row = 1; row < 8; ++row)
    {
        SCOPED_TRACE (row);
        auto* cell = splayCell (row);
        ASSERT_NE (cell, nullptr);
        EXPECT_EQ (cell->getCell().getRow(), row);
        EXPECT_EQ (cell->getCell().getColumn(), SplayAngleTable::splayAngleColumnId);
        EXPECT_TRUE (cell->isTextEditable());

        // Every splay cell offers the same ten angles, in the order of validSplayAngleTexts.
        ASSERT_EQ (cell->getNumItems(), validSplayAngleTexts.size());

        for (int i = 0; i < cell->getNumItems(); ++i)
        {
            EXPECT_EQ (cell->getItemText (i), validSplayAngleTexts[i]);
            EXPECT_EQ (cell->getItemId (i), i + 1) << "ids count the items, they are not the angles";
        }

        const auto angle = juce::String (controller->getSplayAngle (row + 1));
        EXPECT_EQ (cell->getText(), angle);
        // The selected id follows the item ids: an angle of 4 is index 2, so id 3.
        EXPECT_EQ (cell->getSelectedId(), validSplayAngleTexts.indexOf (angle) + 1);

        // The other modules' aiming angles are painted, not edited.
        EXPECT_EQ (dynamic_cast<juce::Slider*> (table.getCellComponent (SplayAngleTable::aimingAngleColumnId, row)), nullptr);
        // Painted aiming angles use one decimal, as juce::String (float, 1) gives them.
        EXPECT_EQ (table.getText (SplayAngleTable::aimingAngleColumnId, row), juce::String (controller->getAimingAngle (row + 1), 1));
    }
}

TEST_F (SplayAngleTableTest, ChoosingAnItemSetsTheSplayAngle)
{
    auto* cell = splayCell (4);
    ASSERT_NE (cell, nullptr);

    // The notification is asynchronous, so dispatchUntil() must pump messages until the model
    // shows 16 for module 5 (row 4).
    cell->setSelectedId (validSplayAngleTexts.indexOf ("16") + 1, juce::sendNotificationAsync);
    ASSERT_TRUE (dispatchUntil ([&] { return controller->getSplayAngle (5) == 16; }));

    EXPECT_EQ (splayCell (4)->getText(), "16");
    // A new splay angle changes that module's aiming angle too, so the painted text is checked
    // against the model afresh.
    EXPECT_EQ (table.getText (SplayAngleTable::aimingAngleColumnId, 4), juce::String (controller->getAimingAngle (5), 1));
}

TEST_F (SplayAngleTableTest, ReadsTypedSplayTextAsLeadingIntegerAndShowsTheModelsAngle)
{
    struct Case
    {
        int startAngle;
        const char* typed;
        int expectedAngle;
    };

    // Each case starts from startAngle; expectedAngle is the leading integer of the text when it
    // is one of the valid angles, and startAngle otherwise.
    const Case cases[] = {
        { 4, "18", 4 },                 // not a valid angle: refused
        { 4, "-2", 4 },
        { 4, "", 0 },                   // no leading digits read as 0, which is valid
        { 4, "abc", 0 },
        { 4, "12abc", 12 },             // reading stops at the first non-digit
        { 4, "  8", 8 },
        { 4, "+6", 6 },
        { 4, "4294967302", 4 },         // too large: not wrapped round to 6
        { 12, "12.5", 12 },             // the model's current angle: accepted without a change
        { 12, "12abc", 12 },
        { 12, " 12", 12 },
    };

    const int row = 2;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("typed \"") + c.typed + "\" on " + juce::String (c.startAngle));
        // Resetting the angle first keeps the cases independent; the start angle must itself be
        // accepted.
        ASSERT_TRUE (controller->setSplayAngle (row + 1, c.startAngle));

        typeIntoSplayCell (row, c.typed);

        EXPECT_EQ (controller->getSplayAngle (row + 1), c.expectedAngle);
        // The cell is fetched again after the edit rather than kept from before, so the checks
        // read whatever cell the table holds now.
        auto* cell = splayCell (row);
        ASSERT_NE (cell, nullptr);
        EXPECT_EQ (cell->getText(), juce::String (c.expectedAngle));
        EXPECT_EQ (cell->getSelectedId(), validSplayAngleTexts.indexOf (juce::String (c.expectedAngle)) + 1);
    }
}

// Row 2 is module 3; the column ids passed are the module number column, the aiming column, and 7,
// which the three-column header does not have.
TEST_F (SplayAngleTableTest, IgnoresTextForCellsThatAreNotEditable)
{
    const auto before = controller->getAimingAngle (1);
    const auto splay = controller->getSplayAngle (3);

    table.setText (SplayAngleTable::moduleNumberColumnId, 2, "4");
    table.setText (SplayAngleTable::aimingAngleColumnId, 2, "1.0");
    table.setText (7, 2, "4");

    EXPECT_EQ (controller->getAimingAngle (1), before);
    EXPECT_EQ (controller->getSplayAngle (3), splay);

    // A refused angle of a module that has no row on screen changes nothing either.
    table.setText (SplayAngleTable::splayAngleColumnId, 40, "4");
    // With 8 modules, module 41 reads 0.
    EXPECT_EQ (controller->getSplayAngle (41), 0);
}

// The steps run in order from the default type, single pick point: only the switches into and out
// of it build a new cell, while front-back and ground stack share one cell type and keep it.
TEST_F (SplayAngleTableTest, ReplacesTheAimingCellOnlyBetweenSinglePickPointAndTheOtherTypes)
{
    struct Step
    {
        LineArrayType type;
        bool replaced;
        bool singlePickPoint;
    };

    const Step steps[] = {
        { LineArrayType::frontBack, true, false },
        { LineArrayType::groundStack, false, false },
        { LineArrayType::frontBack, false, false },
        { LineArrayType::singlePickPoint, true, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE ((int) step.type);
        // A SafePointer turns null when its component is deleted, which tells a replaced cell from
        // a reused one.
        juce::Component::SafePointer<juce::Component> previous (aimingCell());
        ASSERT_NE (previous, nullptr);

        ASSERT_TRUE (controller->setType (step.type));
        auto* cell = aimingCell();
        ASSERT_NE (cell, nullptr);

        EXPECT_EQ (previous == nullptr, step.replaced) << "a replaced cell is deleted, a reused one kept";
        EXPECT_EQ (cell != previous.getComponent(), step.replaced);
        EXPECT_EQ (dynamic_cast<AimingAngleSinglePPTableCellComponent*> (cell) != nullptr, step.singlePickPoint);
        EXPECT_EQ (dynamic_cast<AimingAngleFrontBackTableCellComponent*> (cell) != nullptr, ! step.singlePickPoint);

        if (! step.singlePickPoint)
        {
            // The range is narrowed inward to whole tenths: a minimum of -5.83 gives ceil (-58.3)
            // / 10 = -5.8, and a maximum of 5.87 gives floor (58.7) / 10 = 5.8.
            const auto expectedMinimum = std::ceil (controller->getMinimumAimingAngle() * 10.0f) / 10.0f;
            const auto expectedMaximum = std::floor (controller->getMaximumAimingAngle() * 10.0f) / 10.0f;
            EXPECT_DOUBLE_EQ (cell->getMinimum(), (double) expectedMinimum);
            EXPECT_DOUBLE_EQ (cell->getMaximum(), (double) expectedMaximum);

            if (step.type == LineArrayType::groundStack)
            {
                EXPECT_FLOAT_EQ ((float) cell->getMinimum(), -5.8f);
                EXPECT_FLOAT_EQ ((float) cell->getMaximum(), 5.8f);
            }
        }
    }
}

// The stepper's value is a hole index, 0 to 31 in steps of 1, while its text shows that hole's
// initial aiming angle to one decimal.
TEST_F (SplayAngleTableTest, SinglePickPointCellStepsThroughTheHolesShowingTheirAngles)
{
    auto* cell = dynamic_cast<AimingAngleSinglePPTableCellComponent*> (aimingCell());
    ASSERT_NE (cell, nullptr);

    EXPECT_EQ (cell->getMinimum(), 0.0);
    EXPECT_EQ (cell->getMaximum(), 31.0);
    EXPECT_EQ (cell->getInterval(), 1.0);
    EXPECT_EQ ((int) cell->getValue(), currentHole());

    for (int hole = 0; hole < 32; ++hole)
        EXPECT_EQ (cell->getTextFromValue (hole), juce::String (controller->getInitialAimingAngle (hole), 1)) << hole;

    const int start = currentHole();
    // At least one hole above the start is needed for a step to move.
    ASSERT_LT (start, 31);

    // Up to three steps, stopping at hole 31; each step must move the model to exactly the next
    // hole.
    for (int hole = start + 1; hole <= juce::jmin (31, start + 3); ++hole)
    {
        SCOPED_TRACE (hole);
        stepAimingCell();

        EXPECT_EQ (currentHole(), hole);
        EXPECT_NEAR (controller->getAimingAngle (1), controller->getInitialAimingAngle (hole), 1.0e-4f);
        EXPECT_EQ ((int) aimingCell()->getValue(), hole);
        EXPECT_EQ (shownText (*aimingCell()), juce::String (controller->getAimingAngle (1), 1));
    }
}

// A splay change on module 2 moves every hole's angle while the chosen hole stays, so the text
// must change to the hole's new angle.
TEST_F (SplayAngleTableTest, SinglePickPointTextFollowsASplayChangeThatKeepsTheHole)
{
    const int hole = currentHole();
    const auto before = shownText (*aimingCell());

    ASSERT_TRUE (controller->setSplayAngle (2, 20));

    ASSERT_EQ (currentHole(), hole);
    EXPECT_NE (shownText (*aimingCell()), before);
    EXPECT_EQ (shownText (*aimingCell()), juce::String (controller->getInitialAimingAngle (hole), 1));
}

TEST_F (SplayAngleTableTest, TypedAngleOnTheSinglePickPointSelectsTheNearestHole)
{
    const int hole = currentHole();
    const auto angle = controller->getAimingAngle (1);

    // Nearest to the current hole: nothing changes and the box shows the hole's angle again.
    typeIntoAimingCell (juce::String (angle + 0.03f, 2));
    EXPECT_EQ (controller->getAimingAngle (1), angle);
    EXPECT_EQ (shownText (*aimingCell()), juce::String (angle, 1));

    // Four holes on from the current one; typing that hole's angle to one decimal must select it.
    const int other = hole + 4;
    typeIntoAimingCell (juce::String (controller->getInitialAimingAngle (other), 1));
    EXPECT_EQ (currentHole(), other);
    EXPECT_EQ ((int) aimingCell()->getValue(), other);
    EXPECT_EQ (shownText (*aimingCell()), juce::String (controller->getAimingAngle (1), 1));
}

TEST_F (SplayAngleTableTest, TypedAngleBeyondTheHolesSelectsTheEndOfThatAngle)
{
    // The panel numbers the holes from the front end: hole 1 has the largest angle.
    const auto shownHoleNumber = [this] { return controller->getTotalNumberOfPickPoints() - currentHole(); };
    const int startHole = currentHole();
    ASSERT_GT (startHole, 0);
    ASSERT_LT (startHole, 31);
    // The largest angle belongs to index 31, so a large positive angle lands on index 31, shown as
    // 1, and a large negative one on index 0, shown as 32.
    ASSERT_GT (controller->getInitialAimingAngle (31), controller->getInitialAimingAngle (0));

    struct Case
    {
        const char* typed;
        int shownHole;
    };

    const int startShownHole = shownHoleNumber();

    // 1e39 and -1e39 lie beyond the float range; "nan" is no angle at all and leaves the hole
    // where it started.
    for (const auto& c : { Case { "100", 1 }, Case { "-100", 32 }, Case { "90", 1 }, Case { "-90", 32 },
                           Case { "80", 1 }, Case { "1e39", 1 }, Case { "-1e39", 32 }, Case { "nan", startShownHole } })
    {
        SCOPED_TRACE (c.typed);
        // Each case begins on the same hole, so a case that moves nothing is seen as such.
        ASSERT_TRUE (controller->setAimingAngle (controller->getInitialAimingAngle (startHole)));
        ASSERT_EQ (currentHole(), startHole);

        typeIntoAimingCell (c.typed);

        EXPECT_EQ (shownHoleNumber(), c.shownHole);
        EXPECT_EQ ((int) aimingCell()->getValue(), currentHole());
        EXPECT_EQ (shownText (*aimingCell()), juce::String (controller->getAimingAngle (1), 1));
    }
}

// Typed angles are rounded to one decimal and clamped to the cell's range: "2.34" gives 2.3,
// "-1.26" gives -1.3, and "99" or "-99" gives the cell's maximum or minimum.
TEST_F (SplayAngleTableTest, FrontBackCellSnapsTypedAnglesToTenthsWithinItsRange)
{
    ASSERT_TRUE (controller->setType (LineArrayType::frontBack));
    auto* cell = aimingCell();
    ASSERT_NE (dynamic_cast<AimingAngleFrontBackTableCellComponent*> (cell), nullptr);
    const auto maximum = (float) cell->getMaximum();
    const auto minimum = (float) cell->getMinimum();

    struct Case
    {
        const char* typed;
        float expected;
    };

    const Case cases[] = {
        { "2.34", 2.3f },
        { "-1.26", -1.3f },
        { "99", maximum },
        { "-99", minimum },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeIntoAimingCell (c.typed);
        EXPECT_NEAR (controller->getAimingAngle (1), c.expected, 1.0e-4f);
        EXPECT_EQ (shownText (*aimingCell()), juce::String (c.expected, 1));
    }

    // The last case left the model at the minimum, so one step up gives the minimum plus 0.1.
    stepAimingCell();
    EXPECT_NEAR (controller->getAimingAngle (1), minimum + 0.1f, 1.0e-4f);
}

TEST_F (SplayAngleTableTest, AnAimingAngleAtZeroNeverReadsMinusZero)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
    };

    // -0.04 rounds to zero at one decimal; the model must hold 0 and the text box must show "0.0".
    const auto typeMinusAHair = [this] (LineArrayType type)
    {
        ASSERT_TRUE (controller->setType (type));
        typeIntoAimingCell ("-0.04");
        EXPECT_NEAR (controller->getAimingAngle (1), 0.0f, 1.0e-4f);
    };

    const Case cases[] = {
        { "front-back", [&] { typeMinusAHair (LineArrayType::frontBack); } },
        { "ground stack", [&] { typeMinusAHair (LineArrayType::groundStack); } },
        // Without splay angles some hole's free-hanging angle lies a hair below zero.
        { "single pick point", [this]
          {
              ASSERT_TRUE (controller->setType (LineArrayType::singlePickPoint));

              // Every splay angle of modules 2 to 8 is set to 0 before the holes are searched.
              for (int module = 2; module <= 8; ++module)
                  ASSERT_TRUE (controller->setSplayAngle (module, 0));

              int hole = 0;
              // Looks for a hole whose initial angle lies between -0.05 and 0; the index reaches
              // 32 when no hole does.
              while (hole < 32 && ! (controller->getInitialAimingAngle (hole) < 0.0f && controller->getInitialAimingAngle (hole) > -0.05f))
                  ++hole;

              ASSERT_LT (hole, 32);
              ASSERT_TRUE (controller->setAimingAngle (controller->getInitialAimingAngle (hole)));
              ASSERT_LT (controller->getAimingAngle (1), 0.0f);
              // Row 4's painted text, module 5's aiming angle, must also read "0.0" here.
              EXPECT_EQ (table.getText (SplayAngleTable::aimingAngleColumnId, 4), "0.0") << "a painted angle";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.setUp();
        EXPECT_EQ (shownText (*aimingCell()), "0.0");
    }
}

TEST_F (SplayAngleTableTest, AfterASwitchFromAnExtremeHoleTheFrontBackCellShowsTheAngleInUse)
{
    // Each end hole's angle lies beyond the range narrowed to whole tenths.
    for (const int modules : { 8, 12 })
    {
        for (const int hole : { 0, 31 })
        {
            SCOPED_TRACE (juce::String (modules) + " modules, hole index " + juce::String (hole));
            ASSERT_TRUE (controller->setType (LineArrayType::singlePickPoint));
            ASSERT_TRUE (controller->setNumberOfModules (modules));
            ASSERT_TRUE (controller->setAimingAngle (controller->getInitialAimingAngle (hole)));
            ASSERT_EQ (currentHole(), hole);

            ASSERT_TRUE (controller->setType (LineArrayType::frontBack));
            const auto angle = controller->getAimingAngle (1);
            const auto narrowedMinimum = std::ceil (controller->getMinimumAimingAngle() * 10.0f) / 10.0f;
            const auto narrowedMaximum = std::floor (controller->getMaximumAimingAngle() * 10.0f) / 10.0f;
            // The angle kept from the end hole must lie outside the narrowed range, or the case
            // would not test what it means to.
            ASSERT_TRUE (angle < narrowedMinimum || angle > narrowedMaximum) << angle;

            auto* cell = aimingCell();
            EXPECT_NEAR (cell->getValue(), angle, 1.0e-6);
            EXPECT_EQ (shownText (*cell), juce::String (angle, 1));

            // Widened at the angle's end only, just enough to hold it.
            const bool belowTheRange = angle < narrowedMinimum;
            EXPECT_NEAR (cell->getMinimum(), belowTheRange ? angle : narrowedMinimum, 1.0e-6);
            EXPECT_NEAR (cell->getMaximum(), belowTheRange ? narrowedMaximum : angle, 1.0e-6);

            // A step inward goes one tenth on from the angle shown, and the model takes it.
            cell->setValue (cell->getValue() + (belowTheRange ? 1.0 : -1.0) * cell->getInterval(), juce::sendNotificationSync);
            // The expected angle is the shown tenth moved by one: an angle of -6.03 below the
            // range gives round (-60.3) = -60, then -59, so -5.9.
            const auto nextTenth = (std::round (angle * 10.0f) + (belowTheRange ? 1.0f : -1.0f)) / 10.0f;
            EXPECT_NEAR (controller->getAimingAngle (1), nextTenth, 1.0e-4f);
            EXPECT_EQ (shownText (*aimingCell()), juce::String (nextTenth, 1));
        }
    }
}

// 40 lies above the front-back range; the cell's maximum grows to 40 to hold it while the minimum
// stays as before.
TEST_F (SplayAngleTableTest, FrontBackAngleOutsideTheRangeIsShownAsTheModelKeepsIt)
{
    ASSERT_TRUE (controller->setType (LineArrayType::frontBack));
    const auto minimum = aimingCell()->getMinimum();

    // As a project file may hold it: the results use 40, so the cell shows 40.
    ASSERT_TRUE (controller->setAimingAngle (40.0f));

    auto* cell = aimingCell();
    EXPECT_EQ (cell->getValue(), 40.0);
    EXPECT_EQ (cell->getMaximum(), 40.0);
    EXPECT_EQ (cell->getMinimum(), minimum);
    EXPECT_EQ (shownText (*cell), "40.0");
    EXPECT_FLOAT_EQ (controller->getAimingAngle (1), 40.0f);
}

TEST_F (SplayAngleTableTest, ColumnsShareTheWidthBesideTheScrollbarAtEveryRowCount)
{
    // The panel's table at the window's default size: eight rows fit, nine need the scrollbar.
    table.setBounds (0, 0, 450, 210);

    // Builds the XML of a LineArray with the given count, so restoreAll() changes the module count
    // by loading as well as by setNumberOfModules().
    const auto loadedArray = [] (int count)
    {
        LineArray saved;
        saved.setNumberOfModules (count);
        juce::XmlElement element (saved.getElementName());
        saved.persistAll (&element);
        return element;
    };

    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool scrolls;
    };

    // The steps run in order on one table, so each checks the change from the previous row count.
    const Step steps[] = {
        { "grown to 12", [&] { controller->setNumberOfModules (12); }, true },
        { "back to 8", [&] { controller->setNumberOfModules (8); }, false },
        { "grown to 9", [&] { controller->setNumberOfModules (9); }, true },
        { "loaded with 3", [&] { const auto e = loadedArray (3); controller->restoreAll (&e); }, false },
        { "loaded with 30", [&] { const auto e = loadedArray (30); controller->restoreAll (&e); }, true },
    };

    auto& header = table.getHeader();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        step.change();

        EXPECT_EQ (table.getVerticalScrollBar().isVisible(), step.scrolls);
        EXPECT_FALSE (table.getHorizontalScrollBar().isVisible());

        const auto width = table.getVisibleContentWidth();
        // The visible content width is 450 less the scrollbar's width whenever the scrollbar
        // shows.
        EXPECT_EQ (width, 450 - (step.scrolls ? table.getVerticalScrollBar().getWidth() : 0));
        EXPECT_NEAR (header.getTotalWidth(), width, 3);
        // The module number and aiming angle columns must stay equal within one pixel at every row
        // count.
        EXPECT_NEAR (header.getColumnWidth (SplayAngleTable::moduleNumberColumnId),
                     header.getColumnWidth (SplayAngleTable::aimingAngleColumnId), 1);

        // The stepper's buttons are beside the scrollbar, not under it.
        EXPECT_LE (table.getCellPosition (SplayAngleTable::aimingAngleColumnId, 0, true).getRight(), width);
    }
}

TEST_F (SplayAngleTableTest, CellsFollowTheModuleCount)
{
    // Module 6's splay angle is kept by the model while its row is gone, and shows again when the
    // row returns.
    ASSERT_TRUE (controller->setSplayAngle (6, 10));
    juce::Component::SafePointer<juce::Component> droppedCell (splayCell (5));

    ASSERT_TRUE (controller->setNumberOfModules (3));
    EXPECT_EQ (table.getNumRows(), 3);
    EXPECT_EQ (droppedCell, nullptr) << "the cell of a row that disappears is deleted";
    EXPECT_EQ (splayCell (5), nullptr);
    EXPECT_NE (splayCell (2), nullptr);

    ASSERT_TRUE (controller->setNumberOfModules (8));
    ASSERT_NE (splayCell (5), nullptr);
    EXPECT_EQ (splayCell (5)->getText(), "10");

    // With no modules there is no row 0, so no aiming cell either.
    ASSERT_TRUE (controller->setNumberOfModules (0));
    EXPECT_EQ (aimingCell(), nullptr);
}

TEST_F (SplayAngleTableTest, PressOnACellSelectsItsRowWhichLooksLikeAnyOther)
{
    // In a window, so that the presses arrive as a user's do: at the cell's own children (the
    // combo box's text, the stepper's text box and buttons), which cover the cells.
    table.addToDesktop (0);
    // The table as it looks with no row selected, for the pixel comparison at the end.
    const auto unselected = table.createComponentSnapshot (table.getLocalBounds());

    // Finds a cell's child: a button by its text ("+" or "-"), or the cell's first Label when
    // asked for "text"; row 0 uses the aiming cell, the other rows their splay drop-down.
    const auto childOf = [this] (int row, const juce::String& what) -> juce::Component*
    {
        auto* cell = row == 0 ? static_cast<juce::Component*> (aimingCell()) : splayCell (row);

        if (cell == nullptr)
            return nullptr;

        for (auto* child : cell->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr ? button->getButtonText() == what
                                                                                       : dynamic_cast<juce::Label*> (child) != nullptr && what == "text")
                return child;

        return nullptr;
    };

    struct Press
    {
        int row;
        const char* on;
    };

    // The presses alternate between rows and child kinds, so each must move the selection to its
    // own row alone.
    const Press presses[] = { { 3, "text" }, { 0, "text" }, { 5, "text" }, { 0, "+" }, { 6, "text" }, { 0, "-" } };

    for (const auto& press : presses)
    {
        SCOPED_TRACE (juce::String (press.on) + " of row " + juce::String (press.row));
        auto* target = childOf (press.row, press.on);
        ASSERT_NE (target, nullptr);

        clickThroughWindow (*target);
        EXPECT_TRUE (table.isRowSelected (press.row));
        EXPECT_EQ (table.getNumSelectedRows(), 1);
    }

    // Nothing shows which row is selected (the stepper's presses moved the hole and back; the
    // text box that a click began to edit is closed).
    table.unfocusAllComponents();
    // Lets what the unfocus leaves pending run before the second snapshot is taken.
    dispatchPending();
    const auto selected = table.createComponentSnapshot (table.getLocalBounds());

    // Rows 0 and 3 were both selected at some point; each pixel must match the unselected
    // snapshot, and the first difference stops the test with its row and position.
    for (const int row : { 0, 3 })
    {
        const auto area = table.getRowPosition (row, true);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ASSERT_EQ (selected.getPixelAt (x, y), unselected.getPixelAt (x, y)) << row << ": " << x << ", " << y;
    }
}
