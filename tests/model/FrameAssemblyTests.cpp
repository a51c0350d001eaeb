/*
 * Checks the two frame assemblies through their common IFrameAssembly interface: the row of 32
 * pick-point holes, how a distance snaps to the nearest hole, and each frame's fixed mass,
 * geometry and angle limits. makeFrame maps kind 2 to the ground frame and any other kind to the
 * hanging frame, so the same parameterised hole tests run on both. The closest-hole cases use a
 * hanging frame only. Hole distances run from a negative value at the rear end up to 0 at the
 * front end. Index -1, or any index out of range, reads the frame's current distance.
 */
#include "model/GroundFrameAssembly.h"
#include "model/HangingFrameAssembly.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Distance of hole 0, the rear end. Hole 31 sits at 0, so the row spans 20.403543 in 31 equal
    // gaps.
    constexpr float rowLength = -20.403543f;
    // One gap, about 0.6582, so half a gap is about 0.33.
    constexpr float holeSpacing = 20.403543f / 31.0f;

    // Kind 2 is the ground frame, and every other value, including the 1 the suites pass, gives
    // the hanging frame.
    std::unique_ptr<IFrameAssembly> makeFrame (int kind)
    {
        if (kind == 2)
            return std::make_unique<GroundFrameAssembly>();

        return std::make_unique<HangingFrameAssembly>();
    }
}

namespace
{
    class FrameAssemblyKinds : public ::testing::TestWithParam<int>
    {
    protected:
        // Built afresh for each test from its parameter, so every test starts from a new frame at
        // its starting distance.
        std::unique_ptr<IFrameAssembly> frame = makeFrame (GetParam());
    };
}

TEST_P (FrameAssemblyKinds, HasThirtyTwoEvenlySpacedHolesFromTheRearToTheFrontEnd)
{
    ASSERT_EQ (frame->getTotalNumberOfPickPoints(), 32);
    // Hole 0 is the rear end, and hole 30 lies one gap short of the front end: rowLength / 31 ≈
    // -0.6582.
    EXPECT_FLOAT_EQ (frame->getPickPointDistance (0), rowLength);
    EXPECT_FLOAT_EQ (frame->getPickPointDistance (30), rowLength / 31.0f);
    EXPECT_EQ (frame->getPickPointDistance (31), 0.0f);

    // Each neighbouring pair of holes differs by one gap; the 1e-5 tolerance absorbs float
    // rounding along the row.
    for (int hole = 1; hole < 32; ++hole)
        EXPECT_NEAR (frame->getPickPointDistance (hole) - frame->getPickPointDistance (hole - 1), holeSpacing, 1.0e-5f) << hole;

    // A new frame starts at the front-end hole.
    EXPECT_EQ (frame->getPickPointDistance (-1), 0.0f);
}

namespace
{
    struct ClosestCase
    {
        const char* name;
        float distance;
        int expectedHole;

        friend void PrintTo (const ClosestCase& c, std::ostream* os) { *os << c.name; }
    };

    class FrameClosestPickPoint : public ::testing::TestWithParam<ClosestCase>
    {
    };
}

TEST_P (FrameClosestPickPoint, FindsTheNearestHole)
{
    // The hole-row test above runs the same assertions on both frames, so checking snapping on the
    // hanging frame alone covers the shared row.
    HangingFrameAssembly frame;
    EXPECT_EQ (frame.getClosestPickPoint (GetParam().distance), GetParam().expectedHole);
}

namespace
{
    // Declared at namespace scope before the instantiation below, so it is constructed before the
    // case table reads hole distances from it during static initialisation.
    HangingFrameAssembly referenceFrame;

    float hole (int index) { return referenceFrame.getPickPointDistance (index); }
    // Midpoint between hole lower and hole lower + 1; halfway (4) is the mean of the distances of
    // holes 4 and 5.
    float halfway (int lower) { return (hole (lower) + hole (lower + 1)) / 2.0f; }
}

// Distances beyond either end clamp to hole 0 or hole 31. An exact midpoint goes to the higher
// hole, so halfway (30) gives 31 and halfway (4) gives 5, while 0.01 below that midpoint stays at
// 4. A point 0.01 above hole 9 is far under half a gap, so it stays at 9.
INSTANTIATE_TEST_SUITE_P (
    Cases, FrameClosestPickPoint,
    ::testing::Values (ClosestCase { "FarBelowTheRow", -25.0f, 0 },
                       ClosestCase { "RearEnd", rowLength, 0 },
                       ClosestCase { "ExactHole", hole (17), 17 },
                       ClosestCase { "FrontEnd", 0.0f, 31 },
                       ClosestCase { "AboveTheRow", 5.0f, 31 },
                       ClosestCase { "HalfwayGivesTheHigherHole", halfway (30), 31 },
                       ClosestCase { "HalfwayInsideTheRow", halfway (4), 5 },
                       ClosestCase { "JustBelowHalfway", halfway (4) - 0.01f, 4 },
                       ClosestCase { "JustAboveAHole", hole (9) + 0.01f, 9 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_P (FrameAssemblyKinds, SetPickPointDistanceSnapsToAHole)
{
    // -0.2 lies within half a gap of hole 31 at 0, so the frame snaps to the front end.
    EXPECT_TRUE (frame->setPickPointDistance (-0.2f));

    // The current distance is hole 31's, not the value asked for; any index out of range answers it.
    EXPECT_EQ (frame->getPickPointDistance (-1), 0.0f);
    EXPECT_EQ (frame->getPickPointDistance (32), 0.0f);

    // Hole 5 lies at -20.4035 + 5 × 0.6582 ≈ -17.113 and hole 6 at about -16.454, so -17.0 is
    // nearer hole 5.
    EXPECT_TRUE (frame->setPickPointDistance (-17.0f));
    EXPECT_EQ (frame->getPickPointDistance (-1), frame->getPickPointDistance (5));
}

// Parameter 1 runs the hole tests on the hanging frame and 2 on the ground frame.
INSTANTIATE_TEST_SUITE_P (BothFrames, FrameAssemblyKinds, ::testing::Values (1, 2));

TEST (FrameAssembly, ConstantsOfTheTwoFrames)
{
    struct Case
    {
        int kind;
        float mass;
        glm::vec3 centerOfGravity;
        glm::vec3 frontSpeakerConnection;
        juce::Rectangle<float> bounds;
        float speakerOffsetAngle;
    };

    // Compared with EXPECT_EQ rather than a tolerance, so these literals must match the frames'
    // constants exactly. The bounds are given as x, y, width, height.
    const Case cases[] = {
        { 1, 35.4f, { -10.171907f, 0.164364f, 0.0f }, { -0.556102f, -1.66f, 0.0f }, { -21.06f, -1.95f, 21.72f, 3.75f }, 0.0f },
        { 2, 58.519f, { -10.07f, 3.120496f, 0.0f }, { -0.556102f, 5.866496f, 0.0f }, { -26.778543f, 1.593996f, 33.15354f, 3.6275f }, 10.0f },
    };

    for (const auto& c : cases)
    {
        // Both rows run inside one test, so this tags any failure with the frame kind.
        SCOPED_TRACE (c.kind);
        const auto frame = makeFrame (c.kind);
        glm::vec3 v;
        juce::Rectangle<float> bounds;

        // getType answers the same number makeFrame was given.
        EXPECT_EQ (frame->getType(), c.kind);
        EXPECT_EQ (frame->getMass(), c.mass);
        frame->getCenterOfGravity (v);
        EXPECT_EQ (v, c.centerOfGravity);
        frame->getOffsetToFrontSpeakerConnection (v);
        EXPECT_EQ (v, c.frontSpeakerConnection);
        frame->getBoundingRect (bounds);
        EXPECT_EQ (bounds, c.bounds);
        EXPECT_EQ (frame->getSpeakerOffsetAngle(), c.speakerOffsetAngle);
    }
}

TEST (FrameAssembly, OnlyTheGroundFrameLimitsTheAimingAngle)
{
    const std::unique_ptr<IFrameAssembly> ground = std::make_unique<GroundFrameAssembly>();
    const std::unique_ptr<IFrameAssembly> hanging = std::make_unique<HangingFrameAssembly>();

    // The aiming-angle limits sit on a separate IGroundFrameAssembly interface, reached by
    // dynamic_cast; a null result means the frame has no such limits.
    const auto* limits = dynamic_cast<const IGroundFrameAssembly*> (ground.get());
    ASSERT_NE (limits, nullptr);
    // These ±5.8 degrees are the bounds the line-array tests expect a ground stack to be clamped
    // to.
    EXPECT_EQ (limits->getMinimumAngle(), -5.8f);
    EXPECT_EQ (limits->getMaximumAngle(), 5.8f);

    EXPECT_EQ (dynamic_cast<const IGroundFrameAssembly*> (hanging.get()), nullptr);
}
