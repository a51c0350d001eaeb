#include "model/LineArray.h"
#include "model/Rotation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    /** The actual value, rounded to three significant digits, is the expected figure. */
    void expectFigure (float actual, float expected)
    {
        const double halfUnit = 0.5 * std::pow (10.0, std::floor (std::log10 (std::abs ((double) expected))) - 2.0);
        EXPECT_NEAR (actual, expected, halfUnit * 1.0001);
    }

    constexpr float infinity = std::numeric_limits<float>::infinity();
}

TEST (LineArrayDefault, HasTheFiguresOfTheDefaultArray)
{
    const LineArray array;

    EXPECT_EQ (array.getType(), LineArrayType::singlePickPoint);
    EXPECT_EQ (array.getNumberOfModules(), 8);
    EXPECT_EQ (array.getFlybarPickPointForGivenAngle (array.getAimingAngle (1)), 5);
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (5));
    expectFigure (array.getFlybarPickPointDistance (-1), -17.1f);
    expectFigure (array.getFrameAngle(), 6.42f);

    const float aimingAngles[] = { -3.58f, -5.58f, -9.58f, -13.6f, -19.6f, -27.6f, -39.6f, -59.6f };
    for (int module = 1; module <= 8; ++module)
        expectFigure (array.getAimingAngle (module), aimingAngles[module - 1]);

    const int splayAngles[] = { 2, 4, 4, 6, 8, 12, 20 };
    for (int module = 2; module <= 8; ++module)
        EXPECT_EQ (array.getSplayAngle (module), splayAngles[module - 2]) << module;

    glm::vec3 centerOfGravity;
    array.getCenterOfGravity (centerOfGravity);
    expectFigure (centerOfGravity.x, -22.2f);
    expectFigure (centerOfGravity.y, -44.8f);

    expectFigure (array.getTotalWeight (0), 546.0f);
    expectFigure (array.getMaxFrontLinkStress(), 458.0f);
    expectFigure (array.getMaxRearLinkStress(), 965.0f);
    expectFigure (array.getMaxFrontLinkStressDesignFactor(), 39.3f);
    expectFigure (array.getMaxRearLinkStressDesignFactor(), 18.7f);
    expectFigure (array.getNetDesignFactor(), 18.7f);

    // The formulas give -7.765 here (not the rounder -7.77).
    EXPECT_NEAR (array.getMinimumAimingAngle(), -7.765f, 1.0e-3f);
    expectFigure (array.getMaximumAimingAngle(), 16.3f);
}

TEST (LineArrayDefault, WeightsSumFromTheFarEnd)
{
    const LineArray array;
    const float moduleMass = 63.771f;

    EXPECT_FLOAT_EQ (array.getTotalWeight (8), moduleMass);
    for (int element = 7; element >= 1; --element)
        EXPECT_FLOAT_EQ (array.getTotalWeight (element), array.getTotalWeight (element + 1) + moduleMass) << element;

    EXPECT_FLOAT_EQ (array.getTotalWeight (0), array.getTotalWeight (1) + 35.4f);
    EXPECT_EQ (array.getFlybarForce(), array.getTotalWeight (0));
    EXPECT_EQ (array.getPullupForce(), 0.0f);
    EXPECT_EQ (array.getMaxFrontLinkStressLimit(), 18000.0f);
    EXPECT_EQ (array.getMaxRearLinkStressLimit(), 18000.0f);
}

TEST (LineArrayQueries, OutOfRangeAnswers)
{
    LineArray array;
    const juce::Rectangle<float> untouched (1.0f, 2.0f, 3.0f, 4.0f);
    const glm::vec3 marker (7.0f, 8.0f, 9.0f);

    EXPECT_EQ (array.getAimingAngle (0), 0.0f);
    EXPECT_EQ (array.getAimingAngle (9), 0.0f);
    EXPECT_EQ (array.getTotalWeight (9), 0.0f);
    EXPECT_EQ (array.getTotalWeight (-1), 0.0f);
    EXPECT_EQ (array.getSplayAngle (0), 0);
    EXPECT_EQ (array.getSplayAngle (9), 0);
    EXPECT_EQ (array.getSpeakerAngleWhenTopIsParallelToFloor (9), 0.0f);
    EXPECT_TRUE (array.getValidSplayAngles (9).isEmpty());

    for (const int element : { -1, 9 })
    {
        auto rect = untouched;
        array.getBoundingRect (element, rect);
        EXPECT_EQ (rect, untouched) << element;

        auto front = marker, rear = marker;
        array.getForceVectors (element, front, rear);
        EXPECT_EQ (front, marker) << element;
        EXPECT_EQ (rear, marker) << element;
    }

    for (const int module : { 0, 9 })
    {
        auto v = marker;
        array.getSpeakerConnection (module, v);
        array.getFrontSpeakerConnection (module, v);
        array.getOffsetFromFrontConnectionToRearConnection (module, v, false);
        array.getOffsetFromFrontTopConnectionToSplayAnglePin (module, v);
        EXPECT_EQ (v, marker) << module;
    }

    auto front = marker, rear = marker;
    array.getForceVectors (0, front, rear);
    EXPECT_EQ (front, marker);
}

TEST (LineArrayQueries, ModulesOutOfUseKeepTheirSplayAnglesButNothingElse)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (3));

    EXPECT_EQ (array.getSplayAngle (5), 6);
    EXPECT_FALSE (array.getValidSplayAngles (5).isEmpty());
    EXPECT_EQ (array.getAimingAngle (5), 0.0f);

    const juce::Rectangle<float> untouched (1.0f, 2.0f, 3.0f, 4.0f);
    auto rect = untouched;
    array.getBoundingRect (5, rect);
    EXPECT_EQ (rect, untouched);

    // Geometry queries accept every created module.
    glm::vec3 pin (0.0f);
    array.getOffsetFromFrontTopConnectionToSplayAnglePin (5, pin);
    EXPECT_NE (pin, glm::vec3 (0.0f));
}

TEST (LineArrayQueries, AnArrayWithoutModules)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (0));

    EXPECT_EQ (array.getTotalWeight (0), 35.4f);
    EXPECT_EQ (array.getTotalWeight (1), 0.0f);
    EXPECT_EQ (array.getMaxFrontLinkStress(), 0.0f);
    EXPECT_EQ (array.getMaxRearLinkStress(), 0.0f);
    EXPECT_EQ (array.getMaxFrontLinkStressDesignFactor(), infinity);
    EXPECT_EQ (array.getMaxRearLinkStressDesignFactor(), infinity);
    EXPECT_EQ (array.getNetDesignFactor(), infinity);

    // Module 1's aiming angle reads as 0, so the frame angle is -(t1 + off).
    EXPECT_EQ (array.getAimingAngle (1), 0.0f);
    EXPECT_EQ (array.getFrameAngle(), 10.0f);

    glm::vec3 centerOfGravity;
    array.getCenterOfGravity (centerOfGravity);
    EXPECT_EQ (centerOfGravity, glm::vec3 (-10.171907f, 0.164364f, 0.0f));
    EXPECT_EQ (array.getModuleAtPoint ({ 5.0f, -30.0f }), -1);
}

namespace
{
    struct AimingDirectionCase
    {
        LineArrayType type;
        float sign; // of a[k] - a[k - 1] per splay degree
    };

    class LineArrayAimingDirection : public ::testing::TestWithParam<AimingDirectionCase>
    {
    };
}

TEST_P (LineArrayAimingDirection, EachSplayAngleTurnsTheNextModule)
{
    LineArray array;
    ASSERT_TRUE (array.setType (GetParam().type));

    for (int module = 2; module <= array.getNumberOfModules(); ++module)
        EXPECT_NEAR (array.getAimingAngle (module) - array.getAimingAngle (module - 1),
                     GetParam().sign * (float) array.getSplayAngle (module), 1.0e-4f)
            << module;
}

INSTANTIATE_TEST_SUITE_P (Types, LineArrayAimingDirection,
                          ::testing::Values (AimingDirectionCase { LineArrayType::singlePickPoint, -1.0f },
                                             AimingDirectionCase { LineArrayType::frontBack, -1.0f },
                                             AimingDirectionCase { LineArrayType::groundStack, 1.0f }));

TEST (LineArrayQueries, OnlyTheSinglePickPointChoosesAHoleByAngle)
{
    for (const auto type : { LineArrayType::frontBack, LineArrayType::groundStack, static_cast<LineArrayType> (3) })
    {
        LineArray array;
        ASSERT_TRUE (array.setType (type));

        for (const float angle : { -30.0f, -3.9f, 0.0f, 12.0f })
            EXPECT_EQ (array.getFlybarPickPointForGivenAngle (angle), 31) << (int) type << " " << angle;

        EXPECT_EQ (array.getFlybarPickPointDistance (-1), 0.0f);
    }

    LineArray singlePickPoint;
    EXPECT_EQ (singlePickPoint.getFlybarPickPointForGivenAngle (-3.9f), 5);
    EXPECT_LT (singlePickPoint.getFlybarPickPointForGivenAngle (-7.0f), 5);
    EXPECT_GT (singlePickPoint.getFlybarPickPointForGivenAngle (5.0f), 5);
}

TEST (LineArrayQueries, FlybarForceAndPullUpForceByType)
{
    struct Case
    {
        int type;
        bool carriedByTheFlybar;
    };

    for (const auto& c : { Case { 1, true }, Case { 2, true }, Case { 3, true }, Case { 4, false } })
    {
        LineArray array;
        ASSERT_TRUE (array.setType (static_cast<LineArrayType> (c.type)));
        EXPECT_EQ (array.getFlybarForce(), c.carriedByTheFlybar ? array.getTotalWeight (0) : 0.0f) << c.type;
        EXPECT_EQ (array.getPullupForce(), 0.0f);
    }
}

TEST (LineArrayGeometry, TheSinglePickPointHangsFreelyAfterEveryChange)
{
    LineArray array;

    const auto expectHangingFreely = [&array] (const char* step)
    {
        SCOPED_TRACE (step);
        EXPECT_NEAR (array.getInitialAimingAngle (-1), array.getAimingAngle (1), 1.0e-4f);

        // The centre of gravity, turned by the frame angle, lies straight below the pick point.
        glm::vec3 centerOfGravity;
        array.getCenterOfGravity (centerOfGravity);
        const Rotation frame (array.getFrameAngle());
        const auto pickPoint = frame * glm::vec3 (array.getFlybarPickPointDistance (-1), 0.0f, 0.0f);
        EXPECT_NEAR ((frame * centerOfGravity).x, pickPoint.x, 1.0e-3f);
    };

    expectHangingFreely ("default");
    ASSERT_TRUE (array.setNumberOfModules (12));
    expectHangingFreely ("12 modules");
    ASSERT_TRUE (array.setSplayAngle (3, 0));
    expectHangingFreely ("splay");
    ASSERT_TRUE (array.setAimingAngle (2.0f));
    expectHangingFreely ("aiming angle");
    ASSERT_TRUE (array.setType (LineArrayType::groundStack));
    ASSERT_TRUE (array.setType (LineArrayType::singlePickPoint));
    expectHangingFreely ("back from the ground stack");
}

TEST (LineArrayGeometry, LinkForcesCarryTheWeightOfEachModuleAndBeyond)
{
    for (const auto type : { LineArrayType::singlePickPoint, LineArrayType::frontBack, LineArrayType::groundStack })
    {
        LineArray array;
        ASSERT_TRUE (array.setType (type));

        float largestFront = 0.0f, largestRear = 0.0f;

        for (int module = 1; module <= array.getNumberOfModules(); ++module)
        {
            glm::vec3 front, rear;
            array.getForceVectors (module, front, rear);

            // Each link carries half the weight; the couple adds to one what it takes from the other.
            const auto sum = front + rear;
            EXPECT_NEAR (sum.x, 0.0f, 1.0e-3f);
            EXPECT_NEAR (sum.y, array.getTotalWeight (module), 1.0e-3f) << module;

            largestFront = juce::jmax (largestFront, glm::length (front));
            largestRear = juce::jmax (largestRear, glm::length (rear));
        }

        EXPECT_EQ (array.getMaxFrontLinkStress(), largestFront);
        EXPECT_EQ (array.getMaxRearLinkStress(), largestRear);
        EXPECT_EQ (array.getNetDesignFactor(),
                   juce::jmin (array.getMaxFrontLinkStressDesignFactor(), array.getMaxRearLinkStressDesignFactor()));
    }
}

TEST (LineArrayGeometry, ConnectionsDependOnTheFrameKind)
{
    LineArray array;
    glm::vec3 v;

    array.getSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (-2.305f, -13.0733f, 0.0f));
    array.getFrontSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (0.0f));
    array.getOffsetFromFrontConnectionToRearConnection (8, v, false);
    EXPECT_EQ (v, glm::vec3 (-9.055118f, 0.0f, 0.0f)); // module 8 at splay 20
    array.getFrontSpeakerAssemblyConnection (v);
    EXPECT_EQ (v, glm::vec3 (-0.556102f, -1.66f, 0.0f));

    ASSERT_TRUE (array.setType (LineArrayType::groundStack));

    array.getSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (2.305f, 13.0733f, -0.0f));
    array.getFrontSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (-2.305f, -13.0733f, 0.0f));
    array.getOffsetFromFrontConnectionToRearConnection (8, v, false);
    EXPECT_EQ (v, glm::vec3 (-8.509029f, 3.097033f, 0.0f));
    array.getOffsetFromFrontConnectionToRearConnection (8, v, true);
    EXPECT_EQ (v, glm::vec3 (-9.055118f, 0.0f, 0.0f));
    array.getFrontSpeakerAssemblyConnection (v);
    EXPECT_EQ (v, glm::vec3 (-0.556102f, 5.866496f, 0.0f));
}

namespace
{
    struct HitCase
    {
        const char* name;
        LineArrayType type;
        float x, y;
        int expectedElement;

        friend void PrintTo (const HitCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayHitTest : public ::testing::TestWithParam<HitCase>
    {
    };
}

TEST_P (LineArrayHitTest, FindsTheElementUnderAPoint)
{
    LineArray array;
    ASSERT_TRUE (array.setType (GetParam().type));
    EXPECT_EQ (array.getModuleAtPoint ({ GetParam().x, GetParam().y }), GetParam().expectedElement);
}

// Hanging: the flybar spans y -1.95 to 1.8 and module 1 hangs from (-0.556, -1.66), so a point at
// y -1.8 lies in both. Ground: the frame spans y 1.594 to 5.22 and module 1 stands at y 5.866.
INSTANTIATE_TEST_SUITE_P (
    Cases, LineArrayHitTest,
    ::testing::Values (HitCase { "FlybarCentre", LineArrayType::singlePickPoint, -10.0f, 0.0f, 0 },
                       HitCase { "FrameWinsOverModule1", LineArrayType::singlePickPoint, -5.0f, -1.8f, 0 },
                       HitCase { "Module1BelowTheFlybar", LineArrayType::singlePickPoint, -5.0f, -6.0f, 1 },
                       HitCase { "Module2", LineArrayType::singlePickPoint, -5.0f, -20.0f, 2 },
                       HitCase { "FarAway", LineArrayType::singlePickPoint, 100.0f, 100.0f, -1 },
                       HitCase { "AboveTheFlybar", LineArrayType::singlePickPoint, -10.0f, 3.0f, -1 },
                       HitCase { "GroundFrame", LineArrayType::groundStack, -10.0f, 3.0f, 0 },
                       HitCase { "Module1OnTheGroundFrame", LineArrayType::groundStack, -8.0f, 10.0f, 1 },
                       HitCase { "Module2OfTheStack", LineArrayType::groundStack, -8.0f, 23.0f, 2 },
                       HitCase { "BelowTheGroundFrame", LineArrayType::groundStack, -10.0f, 0.0f, -1 }),
    [] (const auto& info) { return std::string (info.param.name); });
