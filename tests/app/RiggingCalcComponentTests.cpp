/*
 * Tests the rigging panel alone, built over a real LineArray model and its controller, by working
 * the panel's controls through PanelControls and checking the field, the selector, the splay-angle
 * table, both views and the controller together. The fixture sizes the panel and drains pending
 * messages first, and setType selects a type synchronously and drains again, so every check sees
 * the panel after its notifications. Parameterised suites cover typing into the module field,
 * single key presses handled before any message is delivered, and the layout at six sizes. Other
 * tests cover the hole text on the single pick point item, the persisted element order and
 * ownership of the model.
 */
#include "AppTestSupport.h"
#include "TableTestSupport.h"

#include "app/RiggingCalcComponent.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace AppTestSupport;

namespace
{
    class RiggingPanelTest : public ::testing::Test
    {
    protected:
        RiggingPanelTest()
        {
            // Gives the children their bounds at a working size; the drain then delivers the
            // messages the panel posted while being built.
            panel->setBounds (0, 0, 875, 560);
            dispatchPending(); // the selector's echo of its first selection
        }

        void setType (LineArrayType type)
        {
            // A synchronous notification runs the panel's selector listener at once; the drain
            // delivers anything that listener posts.
            controls.selector.setSelectedId ((int) type, juce::sendNotificationSync);
            dispatchPending();
        }

        // Read from the controller, not the field, so the tests can compare what the model holds
        // with what the field shows.
        int modules() const { return controller->getNumberOfModules(); }

        // Members are built in declaration order: the model, then the controller over it, then the
        // panel over the controller, and last the controls over the finished panel.
        std::shared_ptr<ILineArray> model = std::make_shared<LineArray>();
        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (model);
        std::unique_ptr<RiggingCalcComponent> panel = std::make_unique<RiggingCalcComponent> (controller);
        PanelControls controls { *panel };
    };
}

TEST_F (RiggingPanelTest, StartsWithTheDefaultArrayAndTheSelectorsThreeItems)
{
    EXPECT_EQ (controls.numberOfModulesLabel.getText(), "Number of Modules");
    EXPECT_EQ (controls.riggingLabel.getText(), "Rigging:");
    // Each label is attached to its control, and the module label sits on the field's left.
    EXPECT_EQ (controls.numberOfModulesLabel.getAttachedComponent(), &controls.field);
    EXPECT_EQ (controls.riggingLabel.getAttachedComponent(), &controls.selector);
    EXPECT_TRUE (controls.numberOfModulesLabel.isAttachedOnLeft());

    // A new model starts with 8 modules, and the table shows one row per module.
    EXPECT_EQ (controls.field.getText(), "8");
    EXPECT_EQ (controls.splayAngleTable.numRows, 8);

    ASSERT_EQ (controls.selector.getNumItems(), 3);
    // The item ids are the LineArrayType values 1, 2 and 4; there is no item 3, which the
    // type-three test relies on.
    EXPECT_EQ (controls.selector.getItemId (0), 1);
    EXPECT_EQ (controls.selector.getItemId (1), 2);
    EXPECT_EQ (controls.selector.getItemId (2), 4);
    EXPECT_EQ (controls.selector.getItemText (1), "Front-back");
    EXPECT_EQ (controls.selector.getItemText (2), "Ground stack");

    // No hole is named until the aiming angle or the type first changes.
    EXPECT_EQ (controls.selector.getText(), "Single pick point");
    EXPECT_EQ (controller->getType(), LineArrayType::singlePickPoint);

    const auto logo = controls.logo.getImage();
    // The logo's image size is 844 x 306 and it has an alpha channel.
    EXPECT_EQ (logo.getWidth(), 844);
    EXPECT_EQ (logo.getHeight(), 306);
    EXPECT_TRUE (logo.hasAlphaChannel());
}

namespace
{
    // One row of the typing table: the type and count to start from, the keys to enter, and the
    // field text and module count expected after them.
    struct TypingCase
    {
        const char* name;
        LineArrayType type;
        int startingModules;
        bool replaceAll; // select the whole text first, else type after it
        const char* keys;
        const char* expectedText;
        int expectedModules;
    };

    class RiggingPanelTypingTest : public RiggingPanelTest,
                                   public ::testing::WithParamInterface<TypingCase>
    {
    };
}

TEST_P (RiggingPanelTypingTest, EveryKeystrokeSetsTheModuleCountOrShowsTheModelsCountAgain)
{
    const auto& param = GetParam();
    setType (param.type);
    controls.replaceFieldText (juce::String (param.startingModules));
    // Guards the case's setup, so a failure below comes from the keys rather than from the
    // starting count.
    ASSERT_EQ (modules(), param.startingModules);

    // With replaceAll the keys replace the whole text; otherwise they follow it, so
    // NinetyNineHanging turns "9" into "99".
    if (param.replaceAll)
        controls.replaceFieldText (param.keys);
    else
        controls.type (param.keys);

    EXPECT_EQ (controls.field.getText(), param.expectedText);
    EXPECT_EQ (modules(), param.expectedModules);
    // The table follows the model with one row per module.
    EXPECT_EQ (controls.splayAngleTable.numRows, param.expectedModules);
}

// Empty text gives 0 modules and stays empty, a leading zero is kept in the text, a third digit
// and any non-digit are dropped ("123" gives "12", "a-3 " gives "3"), and a refused key shows the
// count again. A ground stack accepts 8 and 3 but refuses 9 and 89, so its field shows 8 again.
INSTANTIATE_TEST_SUITE_P (
    Cases, RiggingPanelTypingTest,
    ::testing::Values (
        TypingCase { "EmptyFieldGivesNoModulesAndStaysEmpty", LineArrayType::singlePickPoint, 8, true, "", "", 0 },
        TypingCase { "LeadingZeroIsKept", LineArrayType::singlePickPoint, 5, true, "08", "08", 8 },
        TypingCase { "DoubleZero", LineArrayType::frontBack, 5, true, "00", "00", 0 },
        TypingCase { "TwoDigitsAtMost", LineArrayType::frontBack, 5, true, "123", "12", 12 },
        TypingCase { "OnlyDigits", LineArrayType::singlePickPoint, 5, true, "a-3 ", "3", 3 },
        TypingCase { "ARefusedKeyLeavesTheSelectedCount", LineArrayType::singlePickPoint, 12, true, "x", "12", 12 },
        TypingCase { "NinetyNineHanging", LineArrayType::singlePickPoint, 9, false, "9", "99", 99 },
        TypingCase { "NineRefusedInAGroundStack", LineArrayType::groundStack, 8, true, "9", "8", 8 },
        TypingCase { "EightyNineRefusedInAGroundStack", LineArrayType::groundStack, 8, false, "9", "8", 8 },
        TypingCase { "GroundStackBelowTheLimit", LineArrayType::groundStack, 8, true, "3", "3", 3 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RiggingPanelTest, ClickingOrTabbingIntoTheFieldSelectsTheCountSoThatTypingReplacesIt)
{
    // In a window, where the presses and keys arrive as a user's do.
    panel->setVisible (true);
    panel->addToDesktop (0);
    auto& peer = *panel->getPeer();
    peer.grabFocus();
    // Waits for the window to take focus, since the keys below are sent to its peer.
    ASSERT_TRUE (dispatchUntil ([&] { return peer.isFocused(); }));

    const auto click = [this] { TableTestSupport::clickThroughWindow (controls.field); };
    // Shift-tab from the selector lands in the field, so the field comes just before the selector
    // in the focus order.
    const auto tabBackFromTheSelector = [this, &peer]
    {
        controls.selector.grabKeyboardFocus();
        peer.handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    };

    struct Case
    {
        const char* name;
        LineArrayType type;
        std::function<void()> enterTheField;
        const char* keys;
        int expectedModules;
    };

    const Case cases[] = {
        { "click", LineArrayType::singlePickPoint, click, "12", 12 },
        { "tab", LineArrayType::frontBack, tabBackFromTheSelector, "12", 12 },
        { "click in a ground stack", LineArrayType::groundStack, click, "6", 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setType (c.type);
        // Every case starts from 8 modules, whichever type the previous case left.
        ASSERT_TRUE (controller->setNumberOfModules (8));
        // With no component focused, entering the field is a fresh gain of focus.
        panel->unfocusAllComponents();

        c.enterTheField();
        ASSERT_TRUE (controls.field.hasKeyboardFocus (false));

        for (const auto key : juce::String (c.keys))
        {
            peer.handleKeyPress (juce::KeyPress (key, {}, key));
            dispatchPending();
        }

        // The text is only the typed keys, so entering the field selected the old "8" and the
        // first key replaced it.
        EXPECT_EQ (controls.field.getText(), c.keys);
        EXPECT_EQ (modules(), c.expectedModules);
    }
}

TEST_F (RiggingPanelTest, SwitchingToTheGroundStackShowsEightAndSwitchingBackTheHangingCount)
{
    controls.replaceFieldText ("12");
    ASSERT_EQ (modules(), 12);

    // A ground stack shows 8, whatever count the hanging type had.
    setType (LineArrayType::groundStack);
    EXPECT_EQ (controls.field.getText(), "8");
    EXPECT_EQ (controls.splayAngleTable.numRows, 8);
    EXPECT_EQ (controls.selector.getText(), "Ground stack");

    setType (LineArrayType::singlePickPoint);
    // Going back restores 12, so the hanging count was kept while the ground stack showed 8.
    EXPECT_EQ (controls.field.getText(), "12");
    EXPECT_EQ (controls.splayAngleTable.numRows, 12);
    EXPECT_EQ (controller->getType(), LineArrayType::singlePickPoint);
}

TEST_F (RiggingPanelTest, TheSinglePickPointItemNamesTheHoleInUseAndKeepsItAfterASwitch)
{
    const auto expectedText = [this]
    {
        // The hole counts back from the last pick point: the total minus the flybar pick point for
        // module 1's aiming angle. With 32 points and pick point 20 that is hole 12.
        const auto hole = controller->getTotalNumberOfPickPoints() - controller->getFlybarPickPoint (controller->getAimingAngle (1));
        return "Single pick point (hole " + juce::String (hole) + ")";
    };

    ASSERT_TRUE (controller->setAimingAngle (controller->getInitialAimingAngle (20)));
    const auto holeText = expectedText();
    EXPECT_EQ (panel->getSinglePickPointText(), holeText);
    EXPECT_EQ (controls.selector.getText(), holeText);
    EXPECT_EQ (controls.selector.getItemText (0), holeText);
    // Guards the prefix, so the text cannot match by both sides being empty.
    EXPECT_TRUE (holeText.startsWith ("Single pick point (hole "));

    // A splay angle that moves the aiming angle moves the hole shown with it.
    ASSERT_TRUE (controller->setSplayAngle (8, 0));
    EXPECT_EQ (controls.selector.getText(), expectedText());

    const auto lastHoleText = controls.selector.getText();
    // After a switch the selector shows the new type, while item 0 keeps the last hole text.
    setType (LineArrayType::frontBack);
    EXPECT_EQ (controls.selector.getText(), "Front-back");
    EXPECT_EQ (controls.selector.getItemText (0), lastHoleText);
}

TEST_F (RiggingPanelTest, HoleNumbersCountFromTheLastPickPoint)
{
    const auto points = controller->getTotalNumberOfPickPoints();
    ASSERT_EQ (points, 32);

    // The two ends: pick point 0 is hole 32, and pick point 31 is hole 1.
    for (const int index : { 0, 31 })
    {
        ASSERT_TRUE (controller->setAimingAngle (controller->getInitialAimingAngle (index)));
        EXPECT_EQ (controller->getFlybarPickPoint (controller->getAimingAngle (1)), index);
        EXPECT_EQ (panel->getSinglePickPointText(), "Single pick point (hole " + juce::String (points - index) + ")");
    }
}

TEST_F (RiggingPanelTest, AProjectOfTypeThreeShowsNoTypeAndPassesZeroBack)
{
    // Type 3 has no selector item, so the selector shows no text.
    auto element = juce::parseXML (R"(<RiggingComponent version="1"><LineArray version="3" modules="10" type="3"/></RiggingComponent>)");
    ASSERT_NE (element, nullptr);
    panel->restoreAll (element.get());

    EXPECT_EQ (controls.field.getText(), "10");
    EXPECT_EQ (controls.selector.getText(), "");

    // The 0 reaches the controller through a later message, so the test waits for it and checks
    // the selector stays empty.
    ASSERT_TRUE (dispatchUntil ([this] { return (int) controller->getType() == 0; }));
    EXPECT_EQ (controls.selector.getText(), "");
}

TEST_F (RiggingPanelTest, IsPersistedAsRiggingComponentWithTheModelThenBothViews)
{
    juce::XmlElement element ("RiggingComponent");
    panel->persistAll (&element);

    // Only the version attribute sits on the panel's element; the rest is in its three children.
    EXPECT_EQ (element.getNumAttributes(), 1);
    EXPECT_EQ (element.getIntAttribute ("version"), 1);

    juce::StringArray children;
    for (auto* child : element.getChildIterator())
        children.add (child->getTagName());
    // The model's element comes first, then the two views.
    EXPECT_EQ (children, juce::StringArray ({ "LineArray", "LineArrayComponent", "LineArrayComponent" }));

    // The upper view's element comes first: its zoom is the overview's.
    EXPECT_EQ (element.getChildElement (1)->getDoubleAttribute ("pixelsPerInch"), 2.0);
    // The lower view's element comes second and holds its zoom of 10.
    EXPECT_EQ (element.getChildElement (2)->getDoubleAttribute ("pixelsPerInch"), 10.0);
}

TEST_F (RiggingPanelTest, ThePanelIsTheLastHolderOfTheModel)
{
    std::weak_ptr<ILineArray> watched = model;
    // Drops the fixture's own references, so only the objects built from them can still hold the
    // model.
    model.reset();
    controller.reset();
    // The panel still reaches the model, through the controller it holds.
    ASSERT_FALSE (watched.expired());

    panel.reset();
    // Releasing the panel releases the last holder of the model.
    EXPECT_TRUE (watched.expired());
}

namespace
{
    struct LayoutCase
    {
        int width, height;
    };

    class RiggingPanelLayoutTest : public RiggingPanelTest,
                                   public ::testing::WithParamInterface<LayoutCase>
    {
    };

    /** The bounds between two edges; crossed edges give an empty extent at the far edge. */
    juce::Rectangle<int> between (int left, int top, int right, int bottom)
    {
        // For example, between (470, 5, 90, 330) crosses on x and gives x 90 with width 0.
        return { juce::jmin (left, right), juce::jmin (top, bottom),
                 juce::jmax (0, right - left), juce::jmax (0, bottom - top) };
    }
}

TEST_P (RiggingPanelLayoutTest, LaysTheChildrenOutFromTheLogoDown)
{
    const auto [w, h] = GetParam();
    panel->setBounds (0, 0, w, h);

    // Each label is as wide as its text needs in its font, so the positions to its right are
    // derived from that width.
    const auto moduleLabelWidth = attachedLabelWidth (controls.numberOfModulesLabel.getText(), controls.numberOfModulesLabel.getFont());
    const auto riggingLabelWidth = attachedLabelWidth (controls.riggingLabel.getText(), controls.riggingLabel.getFont());
    const auto fieldX = 10 + moduleLabelWidth;
    // The field is 30 wide, with 15 before the rigging label, then the label's width; this is
    // where the selector begins.
    const auto selectorX = fieldX + 30 + 15 + riggingLabelWidth;

    EXPECT_EQ (controls.logo.getBounds(), juce::Rectangle<int> (10, 5, 450, 135));
    EXPECT_EQ (controls.numberOfModulesLabel.getBounds(), juce::Rectangle<int> (10, 150, moduleLabelWidth, 25));
    EXPECT_EQ (controls.field.getBounds(), juce::Rectangle<int> (fieldX, 150, 30, 25));
    EXPECT_EQ (controls.riggingLabel.getBounds(), juce::Rectangle<int> (fieldX + 45, 150, riggingLabelWidth, 25));
    // The selector runs from after the rigging label to x 460, the right edge of the 450-wide left
    // column.
    EXPECT_EQ (controls.selector.getBounds(), between (selectorX, 150, 460, 175));
    // The in-position table sits 10 above the bottom and is 145 tall.
    EXPECT_EQ (controls.inPositionTable.getBounds(), juce::Rectangle<int> (10, h - 155, 450, 145));
    EXPECT_EQ (controls.splayAngleTable.getBounds(), between (10, 185, 460, h - 165));
    // The lower view is 210 tall and ends 10 above the bottom; the upper view ends 10 above it.
    EXPECT_EQ (panel->getLowerView().getBounds(), between (470, h - 220, w - 10, h - 10));
    EXPECT_EQ (panel->getUpperView().getBounds(), between (470, 5, w - 10, h - 230));
}

// The 100, 400 and 480 wide cases leave no room for the views, and 350 and 200 high cases shrink
// the table and the upper view to nothing.
INSTANTIATE_TEST_SUITE_P (
    Sizes, RiggingPanelLayoutTest,
    ::testing::Values (LayoutCase { 100, 560 }, LayoutCase { 875, 560 }, LayoutCase { 875, 468 },
                       LayoutCase { 1280, 1000 }, LayoutCase { 480, 350 }, LayoutCase { 400, 200 }),
    [] (const auto& info) { return std::to_string (info.param.width) + "x" + std::to_string (info.param.height); });

TEST_F (RiggingPanelTest, DegenerateSizesGiveTheDocumentedBounds)
{
    // The construction size: both views lie beyond the right edge.
    panel->setBounds (0, 0, 100, 560);
    // 560 - 155 gives the table's y of 405.
    EXPECT_EQ (controls.inPositionTable.getBounds(), juce::Rectangle<int> (10, 405, 450, 145));
    EXPECT_EQ (controls.splayAngleTable.getBounds(), juce::Rectangle<int> (10, 185, 450, 210));
    // At width 100 the views' right edge of 90 lies left of 470, so both collapse to width 0 at x
    // 90.
    EXPECT_EQ (panel->getLowerView().getBounds(), juce::Rectangle<int> (90, 340, 0, 210));
    EXPECT_EQ (panel->getUpperView().getBounds(), juce::Rectangle<int> (90, 5, 0, 325));

    panel->setBounds (0, 0, 875, 300);
    // 300 - 165 = 135 is above the table's top of 185, so the table has height 0 at y 135.
    EXPECT_EQ (controls.splayAngleTable.getBounds(), juce::Rectangle<int> (10, 300 - 165, 450, 0));

    panel->setBounds (0, 0, 875, 200);
    // 200 - 230 = -30 is above the view's top of 5, so it has height 0 at y -30 and keeps its
    // width of 875 - 10 - 470 = 395.
    EXPECT_EQ (panel->getUpperView().getBounds(), juce::Rectangle<int> (470, 200 - 230, 395, 0));

    panel->setBounds (0, 0, 480, 560);
    // At width 480 the right edge of 470 meets the left edge, so both views are 0 wide at x 470.
    EXPECT_EQ (panel->getLowerView().getBounds(), juce::Rectangle<int> (470, 340, 0, 210));
    EXPECT_EQ (panel->getUpperView().getBounds(), juce::Rectangle<int> (470, 5, 0, 325));
}

TEST_F (RiggingPanelTest, HostsBothViewsUpperFirstAndGivesThemTheirModes)
{
    auto& upper = panel->getUpperView();
    auto& lower = panel->getLowerView();
    EXPECT_EQ (upper.getParentComponent(), panel.get());
    EXPECT_EQ (lower.getParentComponent(), panel.get());
    EXPECT_TRUE (upper.isVisible());
    EXPECT_TRUE (lower.isVisible());

    // The overview keeps its default zoom of 2 pixels per inch, the close-up 10.
    juce::XmlElement upperElement ("LineArrayComponent"), lowerElement ("LineArrayComponent");
    // Each view's zoom is read from the element it writes.
    upper.persistAll (&upperElement);
    lower.persistAll (&lowerElement);
    EXPECT_EQ (upperElement.getDoubleAttribute ("pixelsPerInch"), 2.0);
    EXPECT_EQ (lowerElement.getDoubleAttribute ("pixelsPerInch"), 10.0);

    // Upper first: among the panel's children, and in the project file, whose two view
    // elements are restored in the order they were written.
    EXPECT_LT (panel->getIndexOfChildComponent (&upper), panel->getIndexOfChildComponent (&lower));

    juce::XmlElement panelElement (panel->getElementName());
    panel->persistAll (&panelElement);
    std::vector<double> zooms;

    // Iterates in document order, so the order of zooms is the order of the elements.
    for (const auto* view : panelElement.getChildWithTagNameIterator ("LineArrayComponent"))
        zooms.push_back (view->getDoubleAttribute ("pixelsPerInch"));

    EXPECT_EQ (zooms, (std::vector<double> { 2.0, 10.0 }));
}

namespace
{
    // One key press case: the type and text to start from, the key, and the text and count
    // expected right after it.
    struct KeyPressCase
    {
        const char* name;
        LineArrayType type;
        const char* startingText;
        juce::KeyPress key;
        const char* expectedText;
        int expectedModules;
    };

    // Lets googletest print a failing parameter by its name.
    std::ostream& operator<< (std::ostream& stream, const KeyPressCase& c) { return stream << c.name; }

    class RiggingPanelKeyPressTest : public RiggingPanelTest,
                                     public ::testing::WithParamInterface<KeyPressCase>
    {
    };
}

// A frame drawn between the key press and the framework's later listener call would show the
// new text over the old array.
TEST_P (RiggingPanelKeyPressTest, AKeyPressInTheFieldSetsTheCountBeforeAnyMessageIsDelivered)
{
    const auto& param = GetParam();
    setType (param.type);
    controls.replaceFieldText (param.startingText);
    // The caret at the end makes the key act after the existing text: "8" and 9 give "89".
    controls.field.setCaretPosition (controls.field.getTotalNumChars());

    // Called directly with no message loop running, so the count checked next was set inside the
    // key handler itself.
    controls.field.keyPressed (param.key);

    EXPECT_EQ (modules(), param.expectedModules);
    EXPECT_EQ (controls.field.getText(), param.expectedText);

    // The framework's own call afterwards changes nothing.
    dispatchPending();
    EXPECT_EQ (modules(), param.expectedModules);
    EXPECT_EQ (controls.field.getText(), param.expectedText);
}

// 9 after "8" gives 89, backspace after "99" leaves 9, and a ground stack refuses 9 and keeps 8.
INSTANTIATE_TEST_SUITE_P (
    Cases, RiggingPanelKeyPressTest,
    ::testing::Values (
        KeyPressCase { "NineAfterEight", LineArrayType::singlePickPoint, "8", juce::KeyPress ('9', 0, '9'), "89", 89 },
        KeyPressCase { "BackspaceAfterNinetyNine", LineArrayType::frontBack, "99", juce::KeyPress (juce::KeyPress::backspaceKey), "9", 9 },
        KeyPressCase { "NineRefusedInAGroundStack", LineArrayType::groundStack, "8", juce::KeyPress ('9', 0, '9'), "8", 8 }),
    [] (const auto& info) { return std::string (info.param.name); });
