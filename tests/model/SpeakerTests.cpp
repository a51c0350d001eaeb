/*
 * Tests Speaker's fixed module geometry, the set of splay angles it accepts, the offsets that
 * depend on the current angle, and how it writes and reads that angle as an XML attribute. A new
 * Speaker starts at a splay angle of 20. Several tests first set the angle to 6, so that a refused
 * setter or restore can be seen leaving the angle unchanged.
 */
#include "model/Speaker.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // A tolerance of 0 demands exact equality for offsets that are plain constants; z is compared
    // exactly because every vector checked lies in the x-y plane.
    void expectVector (const glm::vec3& actual, float x, float y, float tolerance = 1.0e-4f)
    {
        EXPECT_NEAR (actual.x, x, tolerance);
        EXPECT_NEAR (actual.y, y, tolerance);
        EXPECT_EQ (actual.z, 0.0f);
    }
}

TEST (Speaker, HasTheModuleConstants)
{
    Speaker speaker;
    glm::vec3 v;

    EXPECT_EQ (speaker.getSplayAngle(), 20);
    // 18 is missing from the list, so the valid angles are not simply every even number from 0 to
    // 20.
    EXPECT_EQ (speaker.getValidSplayAngles(), (juce::Array<int> { 0, 2, 4, 6, 8, 10, 12, 14, 16, 20 }));
    EXPECT_EQ (speaker.getAimingAngleWhenTopParallelToFloor(), -10.0f);
    EXPECT_FLOAT_EQ (speaker.getMass(), 63.771f);

    // (-6.6396, -6.608) turned by -10 degrees into the module's own frame.
    speaker.getCenterOfGravity (v);
    // The wider tolerance allows for rounding in the turned centre of gravity.
    expectVector (v, -7.6862f, -5.3547f, 1.0e-3f);

    speaker.getOffsetFromFrontTopConnectionToFrontBottomConnection (v);
    expectVector (v, -2.305f, -13.0733f, 0.0f);

    speaker.getOffsetFromFrontBottomConnectionToRearBottomConnection (v);
    expectVector (v, -8.509029f, 3.097033f, 0.0f);

    juce::Rectangle<float> bounds;
    speaker.getBoundingRect (bounds);
    // The rectangle is built from x, y, width and height, so it spans x from -19.8 to 0.4 and y
    // from -12.5 to -0.2.
    EXPECT_EQ (bounds, juce::Rectangle<float> (-19.8f, -12.5f, 20.2f, 12.3f));
}

namespace
{
    struct SplayAngleCase
    {
        int angle;
        bool accepted;
    };

    class SpeakerSplayAngle : public ::testing::TestWithParam<SplayAngleCase>
    {
    };
}

TEST_P (SpeakerSplayAngle, AcceptsOnlyTheValidAngles)
{
    Speaker speaker;
    // Starting from 6 rather than the default 20 means a refused angle shows up as 6 remaining.
    ASSERT_TRUE (speaker.setSplayAngle (6));

    EXPECT_EQ (speaker.setSplayAngle (GetParam().angle), GetParam().accepted);
    EXPECT_EQ (speaker.getSplayAngle(), GetParam().accepted ? GetParam().angle : 6);
}

// Accepted angles sit at both ends and inside the list; 18 is a gap, -2 lies below the range, 1 is
// odd and 22 lies above.
INSTANTIATE_TEST_SUITE_P (Cases, SpeakerSplayAngle,
                          ::testing::Values (SplayAngleCase { 0, true }, SplayAngleCase { 6, true }, SplayAngleCase { 16, true },
                                             SplayAngleCase { 20, true }, SplayAngleCase { 18, false }, SplayAngleCase { -2, false },
                                             SplayAngleCase { 1, false }, SplayAngleCase { 22, false }));

TEST (Speaker, SettingTheCurrentAngleIsAccepted)
{
    Speaker speaker;
    // Setting the angle already held still returns true.
    EXPECT_TRUE (speaker.setSplayAngle (20));
    EXPECT_EQ (speaker.getSplayAngle(), 20);
}

TEST (Speaker, SplayAnglePinHasTwoPositions)
{
    Speaker speaker;

    for (const int angle : speaker.getValidSplayAngles())
    {
        SCOPED_TRACE (angle);
        ASSERT_TRUE (speaker.setSplayAngle (angle));

        glm::vec3 pin;
        speaker.getOffsetFromFrontTopConnectionToSplayAnglePin (pin);

        // 0, 4, 8, 12, 16 and 20 give one pin position, and 2, 6, 10 and 14 give the other.
        if (angle % 4 == 0)
            expectVector (pin, -8.26277f, -1.49043f, 0.0f);
        else
            expectVector (pin, -7.75474f, -0.84586f, 0.0f);
    }
}

TEST (Speaker, RearTopConnectionTurnsWithTheSplayAngle)
{
    struct Case
    {
        int splayAngle;
        // The case { 0, true } gives the same offset as splay 20, so atLargest yields the position
        // at the largest angle whatever the current one.
        bool atLargest;
        float x, y;
    };

    // At splay 0 the rear-top connection is turned by -20 degrees, onto the rear-bottom offset.
    const Case cases[] = { { 20, false, -9.055118f, 0.0f }, { 0, false, -8.509029f, 3.097033f },
                           { 10, false, -8.917548f, 1.572417f }, { 0, true, -9.055118f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.splayAngle);
        Speaker speaker;
        ASSERT_TRUE (speaker.setSplayAngle (c.splayAngle));

        glm::vec3 offset;
        speaker.getOffsetFromFrontTopConnectionToRearTopConnection (offset, c.atLargest);
        expectVector (offset, c.x, c.y);
    }
}

TEST (Speaker, IsWrittenAsASpeakerElement)
{
    Speaker speaker;
    // 8 differs from the default of 20, so the written value shows the current angle.
    ASSERT_TRUE (speaker.setSplayAngle (8));

    juce::XmlElement element ("Speaker");
    speaker.persistAll (&element);

    EXPECT_EQ (speaker.getElementName(), "Speaker");
    EXPECT_EQ (Speaker::SPLAY_ANGLE_PERSISTENCE_NAME.toString(), "splayAngle");
    // Exactly two attributes, version first and then splayAngle, and no child elements.
    ASSERT_EQ (element.getNumAttributes(), 2);
    EXPECT_EQ (element.getAttributeName (0), "version");
    EXPECT_EQ (element.getAttributeValue (0), "1");
    EXPECT_EQ (element.getAttributeName (1), "splayAngle");
    EXPECT_EQ (element.getAttributeValue (1), "8");
    EXPECT_EQ (element.getNumChildElements(), 0);
}

namespace
{
    struct SpeakerRestoreCase
    {
        const char* name;
        const char* attributeName; // nullptr: no attribute
        const char* text;
        int expectedAngle;

        friend void PrintTo (const SpeakerRestoreCase& c, std::ostream* os) { *os << c.name; }
    };

    class SpeakerRestore : public ::testing::TestWithParam<SpeakerRestoreCase>
    {
    };
}

TEST_P (SpeakerRestore, ReadsTheSplayAngleThroughTheSetter)
{
    const auto& param = GetParam();
    Speaker speaker;
    // Starts from 6, so any restore that is refused leaves 6.
    ASSERT_TRUE (speaker.setSplayAngle (6));

    juce::XmlElement element ("Speaker");
    if (param.attributeName != nullptr)
        element.setAttribute (param.attributeName, param.text);

    speaker.restoreAll (&element);
    EXPECT_EQ (speaker.getSplayAngle(), param.expectedAngle);
}

// "  4deg" gives 4, because leading spaces are skipped and reading stops at the first non-digit.
// "abc" reads as 0, which is valid. 4294967308 is 2^32 + 12, so a reading wrapped to 32 bits would
// give the valid 12, and the expected 6 shows that does not happen.
INSTANTIATE_TEST_SUITE_P (
    Cases, SpeakerRestore,
    ::testing::Values (SpeakerRestoreCase { "Valid", "splayAngle", "12", 12 },
                       SpeakerRestoreCase { "LeadingSpaceAndDigits", "splayAngle", "  4deg", 4 },
                       SpeakerRestoreCase { "LettersReadAsZero", "splayAngle", "abc", 0 },
                       SpeakerRestoreCase { "InvalidKeepsTheAngle", "splayAngle", "18", 6 },
                       SpeakerRestoreCase { "PastTheIntRangeKeepsTheAngle", "splayAngle", "4294967308", 6 },
                       SpeakerRestoreCase { "NegativeKeepsTheAngle", "splayAngle", "-4", 6 },
                       SpeakerRestoreCase { "MissingKeepsTheAngle", nullptr, "", 6 },
                       SpeakerRestoreCase { "NameComparedExactly", "SplayAngle", "12", 6 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Speaker, RestoresNothingFromAnElementOfAnotherName)
{
    Speaker speaker;
    // "speaker" differs in case from "Speaker", so restoreAll reads nothing and the angle stays at
    // the default 20.
    juce::XmlElement element ("speaker");
    element.setAttribute ("splayAngle", 4);

    speaker.restoreAll (&element);
    EXPECT_EQ (speaker.getSplayAngle(), 20);
}
