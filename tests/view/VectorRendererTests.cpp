/*
 * Checks where the arrow renderer puts its tail and head, using fake paths that record each draw's
 * model matrix and a fake shader whose model matrix starts at a turned and shifted placement. Each
 * test renders through the fixture, maps points of the recorded shapes back into the placement's
 * frame and compares them with lengths worked out by hand. Most tests also check that the shader's
 * model matrix is back at the placement afterwards.
 */
#include "RenderingFakes.h"
#include "view/VectorRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <ostream>

namespace
{
    constexpr float tolerance = 1.0e-4f;

    /** An arrow on fake paths, drawing at a model matrix that is not the identity, so that a
        renderer that forgets to build on it or to restore it shows.
    */
    struct ArrowFixture
    {
        // The placement is put on the shader before the arrow gets it, so every draw builds on a
        // matrix that is not the identity.
        ArrowFixture()
            : arrow (Fakes::makePath (tail), Fakes::makePath (head))
        {
            shader->modelMatrix = placement;
            arrow.setShader (shader);
            arrow.newOpenGLContextCreated();
        }

        /** The tail's far end and the head's apex and base corners, in the placement's frame. */
        glm::vec2 tailEnd() const { return toPlacement (Fakes::mapPoint (tail->draws.back().modelMatrix, 0.0f, -1.0f)); }
        // The distance between the tail's own points (0.5, 0) and (-0.5, 0), so a tail set 0.5
        // wide reads 0.5 only when its frame is not stretched sideways.
        float tailWidth() const
        {
            const auto& m = tail->draws.back().modelMatrix;
            return glm::length (toPlacement (Fakes::mapPoint (m, 0.5f, 0.0f)) - toPlacement (Fakes::mapPoint (m, -0.5f, 0.0f)));
        }
        // The triangle's values hold x,y pairs, so corner 1 reads values 2 and 3.
        glm::vec2 headPoint (int corner) const
        {
            const auto& triangle = head->shapes.back().values;
            return toPlacement (Fakes::mapPoint (head->draws.back().modelMatrix, triangle[(size_t) corner * 2], triangle[(size_t) corner * 2 + 1]));
        }

        // Undoes the placement, so expectations are written in the arrow's own frame.
        glm::vec2 toPlacement (glm::vec2 world) const
        {
            const auto p = glm::inverse (placement) * glm::vec4 (world, 0.0f, 1.0f);
            return { p.x, p.y };
        }

        // Rotating a translated matrix gives translate × rotate: points are turned by 0.3 radians
        // about z first and then shifted by (30, -12).
        const glm::mat4 placement = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (30.0f, -12.0f, 0.0f)), 0.3f, glm::vec3 (0, 0, 1));
        std::shared_ptr<Fakes::BasicShader> shader = std::make_shared<Fakes::BasicShader>();
        Fakes::Path* tail = nullptr;
        Fakes::Path* head = nullptr;
        // Declared after tail and head: its construction fills those pointers, and if it came
        // first, their nullptr initialisers would run afterwards and wipe them.
        VectorRenderer arrow;
    };

    void expectNear (glm::vec2 actual, glm::vec2 expected, const char* what)
    {
        EXPECT_NEAR (actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR (actual.y, expected.y, tolerance) << what;
    }

    //==============================================================================
    struct DirectionCase
    {
        const char* name;
        glm::vec3 vector;
        glm::vec2 tip; // where the tail ends, with scaling 0.02 and no head
    };

    std::ostream& operator<< (std::ostream& stream, const DirectionCase& c) { return stream << c.name; }

    class ArrowDirection : public ::testing::TestWithParam<DirectionCase>
    {
    };

    // With a head of size 0, the tail alone spans the vector times 0.02, so (300, -400) ends at
    // (6, -8), and the empty head's apex sits on that point.
    TEST_P (ArrowDirection, BarStartsAtTheFootAndPointsAlongTheVector)
    {
        const auto& c = GetParam();
        ArrowFixture f;
        f.arrow.setScalingFactor (0.02f);
        f.arrow.setTailWidth (0.5f);
        f.arrow.setArrowHeadDimensions (0.0f, 0.0f);

        f.arrow.render (c.vector);

        ASSERT_EQ (f.tail->draws.size(), 1u);
        ASSERT_EQ (f.head->draws.size(), 1u);
        expectNear (f.toPlacement (Fakes::mapPoint (f.tail->draws[0].modelMatrix, 0.0f, 0.0f)), { 0.0f, 0.0f }, "foot");
        expectNear (f.tailEnd(), c.tip, "tail end");
        EXPECT_NEAR (f.tailWidth(), 0.5f, tolerance);
        expectNear (f.headPoint (0), c.tip, "head apex");

        EXPECT_EQ (f.shader->modelMatrix, f.placement) << "the model matrix is set back";
    }

    // The last case's tiny x maps to 1e-4 × 0.02 = 2e-6, inside the tolerance of (0, -20).
    INSTANTIATE_TEST_SUITE_P (
        Cases, ArrowDirection,
        ::testing::Values (
            DirectionCase { "Down", { 0.0f, -100.0f, 0.0f }, { 0.0f, -2.0f } },
            DirectionCase { "AlongPlusXTurnsBy90", { 50.0f, 0.0f, 0.0f }, { 1.0f, 0.0f } },
            DirectionCase { "AlongMinusXTurnsByMinus90", { -50.0f, 0.0f, 0.0f }, { -1.0f, 0.0f } },
            DirectionCase { "UpTurnsBy180", { 0.0f, 250.0f, 0.0f }, { 0.0f, 5.0f } },
            DirectionCase { "UpAndBack", { -30.0f, 40.0f, 0.0f }, { -0.6f, 0.8f } },
            DirectionCase { "DownAndForward", { 300.0f, -400.0f, 0.0f }, { 6.0f, -8.0f } },
            DirectionCase { "AlmostAlongTheReference", { 1.0e-4f, -1000.0f, 0.0f }, { 0.0f, -20.0f } }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST (ArrowHead, LongVectorDrawsTailThenHeadAfterIt)
    {
        ArrowFixture f; // construction defaults: head 1 long and 2 wide, scaling 1
        f.arrow.render ({ 3.0f, 0.0f, 0.0f });

        // Length 3 less the head's length 1 leaves a tail of 2; the head's base is 2 wide, so its
        // corners sit 1 to each side of x = 2.
        expectNear (f.tailEnd(), { 2.0f, 0.0f }, "tail end");
        expectNear (f.headPoint (0), { 3.0f, 0.0f }, "apex");
        expectNear (f.headPoint (1), { 2.0f, -1.0f }, "base corner");
        expectNear (f.headPoint (2), { 2.0f, 1.0f }, "base corner");
    }

    TEST (ArrowHead, ShortVectorShrinksTheHeadToFillTheLength)
    {
        ArrowFixture f;
        f.arrow.render ({ 0.0f, -0.5f, 0.0f });

        // Length 0.5 is under the head's length 1, so the head is scaled by 0.5 to 0.5 long and 1
        // wide, and no tail is left.
        expectNear (f.tailEnd(), { 0.0f, 0.0f }, "no tail");
        expectNear (f.headPoint (0), { 0.0f, -0.5f }, "apex");
        expectNear (f.headPoint (1), { -0.5f, 0.0f }, "base corner at the foot, half as wide");
        expectNear (f.headPoint (2), { 0.5f, 0.0f }, "base corner at the foot, half as wide");
        EXPECT_EQ (f.shader->modelMatrix, f.placement);
    }

    TEST (ArrowHead, NegativeScalingAndLengthCountAsPositive)
    {
        ArrowFixture f;
        f.arrow.setArrowHeadDimensions (0.0f, 0.0f);
        f.arrow.setScalingFactor (-0.5f);
        f.arrow.setLength (-8.0f);
        // Only the magnitudes count: 0.5 × 8 puts the tail's end 4 along -y, drawn with the length
        // set here rather than from a new vector.
        f.arrow.renderOpenGL();

        expectNear (f.tailEnd(), { 0.0f, -4.0f }, "tail end");
    }

    TEST (ArrowHead, ZeroVectorDrawsNothing)
    {
        ArrowFixture f;
        f.arrow.render ({ 0.0f, 0.0f, 0.0f });

        EXPECT_TRUE (f.tail->draws.empty());
        EXPECT_TRUE (f.head->draws.empty());
        EXPECT_EQ (f.shader->modelMatrix, f.placement);

        // The next real vector draws as usual.
        f.arrow.render ({ 0.0f, 4.0f, 0.0f });
        expectNear (f.headPoint (0), { 0.0f, 4.0f }, "apex");
    }

    TEST (ArrowPaths, ColourAndShaderReachBothPaths)
    {
        ArrowFixture f;
        // One call colours both paths, and closing the context takes the shader from each path and
        // passes the close on once.
        f.arrow.setColor (juce::Colours::orange);
        EXPECT_EQ (f.tail->colour, juce::Colours::orange);
        EXPECT_EQ (f.head->colour, juce::Colours::orange);
        EXPECT_TRUE (f.tail->hasShader());
        EXPECT_TRUE (f.head->hasShader());

        f.arrow.openGLContextClosing();
        EXPECT_FALSE (f.tail->hasShader());
        EXPECT_FALSE (f.head->hasShader());
        EXPECT_EQ (f.tail->contextsClosed, 1);
        EXPECT_EQ (f.head->contextsClosed, 1);
    }
}
