/*
 * Checks how LineArray writes its state into a "LineArray" XML element through persistAll and
 * reads it back through restoreAll, including the listener calls a restore sends. The helpers
 * build input elements either from XML text (parse) or as version-3 elements with chosen
 * attributes (lineArrayElement), and written() captures what an array writes. Parameterised suites
 * cover round trips, the angle attributes of file versions 1 to 3, ground-stack clamping,
 * out-of-range counts, non-finite angles and splay-angle notifications. Most cases compare
 * describeState strings before and after, and the Calls a RecordingListener collects, such as
 * "aim", "type", "count N" and "splay", in the order they arrive.
 */
#include "LineArrayTestSupport.h"
#include "RecordingListener.h"
#include "model/LineArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
    std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        // EXPECT_NE records a failure without stopping the test, so a bad literal returns null.
        // Streaming the text puts the offending XML into the failure message.
        auto element = juce::parseXML (juce::String (text));
        EXPECT_NE (element, nullptr) << text;
        return element;
    }

    /** A "LineArray" element of version 3 with the given attributes added. */
    std::unique_ptr<juce::XmlElement> lineArrayElement (std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        // Version 3 is set first so the listed attributes follow it. Passing "version" again
        // replaces the value, which the angle cases use to make a version-1 element.
        auto element = std::make_unique<juce::XmlElement> ("LineArray");
        element->setAttribute ("version", 3);

        for (const auto& [name, value] : attributes)
            element->setAttribute (name, value);

        return element;
    }

    // Writes into a fresh element, so every attribute and child found afterwards came from
    // persistAll alone.
    juce::XmlElement written (LineArray& array)
    {
        juce::XmlElement element ("LineArray");
        array.persistAll (&element);
        return element;
    }

    // The four derived results checked here are the ones a non-finite angle would spoil.
    bool resultsAreFinite (const LineArray& array)
    {
        return std::isfinite (array.getMaxFrontLinkStress()) && std::isfinite (array.getMaxRearLinkStress())
            && std::isfinite (array.getNetDesignFactor()) && std::isfinite (array.getFrameAngle());
    }
}

//==============================================================================
TEST (LineArrayPersistence, WritesItsAttributesAndEveryCreatedModule)
{
    LineArray array;
    // Twelve modules are created and then five kept in use, so modules 6 to 12 exist but are idle.
    ASSERT_TRUE (array.setNumberOfModules (12));
    ASSERT_TRUE (array.setNumberOfModules (5));
    ASSERT_TRUE (array.setType (LineArrayType::frontBack));
    ASSERT_TRUE (array.setAimingAngle (-2.5f));

    const auto element = written (array);

    // Attributes are checked by index, so both their order and their text matter: the front-back
    // type writes "2", hangingModules is -1 for an array that is not a ground stack, and the
    // ground angle, never set, writes "0.0".
    const char* names[] = { "version", "modules", "type", "hangingModules", "aimingAngleHanging", "aimingAngleGround" };
    const char* values[] = { "3", "5", "2", "-1", "-2.5", "0.0" };
    ASSERT_EQ (element.getNumAttributes(), 6);

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (element.getAttributeName (i), names[i]);
        EXPECT_EQ (element.getAttributeValue (i), values[i]) << names[i];
    }

    // Modules out of use are saved too, in creation order.
    ASSERT_EQ (element.getNumChildElements(), 12);
    // Each of the 12 children, including the seven idle modules, is a "Speaker" element.
    for (auto* child : element.getChildIterator())
        EXPECT_EQ (child->getTagName(), "Speaker");

    // Children 1 and 7 are the second and eighth modules created; 2 and 20 are the splay angles
    // the array gives them without any setSplayAngle call.
    EXPECT_EQ (element.getChildElement (1)->getIntAttribute ("splayAngle"), 2);
    EXPECT_EQ (element.getChildElement (7)->getIntAttribute ("splayAngle"), 20);
}

TEST (LineArrayPersistence, TheGroundStackWritesItsAngleAsTheGroundAngle)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (10));
    // Read before the switch, because a ground stack shows its own angle and the hanging one is
    // only kept for writing.
    const float hangingAngle = array.getAimingAngle (1);
    ASSERT_TRUE (array.setType (LineArrayType::groundStack));
    ASSERT_TRUE (array.setAimingAngle (2.25f));

    const auto element = written (array);
    // A ground stack is written with 8 modules and type 4, while the 10 of the hanging array go
    // into hangingModules.
    EXPECT_EQ (element.getIntAttribute ("modules"), 8);
    EXPECT_EQ (element.getIntAttribute ("type"), 4);
    EXPECT_EQ (element.getIntAttribute ("hangingModules"), 10);
    // The attribute holds the float as decimal text, so the value is cast back to float before the
    // exact comparison.
    EXPECT_EQ ((float) element.getDoubleAttribute ("aimingAngleHanging"), hangingAngle);
    EXPECT_EQ (element.getDoubleAttribute ("aimingAngleGround"), 2.25);
}

namespace
{
    struct RoundTripCase
    {
        const char* name;
        std::function<void (LineArray&)> configure;
        // The calls expected when restoring the written element into a default array.
        Calls expected; // restoring it into a default array

        // Gives the parameterised test messages the case name instead of a byte dump.
        friend void PrintTo (const RoundTripCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayRoundTrip : public ::testing::TestWithParam<RoundTripCase>
    {
    };
}

TEST_P (LineArrayRoundTrip, RestoresTheSameStateAndNotifiesWhatChanged)
{
    LineArray original;
    GetParam().configure (original);
    const auto element = written (original);

    LineArray restored;
    RecordingListener listener;
    restored.getListenerList().add (&listener);
    // The first restore changes a default array, so the listener hears the expected calls.
    restored.restoreAll (&element);

    EXPECT_EQ (describeState (restored), describeState (original));
    EXPECT_EQ (listener.calls, GetParam().expected);

    // Restoring the state it already has sends nothing.
    listener.calls.clear();
    // The second restore finds every value already equal, so no notification may follow.
    restored.restoreAll (&element);
    EXPECT_EQ (describeState (restored), describeState (original));
    EXPECT_TRUE (listener.calls.empty());
}

// The name lambda turns each case name into the test's suffix, so each name must be a valid
// identifier.
INSTANTIATE_TEST_SUITE_P (
    States, LineArrayRoundTrip,
    ::testing::Values (
        RoundTripCase { "Default", [] (LineArray&) {}, {} },
        RoundTripCase { "SinglePickPointOf12", [] (LineArray& a)
                        {
                            // Two splay angles change, yet the expected calls hold a single
                            // "splay", sent after the count and the aim.
                            a.setNumberOfModules (12);
                            a.setSplayAngle (4, 0);
                            a.setSplayAngle (10, 0);
                        },
                        { "count 12", "aim", "splay" } },
        RoundTripCase { "FrontBack", [] (LineArray& a)
                        {
                            a.setType (LineArrayType::frontBack);
                            a.setAimingAngle (-7.25f);
                        },
                        { "type", "aim" } },
        RoundTripCase { "GroundStackWithSavedCount", [] (LineArray& a)
                        {
                            // The 11 modules survive only as the saved hanging count. The ground
                            // stack writes 8 modules, the count of a default array, so no "count"
                            // call is expected.
                            a.setNumberOfModules (11);
                            a.setType (LineArrayType::groundStack);
                            a.setAimingAngle (-4.0f);
                            a.setSplayAngle (3, 0);
                        },
                        { "type", "aim", "splay" } },
        RoundTripCase { "EmptyArray", [] (LineArray& a) { a.setNumberOfModules (0); }, { "count 0", "aim" } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (LineArrayPersistence, TheGroundStackRestoredComesBackToTheHangingArray)
{
    LineArray original;
    // The hanging count of 11 and the front-back angle of -3 are set before the switch to a ground
    // stack, so they are written as hangingModules and aimingAngleHanging.
    ASSERT_TRUE (original.setNumberOfModules (11));
    ASSERT_TRUE (original.setType (LineArrayType::frontBack));
    ASSERT_TRUE (original.setAimingAngle (-3.0f));
    ASSERT_TRUE (original.setType (LineArrayType::groundStack));
    const auto element = written (original);

    LineArray restored;
    restored.restoreAll (&element);
    // Switching back must bring back the saved hanging count and angle, not the defaults.
    ASSERT_TRUE (restored.setType (LineArrayType::frontBack));

    EXPECT_EQ (restored.getNumberOfModules(), 11);
    EXPECT_EQ (restored.getAimingAngle (1), -3.0f);
}

//==============================================================================
namespace
{
    struct VersionCase
    {
        const char* name;
        const char* element;
        // After switching to this type, aimingAngleAfterSwitch is what module 1 should show.
        LineArrayType switchTo; // then the other frame kind's angle shows
        float aimingAngle;
        float aimingAngleAfterSwitch;

        friend void PrintTo (const VersionCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayVersions : public ::testing::TestWithParam<VersionCase>
    {
    };
}

TEST_P (LineArrayVersions, ReadsTheAnglesOfEachVersion)
{
    const auto& param = GetParam();
    LineArray array;

    // Both frame kinds hold an angle of their own before the restore, which must replace both.
    ASSERT_TRUE (array.setType (LineArrayType::groundStack));
    // A nonzero ground angle is left in place, so a case expecting 0 after switching to a ground
    // stack proves that the restore overwrote it.
    ASSERT_TRUE (array.setAimingAngle (1.25f));
    ASSERT_TRUE (array.setType (LineArrayType::frontBack));

    const auto element = parse (param.element);
    array.restoreAll (element.get());

    // The array is front-back before the restore, so module 1 shows whichever frame angle the
    // element's type selects.
    EXPECT_NEAR (array.getAimingAngle (1), param.aimingAngle, 1.0e-5f);

    ASSERT_TRUE (array.setType (param.switchTo));
    EXPECT_NEAR (array.getAimingAngle (1), param.aimingAngleAfterSwitch, 1.0e-5f);
}

INSTANTIATE_TEST_SUITE_P (
    Files, LineArrayVersions,
    ::testing::Values (
        VersionCase { "Version1FrontBack", R"(<LineArray version="1" modules="8" type="2" aimingAngle="-5.5"/>)", LineArrayType::groundStack, -5.5f, 0.0f },
        VersionCase { "Version1GroundStack", R"(<LineArray version="1" modules="6" type="4" aimingAngle="3.5"/>)", LineArrayType::frontBack, 3.5f, 0.0f },
        VersionCase { "Version2FrontBack", R"(<LineArray version="2" modules="8" type="2" aimingAngle="-6"/>)", LineArrayType::groundStack, -6.0f, 0.0f },
        VersionCase { "Version2GroundStackStartsLevel", R"(<LineArray version="2" modules="8" type="4" aimingAngle="-2.5"/>)", LineArrayType::frontBack, 0.0f, -2.5f },
        VersionCase { "Version3GroundStack", R"(<LineArray version="3" modules="8" type="4" hangingModules="-1" aimingAngleHanging="-4" aimingAngleGround="2"/>)", LineArrayType::frontBack, 2.0f, -4.0f },
        VersionCase { "Version3FrontBack", R"(<LineArray version="3" modules="8" type="2" hangingModules="-1" aimingAngleHanging="-4" aimingAngleGround="2"/>)", LineArrayType::groundStack, -4.0f, 2.0f },
        VersionCase { "MissingVersionReadsAs3", R"(<LineArray modules="8" type="2" aimingAngleHanging="-1.5" aimingAngleGround="1"/>)", LineArrayType::groundStack, -1.5f, 1.0f },
        VersionCase { "TypePastTheIntRangeKeepsTheType", R"(<LineArray version="3" modules="8" type="4294967300" aimingAngleHanging="-1.5" aimingAngleGround="1"/>)", LineArrayType::groundStack, -1.5f, 1.0f },
        VersionCase { "VersionPastTheIntRangeReadsAs3", R"(<LineArray version="4294967297" modules="8" type="2" aimingAngle="-6" aimingAngleHanging="-1.5" aimingAngleGround="1"/>)", LineArrayType::groundStack, -1.5f, 1.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (LineArrayPersistence, Version1PutsTheAngleIntoModule1WhateverTheType)
{
    LineArray array;
    // Type 1 with a version-1 angle: the angle still lands on module 1 although the type is
    // neither of the two frame kinds in the other version cases.
    const auto element = parse (R"(<LineArray version="1" modules="8" type="1" aimingAngle="2"/>)");
    array.restoreAll (element.get());

    // The single pick point then snaps it to the nearest hole.
    const int hole = array.getFlybarPickPointForGivenAngle (2.0f);
    // The pick point in use must equal the hole found for 2 degrees; snapping then leaves the
    // angle within 1.5 degrees of 2 rather than on it.
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (hole));
    EXPECT_NEAR (array.getAimingAngle (1), 2.0f, 1.5f);
}

TEST (LineArrayPersistence, TheRestoreSendsTheNestedSnapFirst)
{
    LineArray array;
    RecordingListener listener;
    array.getListenerList().add (&listener);

    // Eight modules and type 1 match a default array, so only the angle notifications are left.
    const auto element = lineArrayElement ({ { "modules", "8" }, { "type", "1" }, { "aimingAngleHanging", "0" } });
    array.restoreAll (element.get());

    // Two "aim" calls: the one from the nested snap arrives before the restore's own.
    EXPECT_EQ (listener.calls, (Calls { "aim", "aim" }));
}

// With no module in use the model keeps only the frame's angle (module 1's reads 0), so a file can
// change that angle alone; it shows once modules are added, and the panel must hear of it.
TEST (LineArrayPersistence, ARestoreThatChangesOnlyTheFrameAngleNotifiesTheAimingAngle)
{
    LineArray array;
    ASSERT_TRUE (array.setType (LineArrayType::frontBack));
    ASSERT_TRUE (array.setAimingAngle (-3.0f));
    // With no modules, the -3 front-back angle is held only by the frame.
    ASSERT_TRUE (array.setNumberOfModules (0));

    RecordingListener listener;
    array.getListenerList().add (&listener);
    const auto element = lineArrayElement ({ { "modules", "0" }, { "type", "2" }, { "aimingAngleHanging", "0" } });
    array.restoreAll (element.get());

    // Count 0 and type 2 are unchanged, so only "aim" is sent, even though module 1 read 0 both
    // before and after.
    EXPECT_EQ (listener.calls, (Calls { "aim" }));

    ASSERT_TRUE (array.setNumberOfModules (1));
    EXPECT_EQ (array.getAimingAngle (1), 0.0f) << "the restored frame angle, not the one kept before";
}

// A ground stack restored with an angle past the ground frame's limits is clamped to them, and the
// clamp is notified first, as a nested change.
namespace
{
    struct RestoredClampCase
    {
        const char* name;
        bool groundStackBefore;
        const char* element;
        float aimingAngle;
        Calls expected;

        friend void PrintTo (const RestoredClampCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayRestoredClamp : public ::testing::TestWithParam<RestoredClampCase>
    {
    };
}

TEST_P (LineArrayRestoredClamp, KeepsAGroundStackWithinItsLimits)
{
    const auto& param = GetParam();
    LineArray array;
    if (param.groundStackBefore)
    {
        ASSERT_TRUE (array.setType (LineArrayType::groundStack));
    }

    RecordingListener listener;
    array.getListenerList().add (&listener);
    const auto element = parse (param.element);
    array.restoreAll (element.get());

    // Exact equality works because the clamp sets the limit value itself. The cases expect 5.8
    // above and -5.8 below.
    EXPECT_EQ (array.getAimingAngle (1), param.aimingAngle);
    // The nested clamp "aim" comes first, then any "count" and "type" changes, then the outer
    // "aim". An array that is already a ground stack gets no "type" call.
    EXPECT_EQ (listener.calls, param.expected);
}

INSTANTIATE_TEST_SUITE_P (
    Files, LineArrayRestoredClamp,
    ::testing::Values (
        RestoredClampCase { "AboveTheMaximum", false, R"(<LineArray version="3" modules="8" type="4" aimingAngleHanging="-4" aimingAngleGround="9"/>)", 5.8f, { "aim", "type", "aim" } },
        RestoredClampCase { "BelowTheMinimum", false, R"(<LineArray version="3" modules="8" type="4" aimingAngleHanging="-4" aimingAngleGround="-7"/>)", -5.8f, { "aim", "type", "aim" } },
        RestoredClampCase { "IntoAGroundStack", true, R"(<LineArray version="3" modules="8" type="4" aimingAngleHanging="-4" aimingAngleGround="9"/>)", 5.8f, { "aim", "aim" } },
        RestoredClampCase { "Version1", false, R"(<LineArray version="1" modules="6" type="4" aimingAngle="8"/>)", 5.8f, { "aim", "count 6", "type", "aim" } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (LineArrayPersistence, SurplusSpeakerElementsAreIgnored)
{
    auto element = lineArrayElement ({ { "modules", "8" }, { "type", "2" } });
    // Twelve children arrive for 8 modules: the first 8 carry 10 degrees and the surplus 4 carry
    // 16, which must never show.
    for (int i = 0; i < 12; ++i)
        element->createNewChildElement ("Speaker")->setAttribute ("splayAngle", i < 8 ? 10 : 16);

    LineArray array;
    array.restoreAll (element.get());

    for (int module = 1; module <= 8; ++module)
        EXPECT_EQ (array.getSplayAngle (module), 10) << module;

    // Module 9 reads 0 because the restore created only the 8 modules it needed.
    EXPECT_EQ (array.getSplayAngle (9), 0); // never created
    // Only the created modules are written, unlike the 12 in the first test, where modules had
    // been created and then put out of use.
    EXPECT_EQ (written (array).getNumChildElements(), 8);
}

TEST (LineArrayPersistence, UncheckedValuesAreTakenAsTheyStand)
{
    LineArray array;
    const auto element = lineArrayElement ({ { "modules", "12" }, { "type", "4" } });
    array.restoreAll (element.get());

    // A ground stack of more than 8 modules, as the file says.
    EXPECT_EQ (array.getType(), LineArrayType::groundStack);
    EXPECT_EQ (array.getNumberOfModules(), 12);
    // A ground stack reports no flybar force, even with 12 modules.
    EXPECT_EQ (array.getFlybarForce(), 0.0f);

    // Only the type attribute is given, so the 12 modules restored just before stay in place.
    const auto typeThree = lineArrayElement ({ { "type", "3" } });
    array.restoreAll (typeThree.get());
    EXPECT_EQ ((int) array.getType(), 3);
    // Type 3 carries the full weight on the flybar, as a hanging array does.
    EXPECT_EQ (array.getFlybarForce(), array.getTotalWeight (0)); // hanging, like the front-back type
    // A pick point is still found for type 3; 31 is the hole it gives for -3 degrees.
    EXPECT_EQ (array.getFlybarPickPointForGivenAngle (-3.0f), 31);
}

TEST (LineArrayPersistence, AnElementOfAnotherNameRestoresNothing)
{
    LineArray array;
    const auto before = describeState (array);
    RecordingListener listener;
    array.getListenerList().add (&listener);

    // The tag name is compared case-sensitively, so "lineArray" is not read even though it has a
    // valid attribute.
    juce::XmlElement wrongCase ("lineArray");
    wrongCase.setAttribute ("modules", 3);
    array.restoreAll (&wrongCase);
    // A null element is ignored as well.
    array.restoreAll (nullptr);

    EXPECT_EQ (describeState (array), before);
    EXPECT_TRUE (listener.calls.empty());
}

//==============================================================================
// A damaged or hostile file: a count outside what the user interface can enter is taken as missing.
namespace
{
    struct CountCase
    {
        const char* name;
        const char* type;
        const char* attribute;
        const char* text;
        // The count the array has after the restore. For out-of-range values it stays at the
        // default 8.
        int expectedCount;
        int expectedHangingCount; // after switching a ground stack to the front-back type

        friend void PrintTo (const CountCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayRestoredCount : public ::testing::TestWithParam<CountCase>
    {
    };
}

TEST_P (LineArrayRestoredCount, OutOfRangeKeepsTheCurrentCount)
{
    const auto& param = GetParam();
    LineArray array;
    // The type comes first, so a ground stack (type 4) is restoring when hangingModules is read.
    const auto element = lineArrayElement ({ { "type", param.type }, { param.attribute, param.text } });
    array.restoreAll (element.get());

    EXPECT_EQ (array.getNumberOfModules(), param.expectedCount);
    // However large the text, no more than 99 Speaker children may be written.
    EXPECT_LE (written (array).getNumChildElements(), 99);

    // The hanging count saved with a ground stack is set again at the switch back.
    if (array.getType() == LineArrayType::groundStack)
    {
        ASSERT_TRUE (array.setType (LineArrayType::frontBack));
        EXPECT_EQ (array.getNumberOfModules(), param.expectedHangingCount);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Values, LineArrayRestoredCount,
    ::testing::Values (CountCase { "Negative", "2", "modules", "-1", 8, 8 },
                       CountCase { "OneTooMany", "2", "modules", "100", 8, 8 },
                       CountCase { "LargestInt", "2", "modules", "2147483647", 8, 8 },
                       CountCase { "WrapsToNegative", "2", "modules", "2147483648", 8, 8 },
                       CountCase { "PastTheIntRangeWouldWrapToTwelve", "2", "modules", "4294967308", 8, 8 },
                       CountCase { "NotANumberReadsAsZero", "2", "modules", "lots", 0, 0 },
                       CountCase { "LargestAllowed", "2", "modules", "99", 99, 99 },
                       CountCase { "HangingCountInRange", "4", "hangingModules", "14", 8, 14 },
                       CountCase { "HangingCountTooLarge", "4", "hangingModules", "2147483647", 8, 8 },
                       CountCase { "HangingCountPastTheIntRangeWouldWrapToFourteen", "4", "hangingModules", "4294967310", 8, 8 },
                       CountCase { "HangingCountOneTooMany", "4", "hangingModules", "100", 8, 8 },
                       CountCase { "HangingCountBelowNone", "4", "hangingModules", "-2", 8, 8 }),
    [] (const auto& info) { return std::string (info.param.name); });

// A non-finite angle would make every link force NaN, leave the largest forces at 0 and show the
// rig as perfectly safe.
namespace
{
    struct AngleCase
    {
        const char* name;
        const char* attribute;
        const char* text;
        const char* type;

        friend void PrintTo (const AngleCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayRestoredAngle : public ::testing::TestWithParam<AngleCase>
    {
    };
}

TEST_P (LineArrayRestoredAngle, ANonFiniteAngleIsTakenAsMissing)
{
    const auto& param = GetParam();
    LineArray reference;
    // A throwaway array converts the type text into a LineArrayType, because the type's numeric
    // value is only known as text here.
    ASSERT_TRUE (reference.setType (static_cast<LineArrayType> (juce::String (param.type).getIntValue())));

    LineArray array;
    // The array starts with the same type as the element, so the only change a restore could make
    // is the bad angle.
    ASSERT_TRUE (array.setType (reference.getType()));
    const auto before = describeState (array);

    auto element = lineArrayElement ({ { "type", param.type }, { param.attribute, param.text } });
    // Only a version-1 element is read through the single aimingAngle attribute.
    if (juce::String (param.attribute) == "aimingAngle")
        element->setAttribute ("version", 1);

    array.restoreAll (element.get());

    // The non-finite angle is treated as absent, so the state, including the current angle, stays
    // as it was.
    EXPECT_EQ (describeState (array), before);
    EXPECT_TRUE (resultsAreFinite (array));
    // A NaN link force would leave the largest stress at 0, so a positive value shows the forces
    // were really computed.
    EXPECT_GT (array.getMaxRearLinkStress(), 0.0f);

    // The other frame kind's angle stays finite too.
    ASSERT_TRUE (array.setType (array.getType() == LineArrayType::groundStack ? LineArrayType::frontBack : LineArrayType::groundStack));
    EXPECT_TRUE (resultsAreFinite (array));
    EXPECT_TRUE (std::isfinite (array.getAimingAngle (1)));
}

INSTANTIATE_TEST_SUITE_P (
    Values, LineArrayRestoredAngle,
    ::testing::Values (AngleCase { "HangingOverflowsFloat", "aimingAngleHanging", "1e39", "2" },
                       AngleCase { "HangingInfinity", "aimingAngleHanging", "inf", "2" },
                       AngleCase { "HangingNaN", "aimingAngleHanging", "nan", "1" },
                       AngleCase { "GroundMinusInfinity", "aimingAngleGround", "-inf", "4" },
                       AngleCase { "AlternateNaN", "aimingAngleGround", "nan", "2" },
                       AngleCase { "AlternateHangingOverflow", "aimingAngleHanging", "-1e300", "4" },
                       AngleCase { "Version1NaN", "aimingAngle", "nan", "2" }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// A load that changes only splay angles must still reach the rigging panel: a changed splay angle of
// a module that existed before the restore is notified once, after the other notifications.
namespace
{
    struct SplayRestoreCase
    {
        const char* name;
        // Called on a front-back array; the restoring array is front-back as well, so no "type"
        // call appears.
        std::function<void (LineArray&)> configure; // of a front-back array, before it is written
        Calls expected;

        friend void PrintTo (const SplayRestoreCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArraySplayRestore : public ::testing::TestWithParam<SplayRestoreCase>
    {
    };
}

TEST_P (LineArraySplayRestore, NotifiesChangedSplayAnglesOfExistingModules)
{
    LineArray original;
    ASSERT_TRUE (original.setType (LineArrayType::frontBack));
    GetParam().configure (original);
    const auto element = written (original);

    LineArray array;
    // Matching the original's type keeps "type" out of the expected calls.
    ASSERT_TRUE (array.setType (LineArrayType::frontBack));
    RecordingListener listener;
    array.getListenerList().add (&listener);

    array.restoreAll (&element);
    EXPECT_EQ (listener.calls, GetParam().expected);
    // Besides the notifications, the whole state must match what was written.
    EXPECT_EQ (describeState (array), describeState (original));
}

INSTANTIATE_TEST_SUITE_P (
    Cases, LineArraySplayRestore,
    ::testing::Values (SplayRestoreCase { "OnlySplayAngles", [] (LineArray& a)
                                          {
                                              // Two splay angles change on modules that already
                                              // exist, and exactly one "splay" call is expected.
                                              a.setSplayAngle (3, 0);
                                              a.setSplayAngle (6, 16);
                                          },
                                          { "splay" } },
                       SplayRestoreCase { "CountAndSplayAngle", [] (LineArray& a)
                                          {
                                              a.setNumberOfModules (10);
                                              // Module 3 existed before the restore, so its change
                                              // adds "splay" after the count.
                                              a.setSplayAngle (3, 0);
                                          },
                                          { "count 10", "splay" } },
                       SplayRestoreCase { "OnlyModulesTheRestoreCreates", [] (LineArray& a)
                                          {
                                              a.setNumberOfModules (10);
                                              // Module 10 appears only when the count rises from 8
                                              // to 10, so its new splay angle sends no "splay"
                                              // call.
                                              a.setSplayAngle (10, 4);
                                          },
                                          { "count 10" } }),
    [] (const auto& info) { return std::string (info.param.name); });
