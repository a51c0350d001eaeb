#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "tests/support/OpenGLTestFixture.h"
#include "view/LineArrayComponent.h"
#include "ForwardingArrayRenderer.h"
#include "SyntheticMouse.h"

#include <atomic>
#include <functional>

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
}
