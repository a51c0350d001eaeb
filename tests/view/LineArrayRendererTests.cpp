/*
 * Checks the line-array scene renderer against recording fakes, which stand in for every part
 * renderer and note the model matrix the shared shaders hold at each draw. SceneFixture wires the
 * fakes into a LineArrayRenderer, gives it the two fake shaders and a context notice, and keeps
 * raw observers so a test can read what each part saw after renderOpenGL. place() and turn() turn
 * recorded matrices back into positions and angles relative to the base matrix, so each test can
 * check where the frame, the chains, the modules, the marker and the force arrows land. Further
 * tests cover hit testing, passing on of context and repository, and culling against a visible
 * area.
 */
#include "FakeLineArrayController.h"
#include "RenderingFakes.h"
#include "view/LineArrayRenderer.h"
#include "view/opengl/ModelRepository.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
    // Shared bound for every position and angle comparison, both in inches and in degrees.
    constexpr float tolerance = 1.0e-3f;
    // The factor pi / 180, used both to turn atan2 results into degrees and to build expected
    // points with sin and cos.
    constexpr float radiansPerDegree = 0.017453292f;

    /** What the fixture names in every recording part. */
    struct RecordingPart
    {
        // Shared list of part names in draw order; left null, record() notes nothing there.
        std::vector<std::string>* drawOrder = nullptr;
        std::string name;
    };

    /** Records the shader's model matrix at every draw, as the part renderers see it. */
    template <typename Interface, typename Shader>
    class RecordingRenderer : public Interface, public RecordingPart
    {
    public:
        // Counted so a test can check that each part hears of a context exactly once.
        void newOpenGLContextCreated() override { ++contextsCreated; }
        void openGLContextClosing() override { ++contextsClosed; }
        void releaseResourcesAsync() override {}
        void renderOpenGL() override { record(); }

        // Reads the shader pointer the renderer handed the part; closing the context is expected
        // to clear it again.
        bool hasShader() const { return this->shader != nullptr; }
        bool hasRepository() const { return this->modelRepository != nullptr; }

        std::vector<glm::mat4> draws;
        int contextsCreated = 0;
        int contextsClosed = 0;

    protected:
        // Starts from the identity, so a draw made without a shader is still counted but records
        // the identity instead of a placement.
        void record()
        {
            glm::mat4 m (1.0f);

            if (this->shader != nullptr)
                this->shader->getModelMatrix4 (glm::value_ptr (m), sizeof (m));

            draws.push_back (m);

            // When set, the order of the draws across the parts.
            if (drawOrder != nullptr)
                drawOrder->push_back (name);
        }
    };

    using FakeGroundFrame = RecordingRenderer<IGroundFrameRenderer, OpenGL::ILightingShader>;
    using FakeMarker = RecordingRenderer<ICenterOfGravityRenderer, OpenGL::IBasicShader>;

    class FakeFlybar : public RecordingRenderer<IFrameAssemblyRenderer, OpenGL::ILightingShader>
    {
    public:
        // The flybar's rear end in its own coordinates; the front-back frame test expects the
        // second chain to stand on this point.
        void getBackHangingConnection (glm::vec3& v) const override { v = { -20.403543f, 0.0f, 0.0f }; }
    };

    class FakeModules : public RecordingRenderer<ISpeakerRenderer, OpenGL::ILightingShader>
    {
    public:
        struct Call
        {
            int module;
            bool drawRearLink;
            bool groundStack;
        };

        // Notes the call before the matrix, so calls[i] and draws[i] always describe the same
        // module.
        void render (const ILineArrayController*, int module, bool drawRearLink, bool groundStack) override
        {
            calls.push_back ({ module, drawRearLink, groundStack });
            record();
        }

        std::vector<Call> calls;
    };

    class FakeArrows : public RecordingRenderer<IVectorRenderer, OpenGL::IBasicShader>
    {
    public:
        struct Arrow
        {
            glm::vec3 vector;
            glm::mat4 placement;
            juce::Colour colour;
        };

        void setScalingFactor (float f) override { scaling = f; }
        void setColor (juce::Colour c) override { colour = c; }
        void setArrowHeadDimensions (float l, float w) override { head = { l, w }; }
        void setTailWidth (float w) override { tailWidth = w; }
        void setLength (float) override {}
        void setDirection (glm::vec3) override {}
        void setDirectionAndLength (glm::vec3) override {}
        void render (glm::vec3 v) override
        {
            record();
            // draws.back() is the matrix record() has just stored, so each arrow keeps the
            // placement it was drawn with.
            arrows.push_back ({ v, draws.back(), colour });
        }

        std::vector<Arrow> arrows;
        juce::Colour colour;
        float scaling = 0.0f, tailWidth = 0.0f;
        // Starts at -1 rather than 0, so the construction test's check for (0, 0) proves the
        // renderer set the head dimensions.
        glm::vec2 head { -1.0f };
    };

    //==============================================================================
    struct SceneFixture
    {
        // Each part goes into the renderer through make(), which keeps a raw observer; the
        // observers stay valid because the renderer owns the parts for the fixture's lifetime.
        SceneFixture()
        {
            LineArrayRenderer::Parts parts;
            parts.chainPath = Fakes::makePath (chain);
            parts.centerOfGravityRenderer = make (marker);
            parts.speakerRenderer = make (modules);
            parts.frameAssemblyRenderer = make (flybar);
            parts.groundFrameRenderer = make (groundFrame);
            parts.vectorRenderer = make (arrows);
            renderer = std::make_unique<LineArrayRenderer> (controller, std::move (parts));

            // Only these five parts are RecordingParts, so the chain path never shows up in
            // drawOrder.
            for (auto [part, name] : { std::pair<RecordingPart*, const char*> { marker, "marker" }, { modules, "module" },
                                       { flybar, "flybar" }, { groundFrame, "ground frame" }, { arrows, "arrow" } })
            {
                part->drawOrder = &drawOrder;
                part->name = name;
            }

            // The basic shader's starting matrix plays the view's base: tests expect the first
            // chain to be drawn at it and the matrix to be back at it after a frame.
            basicShader->modelMatrix = base;
            // The shaders are set before the context notice, so every part has its shader once
            // construction ends.
            renderer->setShader (lightingShader);
            renderer->setBasicShader (basicShader);
            renderer->newOpenGLContextCreated();
        }

        // Hands ownership to the caller and leaves a non-owning pointer in observer for the tests
        // to read.
        template <typename T>
        static std::unique_ptr<T> make (T*& observer)
        {
            auto p = std::make_unique<T>();
            observer = p.get();
            return p;
        }

        /** Where a point of a part's own coordinates lands, relative to the view's base matrix. */
        glm::vec2 place (const glm::mat4& m, glm::vec3 p) const
        {
            // Removes the base matrix first, so results are in the scene's own inches with the
            // view's offset undone.
            const auto world = glm::inverse (base) * m * glm::vec4 (p, 1.0f);
            return { world.x, world.y };
        }

        /** The turn of a placement relative to the base matrix, in degrees. */
        float turn (const glm::mat4& m) const
        {
            // The first column of a rotation about z is (cos a, sin a), so atan2 gives a; a
            // placement turned 15 degrees yields atan2(sin 15, cos 15) = 15.
            const auto relative = glm::inverse (base) * m;
            return std::atan2 (relative[0][1], relative[0][0]) / radiansPerDegree;
        }

        // A non-identity base, so any placement that left it out would come out of place() shifted
        // by (-3, 4).
        const glm::mat4 base = glm::translate (glm::mat4 (1.0f), glm::vec3 (3.0f, -4.0f, 0.0f));
        std::shared_ptr<Fakes::LineArrayController> controller = std::make_shared<Fakes::LineArrayController>();
        std::shared_ptr<Fakes::BasicShader> basicShader = std::make_shared<Fakes::BasicShader>();
        std::shared_ptr<Fakes::LightingShader> lightingShader = std::make_shared<Fakes::LightingShader>();
        Fakes::Path* chain = nullptr;
        FakeMarker* marker = nullptr;
        FakeModules* modules = nullptr;
        FakeFlybar* flybar = nullptr;
        FakeGroundFrame* groundFrame = nullptr;
        FakeArrows* arrows = nullptr;
        std::unique_ptr<LineArrayRenderer> renderer;
        std::vector<std::string> drawOrder;
    };

    // Checks both coordinates and tags any failure with what.
    void expectNear (glm::vec2 actual, glm::vec2 expected, const std::string& what)
    {
        EXPECT_NEAR (actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR (actual.y, expected.y, tolerance) << what;
    }

    //==============================================================================
    TEST (ArrayScene, ConstructionSetsUpTheChainAndTheArrows)
    {
        // Construction alone sets up the chain path as a single thin shape with crimson colour,
        // and the arrow renderer's scale, tail width and a zero-size head.
        SceneFixture f;
        ASSERT_EQ (f.chain->shapes.size(), 1u);
        EXPECT_EQ (f.chain->shapes[0].values, (std::vector<float> { -0.2f, 100.0f, 0.2f, 0.0f }));
        EXPECT_EQ (f.chain->colour, juce::Colours::crimson);
        EXPECT_FLOAT_EQ (f.arrows->scaling, 0.02f);
        EXPECT_FLOAT_EQ (f.arrows->tailWidth, 0.5f);
        EXPECT_EQ (f.arrows->head, glm::vec2 (0.0f, 0.0f));
    }

    // holeDistance is the x of the current hole in the flybar's own coordinates; chains is how
    // many chain draws a frame must make.
    struct FrameCase
    {
        const char* name;
        LineArrayType type;
        float holeDistance;
        int chains;
    };

    std::ostream& operator<< (std::ostream& stream, const FrameCase& c) { return stream << c.name; }

    class ArraySceneFrame : public ::testing::TestWithParam<FrameCase>
    {
    };

    TEST_P (ArraySceneFrame, FlybarTurnsAboutTheCurrentHoleUnderTheChain)
    {
        const auto& c = GetParam();
        SceneFixture f;
        f.controller->type = c.type;
        f.controller->numberOfModules = 1;
        f.controller->aimingAngles = { 5.0f }; // frame angle 5 - (-10) = 15 degrees
        f.controller->currentHoleDistance = c.holeDistance;

        f.renderer->renderOpenGL();

        // The first chain draw sits at the base matrix itself, untranslated and unturned.
        ASSERT_EQ ((int) f.chain->draws.size(), c.chains);
        EXPECT_EQ (f.chain->draws[0].modelMatrix, f.base);
        // A hanging rig never draws the ground frame.
        EXPECT_TRUE (f.groundFrame->draws.empty());
        ASSERT_EQ (f.flybar->draws.size(), 1u);

        const auto& flybar = f.flybar->draws[0];
        EXPECT_NEAR (f.turn (flybar), 15.0f, tolerance);
        // The renderer must shift the flybar so the current hole, not the flybar's origin, lands
        // on the pick point at the origin.
        expectNear (f.place (flybar, { c.holeDistance, 0.0f, 0.0f }), { 0.0f, 0.0f }, "current hole at the pick point");

        if (c.chains == 2)
        {
            // The second chain stands on the rear end of the flybar, turned with it.
            const auto rearEnd = f.place (flybar, { -20.403543f, 0.0f, 0.0f });
            expectNear (f.place (f.chain->draws[1].modelMatrix, { 0.0f, 0.0f, 0.0f }), rearEnd, "second chain");
            EXPECT_NEAR (f.turn (f.chain->draws[1].modelMatrix), 0.0f, tolerance) << "chains hang straight";
        }
    }

    // The cast value 3 checks that a type with no named enumerator is drawn like a single pick
    // point, with one chain.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ArraySceneFrame,
        ::testing::Values (
            FrameCase { "SinglePickPointOnTheFrontHole", LineArrayType::singlePickPoint, 0.0f, 1 },
            FrameCase { "SinglePickPointOnAnInnerHole", LineArrayType::singlePickPoint, -7.5f, 1 },
            FrameCase { "TypeThreeLikeSinglePickPoint", static_cast<LineArrayType> (3), -7.5f, 1 },
            FrameCase { "FrontBackHasASecondChain", LineArrayType::frontBack, 0.0f, 2 }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST (ArrayScene, HangingModulesChainBySplayAngle)
    {
        // Worked numbers: tilts are the aiming angles plus 10 (0, -5 and -8 degrees), and each
        // module hangs from the previous one's speaker connection at (0, -10).
        SceneFixture f;
        f.controller->numberOfModules = 3;
        f.controller->aimingAngles = { -10.0f, -15.0f, -18.0f }; // frame level
        f.controller->splayAngles = { 0, 5, 3 };
        f.controller->frameConnection = { 2.0f, -1.0f, 0.0f };
        f.controller->frontConnection = { 0.0f, 0.0f, 0.0f };
        f.controller->speakerConnection = { 0.0f, -10.0f, 0.0f };

        f.renderer->renderOpenGL();

        ASSERT_EQ (f.modules->calls.size(), 3u);
        const auto& m = f.modules->draws;

        // With the front connection at the origin, a module's own origin is the point that meets
        // the frame or the module above.
        expectNear (f.place (m[0], {}), { 2.0f, -1.0f }, "module 1 on the frame's connection");
        EXPECT_NEAR (f.turn (m[0]), 0.0f, tolerance);
        expectNear (f.place (m[1], {}), { 2.0f, -11.0f }, "module 2 on module 1's bottom");
        EXPECT_NEAR (f.turn (m[1]), -5.0f, tolerance);
        // Module 2 is turned -5 degrees, so its (0, -10) lands at (-10 sin 5, -10 cos 5) from its
        // origin, added to (2, -11).
        const auto third = glm::vec2 (2.0f, -11.0f) + glm::vec2 (-10.0f * std::sin (5.0f * radiansPerDegree), -10.0f * std::cos (5.0f * radiansPerDegree));
        expectNear (f.place (m[2], {}), third, "module 3 on module 2's bottom");
        EXPECT_NEAR (f.turn (m[2]), -8.0f, tolerance);

        // Every hanging module gets a rear link and none is drawn as ground stacked.
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ (f.modules->calls[(size_t) k].module, k + 1);
            EXPECT_TRUE (f.modules->calls[(size_t) k].drawRearLink);
            EXPECT_FALSE (f.modules->calls[(size_t) k].groundStack);
        }
    }

    TEST (ArrayScene, GroundStackStandsOnTheTurnedGroundFrame)
    {
        // Frame angle 4 with splays 2 and 0 gives module turns 14, 16 and 16 degrees.
        SceneFixture f;
        f.controller->type = LineArrayType::groundStack;
        f.controller->numberOfModules = 3;
        f.controller->frameAngle = 4.0f;
        f.controller->splayAngles = { 0, 2, 0 };
        f.controller->frameConnection = { 1.0f, 3.0f, 0.0f };
        f.controller->frontConnection = { 0.0f, -12.0f, 0.0f };
        f.controller->speakerConnection = { 0.0f, 12.0f, 0.0f };
        f.controller->centerOfGravity = { -5.0f, 20.0f, 0.0f };

        f.renderer->renderOpenGL();

        EXPECT_TRUE (f.chain->draws.empty()) << "no chain";
        EXPECT_TRUE (f.flybar->draws.empty());
        ASSERT_EQ (f.groundFrame->draws.size(), 1u);
        EXPECT_NEAR (f.turn (f.groundFrame->draws[0]), 4.0f, tolerance);
        expectNear (f.place (f.groundFrame->draws[0], {}), { 0.0f, 0.0f }, "frame turns about the origin");

        // Module 1 is turned 10 degrees further than the frame, its front-bottom connection on
        // the frame's connection point; each further module stands on the one below.
        const auto& m = f.modules->draws;
        ASSERT_EQ (m.size(), 3u);
        // The frame's connection point (1, 3) carried through the turned ground frame's placement.
        const auto frameConnection = f.place (f.groundFrame->draws[0], { 1.0f, 3.0f, 0.0f });
        expectNear (f.place (m[0], { 0.0f, -12.0f, 0.0f }), frameConnection, "module 1's connection");
        EXPECT_NEAR (f.turn (m[0]), 14.0f, tolerance);
        EXPECT_NEAR (f.turn (m[1]), 16.0f, tolerance);
        EXPECT_NEAR (f.turn (m[2]), 16.0f, tolerance) << "a splay of 0 leaves two modules parallel";
        // Module 2's front connection at (0, -12) must land on module 1's origin.
        expectNear (f.place (m[1], { 0.0f, -12.0f, 0.0f }), f.place (m[0], {}), "module 2's connection on module 1's top");

        // The top module has no rear link.
        EXPECT_TRUE (f.modules->calls[0].drawRearLink);
        EXPECT_TRUE (f.modules->calls[1].drawRearLink);
        EXPECT_FALSE (f.modules->calls[2].drawRearLink);
        // Only the last call's ground-stack flag is checked here.
        EXPECT_TRUE (f.modules->calls[2].groundStack);

        // The marker turns with the frame.
        ASSERT_EQ (f.marker->draws.size(), 1u);
        // The centre of gravity is given in the ground frame's coordinates, so the marker is
        // expected where the frame placement carries it.
        expectNear (f.place (f.marker->draws[0], {}), f.place (f.groundFrame->draws[0], { -5.0f, 20.0f, 0.0f }), "marker");
        // Drawing the marker through the basic shader must leave that shader's matrix at the base
        // afterwards.
        EXPECT_EQ (f.basicShader->modelMatrix, f.base);
    }

    TEST (ArrayScene, NoModulesDrawsChainFrameAndMarker)
    {
        // numberOfModules keeps the fake's default; the test expects no module calls, and no
        // arrows even with diagnostic mode on.
        SceneFixture f;
        f.renderer->setDiagnosticMode (true);
        f.renderer->renderOpenGL();

        EXPECT_EQ (f.chain->draws.size(), 1u);
        EXPECT_EQ (f.flybar->draws.size(), 1u);
        EXPECT_EQ (f.marker->draws.size(), 1u);
        EXPECT_TRUE (f.modules->calls.empty());
        EXPECT_TRUE (f.arrows->arrows.empty());
    }

    //==============================================================================
    struct ForceCase
    {
        const char* name;
        LineArrayType type;
        std::vector<float> aimingAngles; // each module's tilt is its aiming angle + 10
        std::vector<int> splayAngles;
        glm::vec3 frontConnection;
    };

    std::ostream& operator<< (std::ostream& stream, const ForceCase& c) { return stream << c.name; }

    class ArraySceneForces : public ::testing::TestWithParam<ForceCase>
    {
    };

    TEST_P (ArraySceneForces, DiagnosticModeDrawsTheLinkForcesInWorldOrientationOverTheRig)
    {
        const auto& c = GetParam();
        SceneFixture f;
        f.controller->type = c.type;
        f.controller->numberOfModules = 2;
        f.controller->aimingAngles = c.aimingAngles;
        f.controller->frameAngle = c.aimingAngles[0]; // the ground frame's turn: module 1's tilt less 10
        f.controller->splayAngles = c.splayAngles;
        f.controller->frontForces = { { -25.0f, 900.0f, 0.0f }, { 10.0f, 400.0f, 0.0f } };
        f.controller->rearForces = { { 25.0f, 300.0f, 0.0f }, { -10.0f, 200.0f, 0.0f } };
        f.controller->frontConnection = c.frontConnection;
        // Ground-stacked modules connect upward to the next, hanging ones downward.
        f.controller->speakerConnection = { 0.0f, c.type == LineArrayType::groundStack ? 12.0f : -10.0f, 0.0f };
        f.controller->frontToRear = { -9.0f, 0.0f, 0.0f };

        // A first frame with diagnostic mode off, which must draw no arrows.
        f.renderer->renderOpenGL();
        EXPECT_TRUE (f.arrows->arrows.empty()) << "off: no arrows";

        f.renderer->setDiagnosticMode (true);
        // Cleared so drawOrder holds only the diagnostic frame.
        f.drawOrder.clear();
        f.renderer->renderOpenGL();

        const auto& a = f.arrows->arrows;
        ASSERT_EQ (a.size(), 4u);

        // Front arrows first, in module order, then the rear ones; each points along the
        // negated force from its link's connection point, untilted.
        const glm::vec3 expectedVectors[] = { { 25.0f, -900.0f, 0.0f }, { -10.0f, -400.0f, 0.0f }, { -25.0f, -300.0f, 0.0f }, { 10.0f, -200.0f, 0.0f } };
        const auto& m = f.modules->draws;
        ASSERT_EQ (m.size(), 4u); // two frames of two modules
        const auto fc = c.frontConnection;
        // The rear link's point is the front connection moved by frontToRear in the module's own
        // coordinates.
        const auto rc = fc + glm::vec3 (-9.0f, 0.0f, 0.0f);
        // m[2] and m[3] are the second frame's modules, the ones the arrows belong to.
        const glm::vec2 feet[] = { f.place (m[2], fc), f.place (m[3], fc), f.place (m[2], rc), f.place (m[3], rc) };

        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ (a[i].vector, expectedVectors[i]) << i;
            EXPECT_EQ (a[i].colour, i < 2 ? juce::Colours::green : juce::Colours::orange) << i;
            expectNear (f.place (a[i].placement, {}), feet[i], "foot of arrow " + std::to_string (i));
            EXPECT_NEAR (f.turn (a[i].placement), 0.0f, tolerance) << i;
        }

        // The arrows lie on top: drawn after every module and the marker.
        const auto frame = c.type == LineArrayType::groundStack ? "ground frame" : "flybar";
        // The chain draws through the path and takes no part in drawOrder, so the frame part comes
        // first.
        EXPECT_EQ (f.drawOrder, (std::vector<std::string> { frame, "module", "module", "marker", "arrow", "arrow", "arrow", "arrow" }));
        EXPECT_EQ (f.basicShader->modelMatrix, f.base) << "the model matrix is set back";
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, ArraySceneForces,
        ::testing::Values (
            ForceCase { "Hanging", LineArrayType::singlePickPoint, { 0.0f, -6.0f }, { 0, 6 }, { 1.5f, -2.0f, 0.0f } },
            ForceCase { "GroundStack", LineArrayType::groundStack, { 4.0f, 6.0f }, { 0, 2 }, { 1.5f, -12.0f, 0.0f } }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    struct HitCase
    {
        const char* name;
        LineArrayType type;
        float frameAngle;
        float holeDistance;
        juce::Point<float> framePoint; // a point of the frame's frame of reference
    };

    std::ostream& operator<< (std::ostream& stream, const HitCase& c) { return stream << c.name; }

    class ArraySceneHitTest : public ::testing::TestWithParam<HitCase>
    {
    };

    // The renderer must undo the hole shift and the frame's turn before asking the controller
    // which module lies under the point.
    TEST_P (ArraySceneHitTest, ViewPointIsCarriedIntoFrameCoordinates)
    {
        const auto& c = GetParam();
        SceneFixture f;
        f.controller->type = c.type;
        f.controller->frameAngle = c.frameAngle;
        f.controller->currentHoleDistance = c.holeDistance;
        f.controller->moduleAtPoint = 4;

        // Where the frame point is drawn: turned by the frame angle about the current hole.
        const auto angle = c.frameAngle * radiansPerDegree;
        // Example for the turned flybar: x = -3 - (-6.5) = 3.5, then (3.5, -20) is turned 12
        // degrees about the origin.
        const auto x = c.framePoint.x - c.holeDistance;
        const juce::Point<float> viewPoint (x * std::cos (angle) - c.framePoint.y * std::sin (angle),
                                            x * std::sin (angle) + c.framePoint.y * std::cos (angle));

        // The result is the controller's answer as it stands, and the controller must be asked
        // exactly once.
        EXPECT_EQ (f.renderer->getModuleAtPoint (viewPoint), 4);
        ASSERT_EQ (f.controller->hitTestPoints.size(), 1u);
        EXPECT_NEAR (f.controller->hitTestPoints[0].x, c.framePoint.x, tolerance);
        EXPECT_NEAR (f.controller->hitTestPoints[0].y, c.framePoint.y, tolerance);
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, ArraySceneHitTest,
        ::testing::Values (
            HitCase { "LevelFlybar", LineArrayType::singlePickPoint, 0.0f, 0.0f, { -10.0f, 1.0f } },
            HitCase { "TurnedFlybarOnAnInnerHole", LineArrayType::singlePickPoint, 12.0f, -6.5f, { -3.0f, -20.0f } },
            HitCase { "FrontBackTurnedBack", LineArrayType::frontBack, -25.0f, 0.0f, { -18.0f, -40.0f } },
            HitCase { "GroundStack", LineArrayType::groundStack, 3.0f, 0.0f, { 4.0f, 30.0f } }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST (ArrayScene, ContextAndRepositoryReachEveryPart)
    {
        SceneFixture f;
        EXPECT_TRUE (f.chain->hasShader());
        EXPECT_TRUE (f.marker->hasShader());
        EXPECT_TRUE (f.arrows->hasShader());
        EXPECT_TRUE (f.modules->hasShader());
        EXPECT_TRUE (f.flybar->hasShader());
        EXPECT_TRUE (f.groundFrame->hasShader());

        // Each part must have been told of the context exactly once, by the fixture's single
        // newOpenGLContextCreated call.
        for (const auto count : { f.chain->contextsCreated, f.marker->contextsCreated, f.arrows->contextsCreated,
                                  f.modules->contextsCreated, f.flybar->contextsCreated, f.groundFrame->contextsCreated })
            EXPECT_EQ (count, 1);

        // Only the parts that load models (modules, flybar and ground frame) are checked for the
        // repository.
        f.renderer->setModelRepository (std::make_shared<OpenGL::ModelRepository> (juce::File()));
        EXPECT_TRUE (f.modules->hasRepository());
        EXPECT_TRUE (f.flybar->hasRepository());
        EXPECT_TRUE (f.groundFrame->hasRepository());

        // Closing the context takes the shaders back from every part.
        f.renderer->openGLContextClosing();
        EXPECT_FALSE (f.chain->hasShader());
        EXPECT_FALSE (f.marker->hasShader());
        EXPECT_FALSE (f.arrows->hasShader());
        EXPECT_FALSE (f.modules->hasShader());
        EXPECT_FALSE (f.flybar->hasShader());
        EXPECT_FALSE (f.groundFrame->hasShader());

        // Without a context nothing is drawn.
        f.renderer->renderOpenGL();
        EXPECT_TRUE (f.flybar->draws.empty());

        // A new context gets the shaders again.
        f.renderer->setShader (f.lightingShader);
        f.renderer->setBasicShader (f.basicShader);
        f.renderer->newOpenGLContextCreated();
        f.renderer->renderOpenGL();
        EXPECT_EQ (f.flybar->draws.size(), 1u);
    }

    //==============================================================================
    struct CullingCase
    {
        const char* name;
        bool setArea;                // a visible area around module 3, else none
        std::vector<int> drawnModules;
    };

    std::ostream& operator<< (std::ostream& stream, const CullingCase& c) { return stream << c.name; }

    class ArraySceneCulling : public ::testing::TestWithParam<CullingCase>
    {
    };

    // Modules 10 inches apart; a module counts as visible within cullingMargin of the area.
    TEST_P (ArraySceneCulling, DrawsOnlyTheModulesNearTheVisibleArea)
    {
        const auto& c = GetParam();
        SceneFixture f;
        f.controller->numberOfModules = 8;
        // Aiming -10 and splay 0 leave every module at turn 0, so the eight hang in one straight
        // column.
        f.controller->aimingAngles = std::vector<float> (8, -10.0f);
        f.controller->splayAngles = std::vector<int> (8, 0);

        f.renderer->renderOpenGL();
        ASSERT_EQ (f.modules->draws.size(), 8u);
        // Module 3's origin in the drawn coordinates, base included, so the visible area is given
        // in the same coordinates the renderer draws in.
        const auto third = f.modules->draws[2] * glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f);
        // Only the calls are cleared; draws keep the first frame, which is why the marker count
        // comes to two.
        f.modules->calls.clear();

        // A 0.2 by 0.2 inch square, given as x, y, width, height, centred on module 3's origin.
        if (c.setArea)
            f.renderer->setVisibleArea ({ third.x - 0.1f, third.y - 0.1f, 0.2f, 0.2f });

        f.renderer->renderOpenGL();

        std::vector<int> drawn;
        for (const auto& call : f.modules->calls)
            drawn.push_back (call.module);

        EXPECT_EQ (drawn, c.drawnModules);
        // Culling must never leave out the centre-of-gravity marker.
        EXPECT_EQ (f.marker->draws.size(), 2u) << "the marker is always drawn";
    }

    // Without an area all eight modules are drawn; the small area around module 3 is expected to
    // keep modules 1 to 5 only.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ArraySceneCulling,
        ::testing::Values (CullingCase { "NoAreaDrawsEveryModule", false, { 1, 2, 3, 4, 5, 6, 7, 8 } },
                           CullingCase { "AnAreaDrawsTheModulesThatMayReachIt", true, { 1, 2, 3, 4, 5 } }),
        [] (const auto& info) { return std::string (info.param.name); });
}
