#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "tests/support/OpenGLTestFixture.h"
#include "tests/view/opengl/ScopedDesktopScale.h"
#include "view/LineArrayComponent.h"
#include "ForwardingArrayRenderer.h"
#include "LineArrayComponentInspector.h"
#include "SyntheticMouse.h"

#include <atomic>
#include <functional>
#include <vector>

// An array view draws its scene again only when the scene may have changed; other frames copy
// the kept picture, which must be the very one drawing gives.
namespace
{
    using GLTest::FramebufferPixels;
    using Keys = juce::ModifierKeys;

    /** The system's array renderer, counting the frames in which it draws. */
    class CountingRenderer : public ForwardingArrayRenderer
    {
    public:
        using ForwardingArrayRenderer::ForwardingArrayRenderer;

        void renderOpenGL() override
        {
            ++frames;
            ForwardingArrayRenderer::renderOpenGL();
        }

        std::atomic<int> frames { 0 };
    };

    const juce::Rectangle<int> viewBounds (20, 20, 300, 200);

    class LineArrayViewScene : public GLTest::OpenGLTestFixture
    {
    protected:
        void SetUp() override
        {
            auto counting = std::make_unique<CountingRenderer> (controller);
            renderer = counting.get();
            view = &host->createView<LineArrayComponent> (viewBounds, controller, true, LineArrayComponent::overview, std::move (counting));
            ASSERT_TRUE (showHost (340, 240));
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        CountingRenderer* renderer = nullptr;
        LineArrayComponent* view = nullptr;
    };

    struct SceneCase
    {
        const char* name;
        std::function<void (LineArrayComponent&, juce::Component& host)> change;
        bool drawsAgain;
    };

    std::ostream& operator<< (std::ostream& stream, const SceneCase& c) { return stream << c.name; }

    class LineArrayViewSceneCases : public LineArrayViewScene,
                                    public ::testing::WithParamInterface<SceneCase>
    {
    };

    TEST_P (LineArrayViewSceneCases, DrawsTheSceneAgainOnlyWhenItMayHaveChanged)
    {
        const auto& c = GetParam();

        // Settled: the frames of the window's set-up are over.
        const auto before = host->captureFrame();
        ASSERT_TRUE (before.isValid());
        const auto framesBefore = renderer->frames.load();

        c.change (*view, *host);
        const auto after = host->captureFrame();
        const auto drawn = renderer->frames.load() - framesBefore;

        if (c.drawsAgain)
        {
            EXPECT_GE (drawn, 1);
        }
        else
        {
            EXPECT_EQ (drawn, 0);

            // The copy is the picture that drawing gave, pixel for pixel.
            EXPECT_EQ (after.rgba, before.rgba);
        }
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, LineArrayViewSceneCases,
        ::testing::Values (
            SceneCase { "RepaintOfTheHost", [] (LineArrayComponent&, juce::Component& host) { host.repaint(); }, false },
            SceneCase { "RepaintOfAPartOfTheView", [] (LineArrayComponent& v, juce::Component&) { v.repaint (5, 5, 20, 10); }, false },
            SceneCase { "RepaintOfTheWholeView", [] (LineArrayComponent& v, juce::Component&) { v.repaint(); }, true },
            SceneCase { "Zoom", [] (LineArrayComponent& v, juce::Component&) { SyntheticMouse::wheel (v, { 100.0f, 100.0f }, 1.0f); }, true },
            SceneCase { "NewSize", [] (LineArrayComponent& v, juce::Component&) { v.setBounds (viewBounds.withHeight (180)); }, true },
            SceneCase { "DiagnosticMode", [] (LineArrayComponent& v, juce::Component&)
                        {
                            const juce::Point<float> at (10.0f, 10.0f);
                            v.mouseDoubleClick (SyntheticMouse::event (v, at, at, Keys::shiftModifier | Keys::ctrlModifier | Keys::leftButtonModifier, 2));
                        }, true }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (LineArrayViewScene, AModelChangeShownByARepaintOfTheViewIsDrawn)
    {
        const auto before = host->captureFrame();
        ASSERT_TRUE (controller->setSplayAngle (2, 10));
        view->repaint();

        const auto after = host->captureFrame();
        EXPECT_NE (after.rgba, before.rgba);

        // And kept: the next frame copies the new picture.
        const auto framesBefore = renderer->frames.load();
        EXPECT_EQ (host->captureFrame().rgba, after.rgba);
        EXPECT_EQ (renderer->frames.load(), framesBefore);
    }

    //==============================================================================
    /** What a frame shows of the grid's labels, read at its end on the render thread. */
    struct LabelsInAFrame
    {
        double renderingScale = 0.0;
        std::vector<float> labelScales;
        juce::Rectangle<int> firstImage;
    };

    LabelsInAFrame readLabelsInNextFrame (GLTest::OpenGLTestHost& host, const LineArrayComponent& view)
    {
        using Inspector = LineArrayComponentInspector;
        LabelsInAFrame frame;

        const auto read = host.runInNextFrame ([&]
        {
            frame.renderingScale = host.getContext().getRenderingScale();

            for (int i = 0; i < Inspector::labelsInUse (view); ++i)
                frame.labelScales.push_back (Inspector::renderingScale (*Inspector::label (view, i)));

            if (! frame.labelScales.empty())
                frame.firstImage = Inspector::imageBounds (*Inspector::label (view, 0));
        });

        EXPECT_TRUE (read) << "no frame came";
        return frame;
    }

    // The view was laid out before its window was on the desktop and so before it could know
    // the display's scale; its labels' text still gets a pixel for each framebuffer pixel it
    // covers, and again on a display of twice the scale. At its default zoom the overview
    // composes them at the desktop's scale alone.
    TEST_F (LineArrayViewScene, GridLabelsAreComposedAtTheScaleOfTheDisplay)
    {
        const auto shown = readLabelsInNextFrame (*host, *view);
        ASSERT_FALSE (shown.labelScales.empty());

        for (auto scale : shown.labelScales)
            EXPECT_EQ (scale, (float) shown.renderingScale);

        const GLTest::ScopedDesktopScale doubled (2.0f);
        ASSERT_TRUE (GLTest::OpenGLTestHost::waitUntil ([&] { return host->getContext().getRenderingScale() == 2.0 * shown.renderingScale; }));

        const auto moved = readLabelsInNextFrame (*host, *view);
        ASSERT_FALSE (moved.labelScales.empty());

        for (auto scale : moved.labelScales)
            EXPECT_EQ (scale, (float) moved.renderingScale);

        EXPECT_EQ (moved.firstImage.toString(), (shown.firstImage * 2).toString());
    }
}
