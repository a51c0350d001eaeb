#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "view/opengl/ModelRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpenGLTestFixture.h"
#include "BundledModels.h"
#include "LineArrayComponentInspector.h"
#include "StandInArrayRenderer.h"
#include "SyntheticMouse.h"

#include <cmath>
#include <functional>

namespace
{
    using GLTest::FramebufferPixels;
    using Keys = juce::ModifierKeys;

    constexpr float radiansPerDegree = 0.017453292f;

    // The two views as the rigging panel stacks them, with white host margins around them.
    const juce::Rectangle<int> upperBounds (20, 40, 600, 400);
    const juce::Rectangle<int> lowerBounds (20, 470, 600, 200);
    constexpr int hostWidth = 640;
    constexpr int hostHeight = 700;

    const juce::Colour background = juce::Colours::blanchedalmond;

    /** A fresh camera: the view's rectangle in world inches and its zoom. */
    struct Camera
    {
        juce::Rectangle<int> bounds;
        float left, top, pixelsPerInch;

        /** The host pixel of a world point. */
        juce::Point<int> toHost (juce::Point<float> world) const
        {
            return { bounds.getX() + (int) std::floor ((world.x - left) * pixelsPerInch),
                     bounds.getY() + (int) std::floor ((top - world.y) * pixelsPerInch) };
        }

        /** The host rectangle of a world box given by two corners. */
        juce::Rectangle<int> toHost (juce::Point<float> a, juce::Point<float> b) const
        {
            return juce::Rectangle<int>::leftTopRightBottom (toHost (a).x, toHost (a).y, toHost (b).x, toHost (b).y);
        }
    };

    bool isDark (juce::Colour c) { return c.getPerceivedBrightness() < 0.35f; }

    bool isWhite (juce::Colour c) { return FramebufferPixels::isNear (c, juce::Colours::white, 6); }

    class LineArrayViewPixels : public GLTest::OpenGLTestFixture
    {
    protected:
        void SetUp() override
        {
            upper = &host->createView<LineArrayComponent> (upperBounds, controller, true, LineArrayComponent::overview);
            lower = &host->createView<LineArrayComponent> (lowerBounds, controller, false, LineArrayComponent::closeUp);

            const auto repository = std::make_shared<OpenGL::ModelRepository> (bundledModelFolder());
            upper->setModelRepository (repository);
            lower->setModelRepository (repository);
            ASSERT_TRUE (showHost (hostWidth, hostHeight));
        }

        void setType (LineArrayType type)
        {
            ASSERT_TRUE (controller->setType (type));
            upper->recalculateView();
            lower->recalculateView();
        }

        /** The centre of gravity in world inches, where the renderer puts the marker. */
        juce::Point<float> worldCenterOfGravity() const
        {
            glm::vec3 cog (0.0f);
            controller->getCenterOfGravity (cog);

            const auto ground = controller->getType() == LineArrayType::groundStack;
            const auto angle = (ground ? controller->getFrameAngle()
                                       : controller->getAimingAngle (1) - controller->getSpeakerAngleWhenTopIsParallelToFloor (1))
                               * radiansPerDegree;
            const auto x = cog.x - (ground ? 0.0f : controller->getFlybarPickPointDistance (-1));
            return { x * std::cos (angle) - cog.y * std::sin (angle), x * std::sin (angle) + cog.y * std::cos (angle) };
        }

        /** The marker: white quarters upper left and lower right, dark cyan in between. */
        static void expectMarkerAt (const FramebufferPixels& pixels, juce::Point<int> centre, int quarterOffset)
        {
            const auto d = quarterOffset;
            EXPECT_TRUE (isWhite (pixels.getPixel (centre.x - d, centre.y - d))) << "upper-left quarter " << pixels.getPixel (centre.x - d, centre.y - d).toString();
            EXPECT_TRUE (isWhite (pixels.getPixel (centre.x + d, centre.y + d))) << "lower-right quarter " << pixels.getPixel (centre.x + d, centre.y + d).toString();
            EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (centre.x + d, centre.y - d), juce::Colours::darkcyan, 6)) << "upper right " << pixels.getPixel (centre.x + d, centre.y - d).toString();
            EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (centre.x - d, centre.y + d), juce::Colours::darkcyan, 6)) << "lower left " << pixels.getPixel (centre.x - d, centre.y + d).toString();
        }

        /** Nothing is drawn in the host's margins around the views. */
        static void expectMarginsWhite (const FramebufferPixels& pixels)
        {
            juce::RectangleList<int> margins ({ 0, 0, hostWidth, hostHeight });
            margins.subtract (upperBounds);
            margins.subtract (lowerBounds);

            for (const auto& area : margins)
                EXPECT_EQ (pixels.countPixels (area, [] (juce::Colour c) { return ! isWhite (c); }), 0) << area.toString();
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        LineArrayComponent* upper = nullptr;
        LineArrayComponent* lower = nullptr;

        // The fresh cameras of a hanging array (overview 600 x 400, close-up 600 x 200).
        const Camera upperCamera { upperBounds, -200.0f, 15.0f, 2.0f };
        const Camera lowerCamera { lowerBounds, -20.0f, 5.0f, 10.0f };
    };

    //==============================================================================
    TEST_F (LineArrayViewPixels, DefaultArrayIsDrawnInsideTheViewsOnly)
    {
        const auto pixels = host->captureFrame();
        ASSERT_TRUE (pixels.isValid());

        expectMarginsWhite (pixels);

        // The chain reaches 100 inches above the pick point but is cut at the views' tops.
        const auto chainTop = lowerCamera.toHost ({ 0.0f, 4.6f });
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (chainTop.x, chainTop.y), juce::Colours::crimson, 8))
            << pixels.getPixel (chainTop.x, chainTop.y).toString();
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (lowerBounds.getX() + 5, lowerBounds.getY() + 5), background, 2));

        // Nothing renders while nothing changes: frames that the window's set-up requested may
        // still come in, but only rendering unasked fills every stretch of time.
        const auto grown = GLTest::OpenGLTestHost::countStretchesWithGrowth ({ [this] { return host->framesRendered.load(); } });
        EXPECT_LT (grown[0], GLTest::OpenGLTestHost::quietStretches) << "the views keep rendering";
    }

    TEST_F (LineArrayViewPixels, DiagnosticModeDrawsTheLinkForces)
    {
        const auto isGreen = [] (juce::Colour c) { return FramebufferPixels::isNear (c, juce::Colours::green, 8); };
        const auto isOrange = [] (juce::Colour c) { return FramebufferPixels::isNear (c, juce::Colours::orange, 8); };

        auto pixels = host->captureFrame();
        EXPECT_EQ (pixels.countPixels (lowerBounds, isGreen), 0);
        EXPECT_EQ (pixels.countPixels (lowerBounds, isOrange), 0);

        const juce::Point<float> at (10.0f, 10.0f);
        lower->mouseDoubleClick (SyntheticMouse::event (*lower, at, at, Keys::shiftModifier | Keys::ctrlModifier | Keys::leftButtonModifier, 2));

        // Module 1 carries hundreds of pounds on each link: bars of several inches, 5 pixels wide.
        pixels = host->captureFrame();
        EXPECT_GT (pixels.countPixels (lowerBounds, isGreen), 100);
        EXPECT_GT (pixels.countPixels (lowerBounds, isOrange), 100);
        EXPECT_EQ (pixels.countPixels (upperBounds, isGreen), 0) << "each view has its own mode";
        expectMarginsWhite (pixels);
    }

    TEST_F (LineArrayViewPixels, MarkerSitsAtTheProjectedCentreOfGravity)
    {
        // A single pick point hangs its centre of gravity straight below the pick point.
        const auto cog = worldCenterOfGravity();
        EXPECT_NEAR (cog.x, 0.0f, 0.05f);

        // Pan the close-up view down to the centre of gravity: the top edge 10 inches above it.
        const auto dy = juce::roundToInt ((cog.y + 10.0f - 5.0f) * 10.0f);
        const juce::Point<float> start (300.0f, 100.0f);
        SyntheticMouse::rightDrag (*lower, start, start + juce::Point<float> (0.0f, (float) dy));
        const Camera panned { lowerBounds, -20.0f, 5.0f + (float) dy / 10.0f, 10.0f };

        const auto pixels = host->captureFrame();
        expectMarkerAt (pixels, panned.toHost (cog), 5);
        expectMarginsWhite (pixels);

        // In the overview the marker is 3 pixels in radius: its colours stand at the centre.
        const auto centre = upperCamera.toHost (cog);
        EXPECT_GT (pixels.countPixels ({ centre.x - 3, centre.y - 3, 7, 7 },
                                       [] (juce::Colour c) { return FramebufferPixels::isNear (c, juce::Colours::darkcyan, 30); }), 0);
    }

    TEST_F (LineArrayViewPixels, GridLinesAndLabelsStandWhereTheCameraPutsThem)
    {
        const auto pixels = host->captureFrame();
        const auto& c = upperCamera;

        // The black 50-inch line at y = -150 runs across the view; world y -150 is a pixel
        // boundary, so it may cover either row.
        const auto lineAt = [&] (float worldX, float worldY, std::function<bool (juce::Colour)> test)
        {
            const auto p = c.toHost ({ worldX, worldY });
            return test (pixels.getPixel (p.x, p.y)) || test (pixels.getPixel (p.x, p.y - 1));
        };

        for (const auto x : { -187.5f, -62.5f, 92.5f })
        {
            EXPECT_TRUE (lineAt (x, -150.0f, isDark)) << x;
            EXPECT_TRUE (lineAt (x, -160.0f, [] (juce::Colour col) { return FramebufferPixels::isNear (col, juce::Colours::lightblue, 40) && ! isDark (col); })) << x;
            EXPECT_TRUE (lineAt (x, -155.0f, [] (juce::Colour col) { return FramebufferPixels::isNear (col, background, 2); })) << "between lines at " << x;
        }

        // The axis is the only black vertical line.
        const auto axis = c.toHost ({ 0.0f, -170.0f });
        EXPECT_TRUE (isDark (pixels.getPixel (axis.x, axis.y)) || isDark (pixels.getPixel (axis.x - 1, axis.y)));
        const auto minorLine = c.toHost ({ -100.0f, -170.0f });
        EXPECT_FALSE (isDark (pixels.getPixel (minorLine.x, minorLine.y)) || isDark (pixels.getPixel (minorLine.x - 1, minorLine.y)));

        // Labels: "-150" left of the axis just above its line, "-170" below the pick point's level;
        // their boxes hold dark text, boxes where no label stands hold none.
        const auto darkIn = [&] (juce::Rectangle<int> area) { return pixels.countPixels (area, isDark); };
        EXPECT_GT (darkIn (c.toHost ({ -17.0f, -143.0f }, { -2.0f, -149.0f })), 10);
        EXPECT_GT (darkIn (c.toHost ({ -175.0f, -0.5f }, { -165.0f, -7.0f })), 10);
        EXPECT_EQ (darkIn (c.toHost ({ -150.0f, -0.5f }, { -140.0f, -7.0f })), 0);
        EXPECT_EQ (darkIn (c.toHost ({ -117.0f, -143.0f }, { -102.0f, -149.0f })), 0);

        expectMarginsWhite (pixels);
    }

    TEST_F (LineArrayViewPixels, GroundStackMarkerAfterZoomingAboutIt)
    {
        setType (LineArrayType::groundStack);

        // The overview's camera lifts to the lowest bottom edge of a ground stack.
        const Camera fresh { upperBounds, -200.0f, 190.0f, 2.0f };
        const auto cog = worldCenterOfGravity();
        const auto at = fresh.toHost (cog) - upperBounds.getPosition();

        // Three wheel steps up at the marker: the zoom grows to 6.75 and the marker stays near
        // the cursor (the whole pixel under it grows with the zoom).
        for (int i = 0; i < 3; ++i)
            SyntheticMouse::wheel (*upper, at.toFloat(), 1.0f);

        const auto& camera = LineArrayComponentInspector::camera (*upper);
        ASSERT_FLOAT_EQ (camera.getPixelsPerInch(), 6.75f);
        const Camera zoomed { upperBounds, camera.getViewLeft(), camera.getViewTop(), camera.getPixelsPerInch() };
        const auto centre = zoomed.toHost (cog);
        EXPECT_LE (centre.getDistanceFrom (at + upperBounds.getPosition()), 7.0f);

        const auto pixels = host->captureFrame();
        expectMarkerAt (pixels, centre, 4);
        expectMarginsWhite (pixels);
    }

    //==============================================================================
    /** A scene that covers the whole view with one colour, after reading back what the view
        had drawn before it.
    */
    class CoveringScene : public StandInArrayRenderer
    {
    public:
        CoveringScene (int framebufferWidth, int framebufferHeight)
        {
            before.width = framebufferWidth;
            before.height = framebufferHeight;
        }

        void renderOpenGL() override
        {
            using namespace juce::gl;
            before.rgba.resize ((size_t) before.width * (size_t) before.height * 4);
            glPixelStorei (GL_PACK_ALIGNMENT, 1);
            glReadPixels (0, 0, before.width, before.height, GL_RGBA, GL_UNSIGNED_BYTE, before.rgba.data());

            // The view's scissor keeps the clear inside the view.
            GLfloat clearColour[4] = {};
            glGetFloatv (GL_COLOR_CLEAR_VALUE, clearColour);
            glClearColor (1.0f, 0.0f, 0.0f, 1.0f);
            glClear (GL_COLOR_BUFFER_BIT);
            glClearColor (clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        }

        FramebufferPixels before;
    };

    class LineArrayViewLayers : public GLTest::OpenGLTestFixture
    {
    };

    // The grid and its labels lie under the array: all of them are drawn before the scene.
    TEST_F (LineArrayViewLayers, TheGridIsDrawnBeforeTheScene)
    {
        const auto controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        auto scene = std::make_unique<CoveringScene> (hostWidth, hostHeight);
        const auto& covering = *scene;
        host->createView<LineArrayComponent> (upperBounds, controller, true, LineArrayComponent::overview, std::move (scene));
        ASSERT_TRUE (showHost (hostWidth, hostHeight));

        const auto pixels = host->captureFrame();
        ASSERT_TRUE (pixels.isValid());
        ASSERT_TRUE (covering.before.isValid());

        // When the scene came, the axis (x = 0, two thirds across) and the labels were there.
        const juce::Rectangle<int> axis (upperBounds.getX() + 398, upperBounds.getY(), 4, upperBounds.getHeight());
        EXPECT_GT (covering.before.countPixels (axis, isDark), upperBounds.getHeight() / 2);
        EXPECT_GT (covering.before.countPixels (upperBounds, isDark), 2 * upperBounds.getHeight());

        // Nothing of the grid was drawn after it.
        EXPECT_EQ (pixels.countPixels (upperBounds, [] (juce::Colour c) { return ! FramebufferPixels::isNear (c, juce::Colours::red, 2); }), 0);
    }

    /** A scene that, while armed, leaves an OpenGL error behind at the context's creation and at
        every frame.
    */
    class FaultyScene : public StandInArrayRenderer
    {
    public:
        void newOpenGLContextCreated() override { raiseIfArmed(); }
        void renderOpenGL() override { raiseIfArmed(); }

        static void raiseError() { juce::gl::glEnable (0x1234); } // not a capability: GL_INVALID_ENUM

        bool armed = false;

    private:
        void raiseIfArmed() const
        {
            if (armed)
                raiseError();
        }
    };

    // The view checks for OpenGL errors when it enters and when it leaves its initialization and
    // its drawing, and names each stage in the log line.
    TEST_F (LineArrayViewLayers, LogsOpenGLErrorsAtTheEntranceAndExitOfEachStage)
    {
        const auto controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        auto scene = std::make_unique<FaultyScene>();
        auto& faulty = *scene;
        auto& view = host->createView<LineArrayComponent> (upperBounds, controller, true, LineArrayComponent::overview, std::move (scene));
        ASSERT_TRUE (showHost (hostWidth, hostHeight));

        GLTest::LogCapture log;

        host->runOnRenderThread ([&]
        {
            while (juce::gl::glGetError() != juce::gl::GL_NO_ERROR) {}

            faulty.armed = true;
            FaultyScene::raiseError();
            LineArrayComponentInspector::performOpenGLRendering (view);

            LineArrayComponentInspector::performOpenGLCleanUp (view);
            FaultyScene::raiseError();
            LineArrayComponentInspector::performOpenGLInitialization (view);
            faulty.armed = false;
        });

        EXPECT_EQ (log.getLines(), juce::StringArray ({ "***** openGL error 1280 LineArrayComponent::performOpenGLRendering entrance",
                                                        "***** openGL error 1280 LineArrayComponent::performOpenGLRendering exit",
                                                        "***** openGL error 1280 LineArrayComponent::performOpenGLInitialization entrance",
                                                        "***** openGL error 1280 LineArrayComponent::performOpenGLInitialization exit" }));

        // The view draws again after its new start.
        EXPECT_TRUE (host->captureFrame().isValid());
    }
}
