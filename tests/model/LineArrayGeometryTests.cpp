/*
 * Holds LineArray's rigging geometry and load figures to numbers and rules. The default array is
 * checked to three significant digits, and other rig types are checked against independently
 * recomputed figures. Further tests cover out-of-range queries, the direction each splay angle
 * turns by type, and flybar hole choice by angle, including extreme and non-finite angles. They
 * also cover free hanging after every change, link-force balance, frame-dependent connections and
 * bounds, hit testing, and re-running calculation passes without changing any result. Most tests
 * build their own array, so no state carries between them.
 */
#include "model/LineArray.h"
#include "model/Rotation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace
{
    /** The actual value, rounded to three significant digits, is the expected figure. */
    void expectFigure (float actual, float expected)
    {
        // halfUnit is half the place value of the third significant digit. For expected -17.1:
        // log10 17.1 ≈ 1.23, floored to 1, minus 2 gives 10^-1 = 0.1, so the tolerance is 0.05.
        // The factor 1.0001 lets a value right on the rounding boundary pass despite float error.
        // An expected 0 yields log10 of -inf, hence a tolerance of 0, which demands exactness.
        const double halfUnit = 0.5 * std::pow (10.0, std::floor (std::log10 (std::abs ((double) expected))) - 2.0);
        EXPECT_NEAR (actual, expected, halfUnit * 1.0001);
    }

    // Design factors read as infinity when nothing loads the links.
    constexpr float infinity = std::numeric_limits<float>::infinity();
}

TEST (LineArrayDefault, HasTheFiguresOfTheDefaultArray)
{
    const LineArray array;

    EXPECT_EQ (array.getType(), LineArrayType::singlePickPoint);
    EXPECT_EQ (array.getNumberOfModules(), 8);
    // The default array hangs from hole 5, the hole that matches module 1's own aiming angle.
    EXPECT_EQ (array.getFlybarPickPointForGivenAngle (array.getAimingAngle (1)), 5);
    // Index -1 answers for the hole in use, here the same as hole 5.
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (5));
    expectFigure (array.getFlybarPickPointDistance (-1), -17.1f);
    // Across the cases here, a hanging rig's frame angle is module 1's aiming angle plus 10: -3.58
    // gives 6.42, -8 gives 2, and 7.10363 gives 17.10363.
    expectFigure (array.getFrameAngle(), 6.42f);

    // Each module's angle is the previous one minus its splay angle. For example, -3.58 - 2 =
    // -5.58 and -5.58 - 4 = -9.58.
    const float aimingAngles[] = { -3.58f, -5.58f, -9.58f, -13.6f, -19.6f, -27.6f, -39.6f, -59.6f };
    for (int module = 1; module <= 8; ++module)
        expectFigure (array.getAimingAngle (module), aimingAngles[module - 1]);

    // Splay angles are listed from module 2, since module 1 has no module above it to splay from.
    const int splayAngles[] = { 2, 4, 4, 6, 8, 12, 20 };
    for (int module = 2; module <= 8; ++module)
        EXPECT_EQ (array.getSplayAngle (module), splayAngles[module - 2]) << module;

    glm::vec3 centerOfGravity;
    array.getCenterOfGravity (centerOfGravity);
    expectFigure (centerOfGravity.x, -22.2f);
    expectFigure (centerOfGravity.y, -44.8f);

    // Element 0's weight covers the flybar plus all eight modules.
    expectFigure (array.getTotalWeight (0), 546.0f);
    expectFigure (array.getMaxFrontLinkStress(), 458.0f);
    expectFigure (array.getMaxRearLinkStress(), 965.0f);
    // These figures agree with the limit divided by stress checked below: 18000 / 458 ≈ 39.3 and
    // 18000 / 965 ≈ 18.7.
    expectFigure (array.getMaxFrontLinkStressDesignFactor(), 39.3f);
    expectFigure (array.getMaxRearLinkStressDesignFactor(), 18.7f);
    // The net factor equals the smaller of the two factors, here the rear one.
    expectFigure (array.getNetDesignFactor(), 18.7f);

    // The formulas give -7.765 here (not the rounder -7.77).
    EXPECT_NEAR (array.getMinimumAimingAngle(), -7.765f, 1.0e-3f);
    expectFigure (array.getMaximumAimingAngle(), 16.3f);
}

namespace
{
    /** The figures of one rig, recomputed independently in single precision from the same formulas
        (to about six significant digits), so that the other rigging types, whose safety figures
        rest on other branches of the calculation, are held to numbers as well.
    */
    struct FiguresCase
    {
        const char* name;
        std::function<void (LineArray&)> configure;
        // hole is the pick point the configured rig is expected to hang from. Index -1 must answer
        // the same distance.
        int hole;
        // aimingAngle is module 1's angle, which for a hanging rig can differ from the angle asked
        // for.
        float aimingAngle, frameAngle;
        float centerOfGravityX, centerOfGravityY;
        float totalWeight, maxFrontLinkStress, maxRearLinkStress, netDesignFactor;
        float minimumAimingAngle, maximumAimingAngle;

        friend void PrintTo (const FiguresCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayFigures : public ::testing::TestWithParam<FiguresCase>
    {
    };

    // The tolerance is relative 1e-5 plus an absolute 1e-5, so expectations of exactly 0, like a
    // level ground stack's angles, still get a small band.
    void expectRecomputed (float actual, float expected, const char* what)
    {
        EXPECT_NEAR (actual, expected, 1.0e-5f * std::abs (expected) + 1.0e-5f) << what;
    }
}

TEST_P (LineArrayFigures, MatchTheRecomputedFigures)
{
    const auto& c = GetParam();
    LineArray array;
    c.configure (array);

    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (c.hole));
    expectRecomputed (array.getAimingAngle (1), c.aimingAngle, "aiming angle");
    expectRecomputed (array.getFrameAngle(), c.frameAngle, "frame angle");

    glm::vec3 centerOfGravity;
    array.getCenterOfGravity (centerOfGravity);
    expectRecomputed (centerOfGravity.x, c.centerOfGravityX, "centre of gravity x");
    expectRecomputed (centerOfGravity.y, c.centerOfGravityY, "centre of gravity y");

    expectRecomputed (array.getTotalWeight (0), c.totalWeight, "total weight");
    expectRecomputed (array.getMaxFrontLinkStress(), c.maxFrontLinkStress, "front link");
    expectRecomputed (array.getMaxRearLinkStress(), c.maxRearLinkStress, "rear link");
    expectRecomputed (array.getNetDesignFactor(), c.netDesignFactor, "net design factor");
    expectRecomputed (array.getMinimumAimingAngle(), c.minimumAimingAngle, "minimum aiming angle");
    expectRecomputed (array.getMaximumAimingAngle(), c.maximumAimingAngle, "maximum aiming angle");
}

INSTANTIATE_TEST_SUITE_P (
    Rigs, LineArrayFigures,
    ::testing::Values (
        FiguresCase { "GroundStackLevel", [] (LineArray& a) { a.setType (LineArrayType::groundStack); },
                      31, 0.0f, 0.0f, -14.15674f, 50.01671f, 568.687f, 305.4361f, 793.9109f, 22.67257f, -5.8f, 5.8f },
        FiguresCase { "GroundStackAtItsMaximum", [] (LineArray& a)
                      {
                          // At the +5.8 limit both link stresses rise above the level case and the
                          // net design factor falls from about 22.7 to 16.8.
                          a.setType (LineArrayType::groundStack);
                          a.setAimingAngle (5.8f);
                      },
                      31, 5.8f, 5.8f, -14.15674f, 50.01671f, 568.687f, 562.127f, 1070.777f, 16.81022f, -5.8f, 5.8f },
        FiguresCase { "GroundStackOf5Tilted", [] (LineArray& a)
                      {
                          a.setType (LineArrayType::groundStack);
                          a.setNumberOfModules (5);
                          a.setAimingAngle (-4.0f);
                          a.setSplayAngle (3, 0);
                      },
                      31, -4.0f, -4.0f, -8.666395f, 33.02644f, 377.374f, 120.0995f, 199.4111f, 90.26578f, -5.8f, 5.8f },
        FiguresCase { "FrontBackOf12", [] (LineArray& a)
                      {
                          a.setType (LineArrayType::frontBack);
                          a.setNumberOfModules (12);
                          a.setAimingAngle (-8.0f);
                      },
                      31, -8.0f, 2.0f, -37.56847f, -55.78289f, 800.652f, 2301.056f, 3065.832f, 5.871163f, 7.10363f, 23.95935f },
        // The frame angle asked for lies beyond the rear end: the array hangs from hole 0.
        FiguresCase { "SinglePickPointOf12", [] (LineArray& a) { a.setNumberOfModules (12); },
                      0, 7.10363f, 17.10363f, -37.56847f, -55.78289f, 800.652f, 1213.86f, 1809.926f, 9.945161f, 7.10363f, 23.95935f },
        FiguresCase { "SinglePickPointAimedUp", [] (LineArray& a) { a.setAimingAngle (4.0f); },
                      14, 3.744975f, 13.74498f, -22.15307f, -44.82334f, 545.568f, 203.048f, 610.8528f, 29.467f, -7.764783f, 16.3f }),
    [] (const auto& info) { return std::string (info.param.name); });

// 8 × 63.771 + 35.4 = 545.568, the total the aimed-up case expects and the 546 the default figures
// round to.
TEST (LineArrayDefault, WeightsSumFromTheFarEnd)
{
    const LineArray array;
    const float moduleMass = 63.771f;

    EXPECT_FLOAT_EQ (array.getTotalWeight (8), moduleMass);
    // Each element's total is its own module plus everything beyond it, checked from module 7 back
    // to module 1.
    for (int element = 7; element >= 1; --element)
        EXPECT_FLOAT_EQ (array.getTotalWeight (element), array.getTotalWeight (element + 1) + moduleMass) << element;

    // Element 0 adds 35.4 for the frame alone, the same weight an array without modules reports.
    EXPECT_FLOAT_EQ (array.getTotalWeight (0), array.getTotalWeight (1) + 35.4f);
    // A single pick point puts all weight on the flybar and nothing on a pull-up.
    EXPECT_EQ (array.getFlybarForce(), array.getTotalWeight (0));
    EXPECT_EQ (array.getPullupForce(), 0.0f);
    EXPECT_EQ (array.getMaxFrontLinkStressLimit(), 18000.0f);
    EXPECT_EQ (array.getMaxRearLinkStressLimit(), 18000.0f);
}

// The default array has modules 1 to 8, so 0 and 9 fall outside the module range. Scalars answer
// 0, lists answer empty, and output arguments are left as they came.
TEST (LineArrayQueries, OutOfRangeAnswers)
{
    LineArray array;
    const juce::Rectangle<float> untouched (1.0f, 2.0f, 3.0f, 4.0f);
    const glm::vec3 marker (7.0f, 8.0f, 9.0f);

    // Element 0 is valid for weights but answers 0 here for an aiming angle.
    EXPECT_EQ (array.getAimingAngle (0), 0.0f);
    EXPECT_EQ (array.getAimingAngle (9), 0.0f);
    EXPECT_EQ (array.getTotalWeight (9), 0.0f);
    EXPECT_EQ (array.getTotalWeight (-1), 0.0f);
    EXPECT_EQ (array.getSplayAngle (0), 0);
    EXPECT_EQ (array.getSplayAngle (9), 0);
    EXPECT_EQ (array.getSpeakerAngleWhenTopIsParallelToFloor (9), 0.0f);
    EXPECT_TRUE (array.getValidSplayAngles (9).isEmpty());

    // -1 and 9 lie outside 0..8. Element 0 is left out of this loop because it has a valid
    // bounding rect.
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

    // Module-indexed connection queries reject 0 as well as 9.
    for (const int module : { 0, 9 })
    {
        auto v = marker;
        array.getSpeakerConnection (module, v);
        array.getFrontSpeakerConnection (module, v);
        array.getOffsetFromFrontConnectionToRearConnection (module, v, false);
        array.getOffsetFromFrontTopConnectionToSplayAnglePin (module, v);
        EXPECT_EQ (v, marker) << module;
    }

    // Element 0 has no links, so front stays untouched; rear is not checked.
    auto front = marker, rear = marker;
    array.getForceVectors (0, front, rear);
    EXPECT_EQ (front, marker);
}

// Modules beyond the count stay created: module 5 keeps its default splay of 6 while answering 0
// as an aiming angle and having no bounds.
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
    // The pin starts at zero, so a non-zero result shows that the query wrote to it.
    EXPECT_NE (pin, glm::vec3 (0.0f));
}

// An array without modules keeps its frame: element 0 weighs 35.4, stresses are 0, and every
// design factor is infinite, consistent with a limit divided by zero stress.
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
    // Exact equality is used: the frame-only centre of gravity is a fixed figure.
    EXPECT_EQ (centerOfGravity, glm::vec3 (-10.171907f, 0.164364f, 0.0f));
    // The point lies over no module and no frame, so the answer is -1.
    EXPECT_EQ (array.getModuleAtPoint ({ 5.0f, -30.0f }), -1);

    // Without a centre of gravity below it, the flybar keeps its hole whatever the angle.
    const int hole = array.getFlybarPickPointForGivenAngle (0.0f);
    EXPECT_EQ (array.getFlybarPickPointDistance (hole), array.getFlybarPickPointDistance (-1));
    for (const float angle : { -30.0f, 30.0f })
        EXPECT_EQ (array.getFlybarPickPointForGivenAngle (angle), hole) << angle;
}

namespace
{
    // sign is -1 for hanging rigs, where each module turns further down than the one above, and +1
    // for the ground stack, where it turns up.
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

    // Module 1 has no predecessor, so the loop starts at 2. For the default rig, module 2's step
    // is -2 degrees.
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
    // The cast from 3 runs through the same check as the named types: every non-single-pick-point
    // value answers hole 31 for any angle, and 0 as the distance in use.
    for (const auto type : { LineArrayType::frontBack, LineArrayType::groundStack, static_cast<LineArrayType> (3) })
    {
        LineArray array;
        ASSERT_TRUE (array.setType (type));

        for (const float angle : { -30.0f, -3.9f, 0.0f, 12.0f })
            EXPECT_EQ (array.getFlybarPickPointForGivenAngle (angle), 31) << (int) type << " " << angle;

        EXPECT_EQ (array.getFlybarPickPointDistance (-1), 0.0f);
    }

    LineArray singlePickPoint;
    // Holes are ordered by angle: -3.9 lands on 5, lower angles on lower holes, higher angles on
    // higher holes.
    EXPECT_EQ (singlePickPoint.getFlybarPickPointForGivenAngle (-3.9f), 5);
    EXPECT_LT (singlePickPoint.getFlybarPickPointForGivenAngle (-7.0f), 5);
    EXPECT_GT (singlePickPoint.getFlybarPickPointForGivenAngle (5.0f), 5);
}

namespace
{
    // On the flybar module 1 aims 10 degrees down at frame angle 0.
    constexpr float levelAngleOnTheFlybar = -10.0f;

    constexpr int frontEnd = 31;   // the hole of the largest aiming angle
    constexpr int rearEnd = 0;     // the hole of the smallest
    // Hole 5 is the default array's hole, which an angle that picks no end leaves in place.
    constexpr int defaultHole = 5;

    // For example, frame 90 gives aiming 80, and frame -350 gives -360.
    float aimingAngleAtFrameAngle (float frameAngle)
    {
        return frameAngle + levelAngleOnTheFlybar;
    }

    struct FarAngleCase
    {
        const char* name;
        float aimingAngle;
        int hole;
    };

    std::ostream& operator<< (std::ostream& stream, const FarAngleCase& c)
    {
        return stream << c.name << " " << c.aimingAngle;
    }

    class LineArrayFarAngle : public ::testing::TestWithParam<FarAngleCase> {};
}

TEST_P (LineArrayFarAngle, ChoosesTheHoleAtTheEndItLiesBeyond)
{
    const LineArray array;
    // This establishes that the front end has the higher angle, the premise for which end each far
    // angle lies beyond.
    ASSERT_GT (array.getInitialAimingAngle (frontEnd), array.getInitialAimingAngle (rearEnd));

    EXPECT_EQ (array.getFlybarPickPointForGivenAngle (GetParam().aimingAngle), GetParam().hole);
}

TEST_P (LineArrayFarAngle, SettingItHangsTheArrayFromThatHole)
{
    LineArray array;
    // Setting even an extreme angle is accepted rather than refused.
    ASSERT_TRUE (array.setAimingAngle (GetParam().aimingAngle));

    const int hole = GetParam().hole;
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (hole));
    // Module 1 takes the chosen hole's angle, not the angle that was asked for.
    EXPECT_NEAR (array.getAimingAngle (1), array.getInitialAimingAngle (hole), 1.0e-4f);
    // Even for infinite or NaN requests the resulting rig still yields a finite rear stress.
    EXPECT_TRUE (std::isfinite (array.getMaxRearLinkStress()));
}

// The cases straddle quarter and near-full turns of the frame, huge and infinite values, and NaN,
// each resolving to an end or to the default hole.
INSTANTIATE_TEST_SUITE_P (
    Angles, LineArrayFarAngle,
    ::testing::Values (FarAngleCase { "Plus100", 100.0f, frontEnd },
                       FarAngleCase { "Minus100", -100.0f, rearEnd },
                       FarAngleCase { "Plus90", 90.0f, frontEnd },
                       FarAngleCase { "Minus90", -90.0f, rearEnd },
                       FarAngleCase { "FrameAtAQuarterTurn", aimingAngleAtFrameAngle (90.0f), frontEnd },
                       FarAngleCase { "FrameAtAQuarterTurnBack", aimingAngleAtFrameAngle (-90.0f), rearEnd },
                       FarAngleCase { "FrameJustShortOfAQuarterTurn", aimingAngleAtFrameAngle (std::nextafter (90.0f, 0.0f)), frontEnd },
                       FarAngleCase { "FrameJustShortOfAQuarterTurnBack", aimingAngleAtFrameAngle (std::nextafter (-90.0f, 0.0f)), rearEnd },
                       FarAngleCase { "FrameNearlyAFullTurn", aimingAngleAtFrameAngle (350.0f), frontEnd },
                       FarAngleCase { "FrameNearlyAFullTurnBack", aimingAngleAtFrameAngle (-350.0f), rearEnd },
                       FarAngleCase { "Huge", 1.0e30f, frontEnd },
                       FarAngleCase { "HugeNegative", -1.0e30f, rearEnd },
                       FarAngleCase { "Infinity", infinity, frontEnd },
                       FarAngleCase { "MinusInfinity", -infinity, rearEnd },
                       FarAngleCase { "NotANumberKeepsTheHole", std::numeric_limits<float>::quiet_NaN(), defaultHole }),
    [] (const auto& info) { return std::string (info.param.name); });

// Types 1 to 3 put the whole weight on the flybar, type 4 puts none on it, and none of them uses a
// pull-up.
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

// The same array is changed step by step. After each change the hole in use must match module 1's
// angle, and the centre of gravity must sit under the pick point.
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
        // The pick point lies on the frame's x axis at the hole distance, turned by the frame
        // angle like the centre of gravity.
        const auto pickPoint = frame * glm::vec3 (array.getFlybarPickPointDistance (-1), 0.0f, 0.0f);
        // Equal x after turning means the centre of gravity is directly below the pick point,
        // within 1e-3.
        EXPECT_NEAR ((frame * centerOfGravity).x, pickPoint.x, 1.0e-3f);
    };

    expectHangingFreely ("default");
    ASSERT_TRUE (array.setNumberOfModules (12));
    expectHangingFreely ("12 modules");
    ASSERT_TRUE (array.setSplayAngle (3, 0));
    expectHangingFreely ("splay");
    ASSERT_TRUE (array.setAimingAngle (2.0f));
    expectHangingFreely ("aiming angle");
    // Passing through the ground stack and back must restore a freely hanging rig, not keep the
    // ground stack's placement.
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
            // Horizontal components cancel, so the pair is a pure vertical load plus a couple.
            EXPECT_NEAR (sum.x, 0.0f, 1.0e-3f);
            // The vertical sum equals the weight carried from this module to the far end, as
            // summed by getTotalWeight.
            EXPECT_NEAR (sum.y, array.getTotalWeight (module), 1.0e-3f) << module;

            largestFront = juce::jmax (largestFront, glm::length (front));
            largestRear = juce::jmax (largestRear, glm::length (rear));
        }

        // Exact equality: the maxima are the largest vector lengths over all modules.
        EXPECT_EQ (array.getMaxFrontLinkStress(), largestFront);
        EXPECT_EQ (array.getMaxRearLinkStress(), largestRear);
        // The net factor is the weaker of the two link factors.
        EXPECT_EQ (array.getNetDesignFactor(),
                   juce::jmin (array.getMaxFrontLinkStressDesignFactor(), array.getMaxRearLinkStressDesignFactor()));
    }
}

// When hanging, a module's front connection is the origin and its connection sits below it. On the
// ground stack the connection is negated and the front connection takes the hanging value.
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

    // Every module has the same local bounds in either rig type; only the frame's rectangle
    // changes with the type.
    const juce::Rectangle<float> moduleBounds (-19.8f, -12.5f, 20.2f, 12.3f);
    juce::Rectangle<float> bounds;
    array.getBoundingRect (0, bounds);
    EXPECT_EQ (bounds, juce::Rectangle<float> (-21.06f, -1.95f, 21.72f, 3.75f));
    array.getBoundingRect (8, bounds);
    EXPECT_EQ (bounds, moduleBounds);

    ASSERT_TRUE (array.setType (LineArrayType::groundStack));

    array.getSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (2.305f, 13.0733f, -0.0f));
    array.getFrontSpeakerConnection (2, v);
    EXPECT_EQ (v, glm::vec3 (-2.305f, -13.0733f, 0.0f));
    array.getOffsetFromFrontConnectionToRearConnection (8, v, false);
    // This is the hanging offset turned by module 8's splay: length √(8.509² + 3.097²) ≈ 9.055,
    // and 3.097 / 8.509 ≈ tan 20°.
    EXPECT_EQ (v, glm::vec3 (-8.509029f, 3.097033f, 0.0f));
    array.getOffsetFromFrontConnectionToRearConnection (8, v, true);
    // With the flag set, the ground stack answers the unturned hanging offset.
    EXPECT_EQ (v, glm::vec3 (-9.055118f, 0.0f, 0.0f));
    array.getFrontSpeakerAssemblyConnection (v);
    EXPECT_EQ (v, glm::vec3 (-0.556102f, 5.866496f, 0.0f));

    array.getBoundingRect (0, bounds);
    EXPECT_EQ (bounds, juce::Rectangle<float> (-26.778543f, 1.593996f, 33.15354f, 3.6275f));
    array.getBoundingRect (1, bounds);
    EXPECT_EQ (bounds, moduleBounds);
}

namespace
{
    struct HitCase
    {
        const char* name;
        LineArrayType type;
        float x, y;
        // expectedElement is 0 for the frame, a module number, or -1 when nothing is hit.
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
// y -1.8 lies in both. Ground: the frame spans y 1.594 to 5.22 and module 1 stands at y 5.866. The
// points of modules 5 and 8 are the centres of their rectangles, carried out through every splay
// angle below them, so a turn the wrong way misses them.
INSTANTIATE_TEST_SUITE_P (
    Cases, LineArrayHitTest,
    ::testing::Values (HitCase { "FlybarCentre", LineArrayType::singlePickPoint, -10.0f, 0.0f, 0 },
                       HitCase { "FrameWinsOverModule1", LineArrayType::singlePickPoint, -5.0f, -1.8f, 0 },
                       HitCase { "Module1BelowTheFlybar", LineArrayType::singlePickPoint, -5.0f, -6.0f, 1 },
                       HitCase { "Module2", LineArrayType::singlePickPoint, -5.0f, -20.0f, 2 },
                       HitCase { "Module5", LineArrayType::singlePickPoint, -24.9f, -56.4f, 5 },
                       HitCase { "Module8AtTheBottom", LineArrayType::singlePickPoint, -47.3f, -80.6f, 8 },
                       HitCase { "FarAway", LineArrayType::singlePickPoint, 100.0f, 100.0f, -1 },
                       HitCase { "AboveTheFlybar", LineArrayType::singlePickPoint, -10.0f, 3.0f, -1 },
                       HitCase { "GroundFrame", LineArrayType::groundStack, -10.0f, 3.0f, 0 },
                       HitCase { "Module1OnTheGroundFrame", LineArrayType::groundStack, -8.0f, 10.0f, 1 },
                       HitCase { "Module2OfTheStack", LineArrayType::groundStack, -8.0f, 23.0f, 2 },
                       HitCase { "Module5OfTheStack", LineArrayType::groundStack, -14.3f, 61.5f, 5 },
                       HitCase { "Module8AtTheTop", LineArrayType::groundStack, -30.7f, 90.3f, 8 },
                       HitCase { "BelowTheGroundFrame", LineArrayType::groundStack, -10.0f, 0.0f, -1 }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    /** Every result the passes derive, as the queries answer them. */
    std::vector<float> everyResult (const LineArray& array)
    {
        // The snapshot covers the stresses, the frame angle, and for each element from 0 to the
        // module count its weight, angle and both force vectors.
        std::vector<float> results { array.getMaxFrontLinkStress(), array.getMaxRearLinkStress(), array.getFrameAngle() };

        for (int element = 0; element <= array.getNumberOfModules(); ++element)
        {
            // Outputs start at zero so that elements the query leaves untouched, like element 0,
            // contribute stable zeros.
            glm::vec3 front (0.0f), rear (0.0f);
            array.getForceVectors (element, front, rear);
            results.insert (results.end(), { array.getTotalWeight (element), array.getAimingAngle (element), front.x, front.y, rear.x, rear.y });
        }

        return results;
    }
}

// The benchmark times the passes by running them again; that must not change what they derived.
TEST (LineArrayMeasurement, RunningAPassAgainLeavesEveryResultAsItWas)
{
    for (const auto type : { LineArrayType::singlePickPoint, LineArrayType::frontBack, LineArrayType::groundStack })
    {
        LineArray array;
        ASSERT_TRUE (array.setType (type));
        // Splay 3 is changed so the snapshot is taken from a rig that differs from the default.
        ASSERT_TRUE (array.setSplayAngle (3, 8));
        const auto before = everyResult (array);

        // Each pass is rerun alone, and exact vector equality requires every result to stay
        // bit-for-bit unchanged.
        for (const auto pass : { LineArray::Pass::totalWeights, LineArray::Pass::aimingAngles,
                                 LineArray::Pass::centerOfGravities, LineArray::Pass::stresses })
        {
            array.rerunPassForMeasurement (pass);
            EXPECT_EQ (everyResult (array), before) << "type " << (int) type << ", pass " << (int) pass;
        }
    }
}
