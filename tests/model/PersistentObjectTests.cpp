/*
 * Gtest cases for the XML persistence of a tree of PersistentTestObject nodes, each with a fixed
 * element name, a version and an integer "value". A parent registers children with addChild or
 * registerPersistentChild. persistAll then writes the parent's version and attributes into an
 * element of its own name, plus one child element per live child. restoreAll reads these back by
 * pairing each child with an element of its name. The tests pin down the order children are
 * written in, how registered children are paired with elements on restore, that a parent does not
 * keep its children alive, and that PersistentPassThruObject answers for its target until the
 * target is gone.
 */
#include "model/PersistentPassThruObject.h"
#include "PersistentTestObject.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
    using Objects = std::vector<std::shared_ptr<PersistentTestObject>>;

    // Attribute names in stored order, so a test can check the order persistAll wrote them in, not
    // just their values.
    std::vector<juce::String> attributeNames (const juce::XmlElement& element)
    {
        std::vector<juce::String> names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.push_back (element.getAttributeName (i));

        return names;
    }

    // "Tag:value" of each child element, in document order.
    std::vector<std::string> writtenChildren (const juce::XmlElement& element)
    {
        std::vector<std::string> written;

        // A child element with no "value" attribute yields "Tag:", because getStringAttribute
        // returns an empty string for a missing attribute.
        for (auto* child : element.getChildIterator())
            written.push_back ((child->getTagName() + ":" + child->getStringAttribute ("value")).toStdString());

        return written;
    }

    // Parses the text, or records a non-fatal failure naming the text and returns null.
    std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        auto element = juce::parseXML (juce::String (text));
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_NE (element, nullptr) << text;
        return element;
    }
}

//==============================================================================
TEST (PersistentObjectTest, WritesNothingIntoAnElementOfAnotherName)
{
    // The object has a registered child, so the checks also show that no child element is written
    // when the outer element's name differs.
    const auto object = PersistentTestObject::make ("Speaker", 5);
    const auto child = object->addChild ("Child");

    // The names differ only by case, by an extra character or by a missing last character, so the
    // name check on persist must be exact.
    for (const auto* tag : { "Other", "speaker", "SPEAKER", "Speaker2", "Speake" })
    {
        juce::XmlElement element (tag);
        object->persistAll (&element);

        EXPECT_EQ (element.getNumAttributes(), 0) << tag;
        EXPECT_EQ (element.getNumChildElements(), 0) << tag;
    }

    // A null element must be tolerated; the test passes if this call returns without crashing.
    object->persistAll (nullptr);
}

TEST (PersistentObjectTest, WithoutChildrenWritesExactlyItsVersionAndThenItsOwnAttributes)
{
    // Version 7 and value 20 differ from the defaults, so the written attributes show they came
    // from this object.
    PersistentTestObject object ("Speaker", 7, 20);
    // The extras are given as "b" before "a", so the expected list shows they keep their vector
    // order rather than being sorted.
    object.extraAttributes = { { "b", "x" }, { "a", "y" } };

    juce::XmlElement element ("Speaker");
    object.persistAll (&element);

    // The base writes "version" first; the object's persist then adds "value" and the extras.
    EXPECT_EQ (attributeNames (element), (std::vector<juce::String> { "version", "value", "b", "a" }));
    EXPECT_EQ (element.getStringAttribute ("version"), "7");
    EXPECT_EQ (element.getStringAttribute ("value"), "20");
    EXPECT_EQ (element.getNumChildElements(), 0);
}

//==============================================================================
namespace
{
    struct OrderCase
    {
        const char* name;
        std::vector<const char*> registered; // element names in registration order; values 1, 2, ...
        std::vector<std::string> expected;   // "Tag:value" as written
    };

    // Lets gtest print a case by its name instead of dumping its bytes.
    void PrintTo (const OrderCase& testCase, std::ostream* os) { *os << testCase.name; }

    class PersistentObjectOrderTest : public ::testing::TestWithParam<OrderCase>
    {
    };
}

TEST_P (PersistentObjectOrderTest, WritesChildrenByNameInCodePointOrderEqualNamesInRegistrationOrder)
{
    PersistentTestObject parent ("Parent");
    Objects children;

    // Each child's value is its 1-based registration position, so the expected strings show where
    // each one landed; for "b", "B", "a", "A" the values are b:1, B:2, a:3, A:4.
    for (const auto* childName : GetParam().registered)
        children.push_back (parent.addChild (juce::CharPointer_UTF8 (childName), (int) children.size() + 1));

    juce::XmlElement element ("Parent");
    parent.persistAll (&element);

    EXPECT_EQ (writtenChildren (element), GetParam().expected);
}

// "LineArray" is a prefix of "LineArrayComponent" and sorts first, while the two equal names keep
// the values 1 then 3. Upper case has lower code points and so comes first. "_" falls between "Z"
// and "z", and the non-ASCII name comes after every ASCII one.
INSTANTIATE_TEST_SUITE_P (
    Cases, PersistentObjectOrderTest,
    ::testing::Values (
        OrderCase { "ModelBeforeBothViews",
                    { "LineArrayComponent", "LineArray", "LineArrayComponent" },
                    { "LineArray:2", "LineArrayComponent:1", "LineArrayComponent:3" } },
        OrderCase { "UpperCaseBeforeLowerCase",
                    { "b", "B", "a", "A" },
                    { "A:4", "B:2", "a:3", "b:1" } },
        OrderCase { "ByCodePointNotByLocale",
                    { "\xc3\x89t\xc3\xa9", "zebra", "_x", "Zebra" },
                    { "Zebra:4", "_x:3", "zebra:2", "\xc3\x89t\xc3\xa9:1" } },
        OrderCase { "EqualNamesInRegistrationOrder",
                    { "Speaker", "Speaker", "Speaker" },
                    { "Speaker:1", "Speaker:2", "Speaker:3" } }),
    [] (const auto& info) { return std::string (info.param.name); });

// Registering the same object twice is not deduplicated: it yields two elements carrying the same
// value.
TEST (PersistentObjectTest, ASameObjectRegisteredTwiceIsWrittenTwice)
{
    PersistentTestObject parent ("Parent");
    const auto child = PersistentTestObject::make ("Speaker", 4);
    parent.registerPersistentChild (child);
    parent.registerPersistentChild (child);

    juce::XmlElement element ("Parent");
    parent.persistAll (&element);

    EXPECT_EQ (writtenChildren (element), (std::vector<std::string> { "Speaker:4", "Speaker:4" }));
}

TEST (PersistentObjectTest, WritesAndRestoresTheWholeTreeRecursively)
{
    // Only the root uses version 3; every other node has the default 1, as the expected string
    // shows.
    PersistentTestObject root ("Root", 3, 1);
    const auto window = root.addChild ("Window", 2);
    const auto model = window->addChild ("Model", 3);
    const auto speakers = Objects { model->addChild ("Speaker", 4), model->addChild ("Speaker", 5) };

    juce::XmlElement element ("Root");
    root.persistAll (&element);

    EXPECT_EQ (element.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<Root version=\"3\" value=\"1\"><Window version=\"1\" value=\"2\"><Model version=\"1\" value=\"3\">"
               "<Speaker version=\"1\" value=\"4\"/><Speaker version=\"1\" value=\"5\"/></Model></Window></Root>");

    // Zeroes every value, so the later checks prove each value came from the element and not from
    // the object's initial state.
    for (auto* object : { &root, window.get(), model.get(), speakers[0].get(), speakers[1].get() })
        object->value = 0;

    root.restoreAll (&element);

    EXPECT_EQ (root.value, 1);
    EXPECT_EQ (window->value, 2);
    EXPECT_EQ (model->value, 3);
    EXPECT_EQ (speakers[0]->value, 4);
    EXPECT_EQ (speakers[1]->value, 5);
}

TEST (PersistentObjectTest, ADestroyedChildIsNotWrittenAndDoesNotUseUpAnElement)
{
    PersistentTestObject parent ("Parent");
    // The vector holds the only strong references, so resetting the middle one destroys that
    // child, and the weak_ptr shows whether the parent kept it alive.
    auto speakers = Objects { parent.addChild ("Speaker", 1), parent.addChild ("Speaker", 2), parent.addChild ("Speaker", 3) };
    std::weak_ptr<PersistentTestObject> second = speakers[1];
    speakers[1].reset();

    ASSERT_TRUE (second.expired()) << "the parent must not keep its child alive";

    juce::XmlElement written ("Parent");
    parent.persistAll (&written);
    // The dead child leaves no gap: only the values 1 and 3 are written.
    EXPECT_EQ (writtenChildren (written), (std::vector<std::string> { "Speaker:1", "Speaker:3" }));

    // Two elements for two live children: the first goes to the first child and the second to the
    // third, because the dead child takes no element.
    const auto element = parse (R"(<Parent><Speaker value="10"/><Speaker value="30"/></Parent>)");
    parent.restoreAll (element.get());

    EXPECT_EQ (speakers[0]->value, 10);
    EXPECT_EQ (speakers[2]->value, 30);
}

//==============================================================================
namespace
{
    struct MatchCase
    {
        const char* name;
        std::vector<const char*> registered; // child names in registration order; initial values -1, -2, ...
        const char* document;                // the parent's element
        std::vector<int> expectedValues;     // each child's value after the restore, in registration order
        std::vector<int> expectedRestores;   // how often each child's own restore ran
    };

    void PrintTo (const MatchCase& testCase, std::ostream* os) { *os << testCase.name; }

    class PersistentObjectMatchTest : public ::testing::TestWithParam<MatchCase>
    {
    };
}

TEST_P (PersistentObjectMatchTest, GivesTheNthChildOfANameTheNthElementOfThatNameInDocumentOrder)
{
    PersistentTestObject parent ("Parent");
    Objects children;

    for (const auto* childName : GetParam().registered)
        children.push_back (parent.addChild (childName, -1 - (int) children.size()));

    const auto element = parse (GetParam().document);
    parent.restoreAll (element.get());

    std::vector<int> values, restores;

    for (const auto& child : children)
    {
        values.push_back (child->value);
        // restoreCount shows whether restore ran even where the value would not change, since
        // getIntAttribute falls back to the current value.
        restores.push_back (child->restoreCount);
    }

    EXPECT_EQ (values, GetParam().expectedValues);
    EXPECT_EQ (restores, GetParam().expectedRestores);
}

// In the case-ignoring case, the lowercase "speaker" element is used up by the first child, yet
// its restore does not run. That child stays at -1 and the second child gets 2. In the empty-name
// case, "text" becomes a text node in the parsed tree, and the case checks that the unnamed child
// is never restored from it.
INSTANTIATE_TEST_SUITE_P (
    Cases, PersistentObjectMatchTest,
    ::testing::Values (
        MatchCase { "MoreChildrenThanElementsLeavesTheLastAsItWas",
                    { "Speaker", "Speaker", "Speaker" },
                    R"(<Parent><Speaker value="1"/><Speaker value="2"/></Parent>)",
                    { 1, 2, -3 }, { 1, 1, 0 } },
        MatchCase { "SurplusElementsAreIgnored",
                    { "Speaker", "Speaker" },
                    R"(<Parent><Speaker value="1"/><Speaker value="2"/><Speaker value="3"/></Parent>)",
                    { 1, 2 }, { 1, 1 } },
        MatchCase { "ElementsOfOtherNamesBetweenDoNotMatter",
                    { "Speaker", "Other", "Speaker" },
                    R"(<Parent><Speaker value="1"/><Other value="2"/><Unknown value="9"/><Speaker value="3"/></Parent>)",
                    { 1, 2, 3 }, { 1, 1, 1 } },
        MatchCase { "DocumentOrderNotRegistrationOrderOfNames",
                    { "B", "A" },
                    R"(<Parent><B value="1"/><A value="2"/></Parent>)",
                    { 1, 2 }, { 1, 1 } },
        MatchCase { "SearchIgnoresCaseButTheMatchRestoresNothing",
                    { "Speaker", "Speaker" },
                    R"(<Parent><speaker value="1"/><Speaker value="2"/></Parent>)",
                    { -1, 2 }, { 0, 1 } },
        MatchCase { "AMissingElementLeavesItsChildAsItWas",
                    { "Model", "View" },
                    R"(<Parent><View value="2"/></Parent>)",
                    { -1, 2 }, { 0, 1 } },
        MatchCase { "AChildRegisteredUnderAnEmptyNameIsNeverRestored",
                    { "", "Speaker" },
                    R"(<Parent>text<Speaker value="2"/></Parent>)",
                    { -1, 2 }, { 0, 1 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (PersistentObjectTest, RestoresNothingFromAnElementOfAnotherName)
{
    PersistentTestObject parent ("Parent", 1, -1);
    const auto child = parent.addChild ("Child", -2);

    for (const auto* document : { R"(<parent value="1"><Child value="2"/></parent>)",
                                  R"(<Other value="1"><Child value="2"/></Other>)" })
    {
        // A case-only difference counts as another name here: neither the parent nor its child may
        // be restored.
        parent.restoreAll (parse (document).get());

        EXPECT_EQ (parent.restoreCount, 0) << document;
        EXPECT_EQ (child->restoreCount, 0) << document;
    }

    // A null element restores nothing and must not crash.
    parent.restoreAll (nullptr);
    EXPECT_EQ (parent.restoreCount, 0);
}

//==============================================================================
TEST (PersistentPassThruObjectTest, StandsInTheTreeForItsTarget)
{
    PersistentTestObject parent ("Parent");
    const auto target = PersistentTestObject::make ("LineArray", 8);
    const auto speaker = target->addChild ("Speaker", 20);
    // The parent registers the pass-thru, not the target, yet the written tree shows the target's
    // element with the target's own child inside it.
    const auto passThru = std::make_shared<PersistentPassThruObject> (target);
    parent.registerPersistentChild (passThru);

    // The name is the target's, which is how the parent pairs the pass-thru with a "LineArray"
    // element.
    EXPECT_EQ (passThru->getElementName(), "LineArray");

    juce::XmlElement element ("Parent");
    parent.persistAll (&element);

    EXPECT_EQ (element.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<Parent version=\"1\" value=\"0\"><LineArray version=\"1\" value=\"8\">"
               "<Speaker version=\"1\" value=\"20\"/></LineArray></Parent>");

    // Restoring through the parent reaches the target and, below it, the target's own child.
    parent.restoreAll (parse (R"(<Parent><LineArray value="3"><Speaker value="4"/></LineArray></Parent>)").get());

    EXPECT_EQ (target->value, 3);
    EXPECT_EQ (speaker->value, 4);

    // The single-element calls reach the target as they are.
    juce::XmlElement own ("Anything");
    // persist and restore do no name check: an element named "Anything" still receives the
    // target's value 3 and then gives it 5.
    passThru->persist (&own);
    EXPECT_EQ (own.getStringAttribute ("value"), "3");

    passThru->restore (parse (R"(<Anything value="5"/>)").get());
    EXPECT_EQ (target->value, 5);
}

TEST (PersistentPassThruObjectTest, WithItsTargetGoneAnswersNoNameIgnoresEveryCallAndIsNotWritten)
{
    auto target = PersistentTestObject::make ("LineArray", 8);
    // The pass-thru does not keep the target alive, so resetting the only strong reference below
    // destroys the target.
    const auto passThru = std::make_shared<PersistentPassThruObject> (target);

    PersistentTestObject parent ("Parent");
    parent.registerPersistentChild (passThru);
    const auto view = parent.addChild ("View", 1);

    target.reset();

    EXPECT_EQ (passThru->getElementName(), "");

    // The element bears the gone target's name, so the calls below are shown to be ignored and not
    // refused by name.
    juce::XmlElement element ("LineArray");
    passThru->persist (&element);
    passThru->persistAll (&element);
    passThru->restore (&element);
    passThru->restoreAll (&element);
    EXPECT_EQ (element.getNumAttributes(), 0);

    // A nameless element would be written as "</>" and end its parent early on reading.
    juce::XmlElement written ("Parent");
    // The parent skips the nameless pass-thru entirely, so View is the only child written.
    parent.persistAll (&written);

    EXPECT_EQ (writtenChildren (written), (std::vector<std::string> { "View:1" }));

    // Parses the written text again, to show the output stays well-formed with View as its only
    // child.
    const auto reread = juce::parseXML (written.toString());
    ASSERT_NE (reread, nullptr);
    EXPECT_EQ (writtenChildren (*reread), (std::vector<std::string> { "View:1" }));
}
