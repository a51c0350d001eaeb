/*
 * Checks how the part renderers draw by running them against one-triangle marker models and a
 * DrawRecordingShader. MarkerModels writes a temporary model folder in which each part's diffuse
 * colour identifies it. drawsOf then picks a part's matrices out of the recorded draws by that
 * colour, keeping the draw order. Expected matrices are built from T and Rz, the owner's placement
 * and each renderer's getLocalTransform, and matricesNear compares them. The tests cover GL state
 * and matrix restoration, drawing nothing without a repository or after the context closes, and
 * where rear links, pins and crossbars go given a controller's geometry.
 */
#include "tests/view/PartRendererGLFixture.h"
#include "view/CrossbarRenderer.h"
#include "view/FrameAssemblyRenderer.h"
#include "view/GroundFrameRenderer.h"
#include "view/QRPinRenderer.h"
#include "view/RearLinkRenderer.h"
#include "view/SpeakerRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

// How the renderers draw: which models, at which matrices, in which GL state. The models here are
// single triangles whose diffuse colour tells the parts apart.

using namespace PartTest;
using namespace juce::gl;
using OpenGL::ModelRepository;
using Renderer = OpenGL::IRenderer<OpenGL::ILightingShader>;

namespace
{
    // The red channel alone separates the parts: ids 1 to 6 give 0.1 to 0.6. Those steps of 0.1
    // are far above the 1.0e-4 distance that drawsOf accepts.
    glm::vec3 markerColour (ModelId id)
    {
        return { 0.1f * (float) id, 0.05f, 0.5f };
    }

    /** A model folder of one-triangle parts, each in its own marker colour. */
    class MarkerModels
    {
    public:
        MarkerModels()
        {
            // Writes one file for each id from 1 to 6 under the repository's file name for that
            // id. Each file holds one mesh, "part", at the identity transform with that id's
            // marker material.
            for (int id = 1; id <= 6; ++id)
            {
                ModelTest::ColladaMaterial material { "marker" };
                material.diffuse = markerColour ((ModelId) id);
                folder.write (ModelRepository::getFileName ((ModelId) id),
                              ModelTest::makeCollada ({ material }, { { "part", glm::mat4 (1.0f), "marker", {} } }));
            }
        }

        // Each call makes a new repository over the same folder.
        std::shared_ptr<ModelRepository> makeRepository() const { return std::make_shared<ModelRepository> (folder.get()); }

    private:
        // The folder lasts as long as this object. Tests make the object outside withShader so
        // that the files outlive the render-thread job.
        ModelTest::TemporaryFolder folder;
    };

    /** The matrices at which the given part was drawn. */
    std::vector<glm::mat4> drawsOf (const DrawRecordingShader& shader, ModelId id)
    {
        std::vector<glm::mat4> result;

        // A draw matches when its colour is within 1.0e-4 of the part's marker colour. Matches
        // keep their drawing order, and the pin and crossbar checks index by that order.
        for (const auto& draw : shader.draws)
            if (glm::distance (draw.diffuse, markerColour (id)) < 1.0e-4f)
                result.push_back (draw.matrix);

        return result;
    }

    ::testing::AssertionResult matricesNear (const glm::mat4& actual, const glm::mat4& expected)
    {
        // The tolerance grows with the expected value: for an expected 5 the limit is 1.0e-3, and
        // below magnitude 1 it stays at 2.0e-4. glm indexes [column][row], so the message names
        // the element as (row, column).
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::abs (actual[c][r] - expected[c][r]) > 2.0e-4f * std::max (1.0f, std::abs (expected[c][r])))
                    return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << actual[c][r]
                                                         << ", expected " << expected[c][r];
        return ::testing::AssertionSuccess();
    }

    glm::mat4 T (float x, float y, float z)      { return glm::translate (glm::mat4 (1.0f), glm::vec3 (x, y, z)); }
    glm::mat4 T (const glm::vec3& v)             { return glm::translate (glm::mat4 (1.0f), v); }
    // Converts degrees to radians with π/180.
    glm::mat4 Rz (float degrees)                 { return glm::rotate (glm::mat4 (1.0f), degrees * 0.017453292f, glm::vec3 (0, 0, 1)); }

    // A placement the owner might set: turned, moved and scaled, so that nothing cancels out.
    const glm::mat4 ownersPlacement = glm::scale (T (3, -4, 5) * Rz (17.0f), glm::vec3 (2.0f));

    /** Gives the renderer the repository and the shader and creates its context, as an owner does. */
    void setUp (Renderer& renderer, const std::shared_ptr<ModelRepository>& repository, const std::shared_ptr<DrawRecordingShader>& shader)
    {
        // Hands the repository and the shader over before the context-created call, in the same
        // order in every test that uses it.
        renderer.setModelRepository (repository);
        renderer.setShader (shader);
        renderer.newOpenGLContextCreated();
    }

    //==============================================================================================
    struct RendererCase
    {
        const char* name;
        std::function<std::unique_ptr<Renderer>()> make;
        ModelId model;

        friend std::ostream& operator<< (std::ostream& out, const RendererCase& c) { return out << c.name; }
    };

    // Each renderer is paired with the model it draws itself. The frame assembly needs a
    // controller, so it gets a real single-pick-point one.
    const RendererCase rendererCases[] = {
        { "Speaker", [] { return std::make_unique<SpeakerRenderer>(); }, ModelRepository::speakerModel },
        { "FrameAssembly", [] { return std::make_unique<FrameAssemblyRenderer> (makeController()); }, ModelRepository::arrayFrameModel },
        { "Crossbar", [] { return std::make_unique<CrossbarRenderer>(); }, ModelRepository::beamWithPinsModel },
        { "GroundFrame", [] { return std::make_unique<GroundFrameRenderer>(); }, ModelRepository::groundStackFrameModel },
        { "RearLink", [] { return std::make_unique<RearLinkRenderer>(); }, ModelRepository::rearLinkModel },
        { "QRPin", [] { return std::make_unique<QRPinRenderer>(); }, ModelRepository::quickReleasePinModel },
    };

    class EveryPartRenderer : public RenderThreadTest,
                              public ::testing::WithParamInterface<RendererCase>
    {
    };

    // For each render the renderer must draw its own model exactly once and leave depth testing,
    // face culling and the model matrix as it found them.
    TEST_P (EveryPartRenderer, LeavesTheDepthTestCullingAndModelMatrixAsItFoundThem)
    {
        MarkerModels models;
        auto renderer = GetParam().make();

        withShader ([&] (const std::shared_ptr<DrawRecordingShader>& shader)
        {
            setUp (*renderer, models.makeRepository(), shader);

            // All four on/off pairs are tried, so a renderer that always switches a state on, or
            // always switches it off, fails in at least one pass.
            const std::pair<bool, bool> states[] = { { false, false }, { true, false }, { false, true }, { true, true } };

            for (const auto& [depthOn, cullOn] : states)
            {
                depthOn ? glEnable (GL_DEPTH_TEST) : glDisable (GL_DEPTH_TEST);
                cullOn ? glEnable (GL_CULL_FACE) : glDisable (GL_CULL_FACE);
                shader->setCurrent (ownersPlacement);
                // Cleared on each pass so that the count of one draw belongs to this render alone.
                shader->draws.clear();

                renderer->renderOpenGL();

                EXPECT_EQ (glIsEnabled (GL_DEPTH_TEST) != 0, depthOn);
                EXPECT_EQ (glIsEnabled (GL_CULL_FACE) != 0, cullOn);
                EXPECT_TRUE (matricesNear (shader->getCurrent(), ownersPlacement));
                // A failed ASSERT here returns only from the job lambda, which skips the later
                // passes and the closing checks.
                ASSERT_EQ (drawsOf (*shader, GetParam().model).size(), 1u);
            }

            // Closing the context drops the models (and the sub-renderers' shaders): nothing draws.
            renderer->openGLContextClosing();
            shader->draws.clear();
            renderer->renderOpenGL();
            EXPECT_TRUE (shader->draws.empty());
            // glGetError reports only one pending error flag, raised anywhere in the sequence
            // above.
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        });
    }

    // The renderer gets a shader and a context but no repository. It must draw nothing, and the
    // render call must not crash.
    TEST_P (EveryPartRenderer, DrawsNothingWithoutARepository)
    {
        auto renderer = GetParam().make();

        withShader ([&] (const std::shared_ptr<DrawRecordingShader>& shader)
        {
            renderer->setShader (shader);
            renderer->newOpenGLContextCreated();
            renderer->renderOpenGL();
            EXPECT_TRUE (shader->draws.empty());
        });
    }

    // The name generator uses each case's name, so results read as
    // Renderers/EveryPartRenderer.<test>/Speaker and so on.
    INSTANTIATE_TEST_SUITE_P (Renderers, EveryPartRenderer, ::testing::ValuesIn (rendererCases),
                              [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================================
    TEST_F (RenderThreadTest, TheDefaultModuleHasItsRearLinkAndThreePins)
    {
        MarkerModels models;
        SpeakerRenderer renderer;

        withShader ([&] (const std::shared_ptr<DrawRecordingShader>& shader)
        {
            setUp (renderer, models.makeRepository(), shader);
            shader->setCurrent (ownersPlacement);
            renderer.renderOpenGL();

            // The rear link and pins are expected in a frame raised 10.99 along z from the owner's
            // placement. The module itself is expected at its own local transform for -10.
            const auto rigging = ownersPlacement * T (0, 0, 10.99f);
            const auto modules = drawsOf (*shader, ModelRepository::speakerModel);
            ASSERT_EQ (modules.size(), 1u);
            EXPECT_TRUE (matricesNear (modules[0], ownersPlacement * SpeakerRenderer::getLocalTransform (-10.0f)));

            const auto links = drawsOf (*shader, ModelRepository::rearLinkModel);
            ASSERT_EQ (links.size(), 1u);
            EXPECT_TRUE (matricesNear (links[0], rigging * Rz (-20.0f) * T (-9, 0, 0) * RearLinkRenderer::getLocalTransform()));

            const auto pins = drawsOf (*shader, ModelRepository::quickReleasePinModel);
            // Three pins, expected in drawing order at (-8, -2, 0), (0, 0, 0) and (-9, 0, 0) in
            // the rigging frame.
            ASSERT_EQ (pins.size(), 3u);
            const glm::vec3 expected[] = { { -8, -2, 0 }, { 0, 0, 0 }, { -9, 0, 0 } };
            for (size_t i = 0; i < 3; ++i)
                EXPECT_TRUE (matricesNear (pins[i], rigging * T (expected[i]) * QRPinRenderer::getLocalTransform())) << i;
        });
    }

    struct ModuleCase
    {
        const char* name;
        LineArrayType type;
        int module;
        int splayOfModule, splayOfNext;
        bool drawRearLink;
        float expectedLinkTurn;      // degrees
        // expectedLinkTurn is compared with the Rz angle of the link's matrix. expectedPinsOf
        // picks the module passed to getOffsetFromFrontTopConnectionToSplayAnglePin.
        int expectedPinsOf;          // the module whose splay-angle pin is drawn

        friend std::ostream& operator<< (std::ostream& out, const ModuleCase& c) { return out << c.name; }
    };

    class ModuleRendering : public RenderThreadTest,
                            public ::testing::WithParamInterface<ModuleCase>
    {
    };

    TEST_P (ModuleRendering, PlacesTheRearLinkAndPinsFromTheControllersGeometry)
    {
        const auto& c = GetParam();
        const auto controller = makeController (c.type);
        // Both splays must be accepted, or the expected geometry would not match what is rendered.
        ASSERT_TRUE (controller->setSplayAngle (c.module, c.splayOfModule));
        ASSERT_TRUE (controller->setSplayAngle (c.module + 1, c.splayOfNext));
        const bool groundStack = c.type == LineArrayType::groundStack;

        MarkerModels models;
        SpeakerRenderer renderer;

        withShader ([&] (const std::shared_ptr<DrawRecordingShader>& shader)
        {
            setUp (renderer, models.makeRepository(), shader);
            shader->setCurrent (ownersPlacement);
            renderer.render (controller.get(), c.module, c.drawRearLink, groundStack);

            // Read from the same controller after the render, so expected and drawn values come
            // from one state.
            glm::vec3 front, rear, rearAtLargest, pin;
            controller->getFrontSpeakerConnection (c.module, front);
            controller->getOffsetFromFrontConnectionToRearConnection (c.module, rear, false);
            // The last argument picks between two offsets. The link is expected at the one read
            // with true, and the rear pin at front plus the one read with false.
            controller->getOffsetFromFrontConnectionToRearConnection (c.module, rearAtLargest, true);
            controller->getOffsetFromFrontTopConnectionToSplayAnglePin (c.expectedPinsOf, pin);
            const auto rigging = ownersPlacement * T (0, 0, 10.99f);

            ASSERT_EQ (drawsOf (*shader, ModelRepository::speakerModel).size(), 1u);
            const auto links = drawsOf (*shader, ModelRepository::rearLinkModel);
            const auto pins = drawsOf (*shader, ModelRepository::quickReleasePinModel);

            std::vector<glm::vec3> expectedPins;
            // Expected pin order: the splay-angle pin first, but only when a rear link is drawn,
            // then the front connection, then the rear connection.
            if (c.drawRearLink)
            {
                ASSERT_EQ (links.size(), 1u);
                EXPECT_TRUE (matricesNear (links[0], rigging * Rz (c.expectedLinkTurn) * T (rearAtLargest) * RearLinkRenderer::getLocalTransform()));
                expectedPins.push_back (pin);
            }
            else
            {
                EXPECT_TRUE (links.empty());
            }

            expectedPins.push_back (front);
            expectedPins.push_back (front + rear);
            ASSERT_EQ (pins.size(), expectedPins.size());
            for (size_t i = 0; i < pins.size(); ++i)
                EXPECT_TRUE (matricesNear (pins[i], rigging * T (expectedPins[i]) * QRPinRenderer::getLocalTransform())) << i;

            // The render call must also put the owner's placement back as the current model
            // matrix.
            EXPECT_TRUE (matricesNear (shader->getCurrent(), ownersPlacement));
        });
    }

    // Worked turns: HangingAtSplay0 gives 0 - 20 = -20, and StackedTakesTheSplayAbove takes module
    // 3's splay of 10, giving 10 - 20 = -10, with module 3's pin as well.
    INSTANTIATE_TEST_SUITE_P (Modules, ModuleRendering,
                              ::testing::Values (
                                  // Hanging: the link turns by the module's own splay less the largest (20).
                                  ModuleCase { "HangingAtLargestSplay", LineArrayType::singlePickPoint, 3, 20, 6, true, 0.0f, 3 },
                                  ModuleCase { "HangingAtSplay0", LineArrayType::frontBack, 3, 0, 6, true, -20.0f, 3 },
                                  ModuleCase { "HangingWithoutRearLink", LineArrayType::frontBack, 3, 6, 8, false, 0.0f, 3 },
                                  // Stacked: the link joins the module to the one above, whose splay sets it.
                                  ModuleCase { "StackedTakesTheSplayAbove", LineArrayType::groundStack, 2, 4, 10, true, -10.0f, 3 },
                                  ModuleCase { "StackedWithoutRearLink", LineArrayType::groundStack, 7, 4, 0, false, 0.0f, 7 }),
                              [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================================
    // A model whose type and current hole the test chooses.
    class HoleController : public LineArrayController
    {
    public:
        // A LineArrayController whose type and current hole are fixed by the test.
        HoleController (LineArrayType arrayType, int currentHole)
            : LineArrayController (std::make_shared<LineArray>()), type (arrayType), hole (currentHole)
        {
        }

        LineArrayType getType() const override                 { return type; }
        // A call with -1 is answered for the chosen hole. Any other hole goes straight to the base
        // controller, which the expected distances below also call.
        float getFlybarPickPointDistance (int h) const override { return LineArrayController::getFlybarPickPointDistance (h == -1 ? hole : h); }

    private:
        LineArrayType type;
        int hole;
    };

    struct CrossbarCase
    {
        const char* name;
        LineArrayType type;
        int currentHole;
        // firstHole and secondHole follow the crossbars' drawing order.
        int firstHole, secondHole;  // the holes the crossbars stand on

        friend std::ostream& operator<< (std::ostream& out, const CrossbarCase& c) { return out << c.name; }
    };

    class FlybarRendering : public RenderThreadTest,
                            public ::testing::WithParamInterface<CrossbarCase>
    {
    };

    TEST_P (FlybarRendering, PutsTheCrossbarsOnTheHolesTheArrayTypeAndCurrentHoleCallFor)
    {
        const auto& c = GetParam();
        auto controller = std::make_shared<HoleController> (c.type, c.currentHole);
        MarkerModels models;
        FrameAssemblyRenderer renderer (controller);

        // back starts at all ones, so a y of exactly 0 shows that the call wrote it. The expected
        // x is the same in every case and is checked before any context exists.
        glm::vec3 back (1.0f);
        renderer.getBackHangingConnection (back);
        EXPECT_NEAR (back.x, -20.403543f, 1.0e-5f);
        EXPECT_EQ (back.y, 0.0f);

        withShader ([&] (const std::shared_ptr<DrawRecordingShader>& shader)
        {
            setUp (renderer, models.makeRepository(), shader);
            shader->setCurrent (ownersPlacement);
            renderer.renderOpenGL();

            const auto flybars = drawsOf (*shader, ModelRepository::arrayFrameModel);
            ASSERT_EQ (flybars.size(), 1u);
            EXPECT_TRUE (matricesNear (flybars[0], ownersPlacement * FrameAssemblyRenderer::getLocalTransform()));

            const auto crossbars = drawsOf (*shader, ModelRepository::beamWithPinsModel);
            ASSERT_EQ (crossbars.size(), 2u);
            const std::pair<glm::mat4, int> expected[] = { { crossbars[0], c.firstHole }, { crossbars[1], c.secondHole } };

            for (const auto& [drawn, hole] : expected)
            {
                const auto distance = controller->getFlybarPickPointDistance (hole);
                // Each crossbar is expected along x at its hole's pick-point distance, under the
                // owner's placement and the crossbar's local transform.
                EXPECT_TRUE (matricesNear (drawn, ownersPlacement * T (distance, 0, 0) * CrossbarRenderer::getLocalTransform())) << "hole " << hole;
            }

            EXPECT_TRUE (matricesNear (shader->getCurrent(), ownersPlacement));
        });
    }

    // Worked cases: current hole 15 gives the front end 31 first, then 15. The last case casts the
    // raw value 3 to a type and expects current hole 10 and then hole 0, as front-back does.
    INSTANTIATE_TEST_SUITE_P (Holes, FlybarRendering,
                              ::testing::Values (
                                  // Single pick point: from hole 16 to the front end (31) the flybar is
                                  // carried at the current hole and the rear end; further back, at the front
                                  // end and the current hole.
                                  CrossbarCase { "SingleAtFrontEnd", LineArrayType::singlePickPoint, 31, 31, 0 },
                                  CrossbarCase { "SingleAtMiddleHole", LineArrayType::singlePickPoint, 16, 16, 0 },
                                  CrossbarCase { "SingleJustBehindTheMiddle", LineArrayType::singlePickPoint, 15, 31, 15 },
                                  CrossbarCase { "SingleAtRearEnd", LineArrayType::singlePickPoint, 0, 31, 0 },
                                  CrossbarCase { "FrontBack", LineArrayType::frontBack, 31, 31, 0 },
                                  CrossbarCase { "TypeThreeLikeFrontBack", (LineArrayType) 3, 10, 10, 0 }),
                              [] (const auto& info) { return std::string (info.param.name); });
}
