/*
 * Checks that when one top-level window closes, whether deleted or only taken off the desktop, the
 * window that stays is painted again and its OpenGL picture rendered again. A counting window and
 * a counting renderer record paints and frames. The fixture shows both and waits for them before
 * each test. Each case then opens a second window beside the first, takes the counts as its
 * baseline, closes that window, and waits for both counts to rise.
 */
#include "platform/UncoveredWindowRepainter.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>
#include <memory>

namespace
{
    /** A window that counts how often it is painted. */
    class CountingWindow : public juce::Component
    {
    public:
        explicit CountingWindow (juce::Rectangle<int> bounds)
        {
            setOpaque (true);
            setBounds (bounds);
            addToDesktop (juce::ComponentPeer::windowIsTemporary);
            setVisible (true);
        }

        ~CountingWindow() override { removeFromDesktop(); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::grey);
            ++paints;
        }

        std::atomic<int> paints { 0 };
    };

    /** Counts the frames that an OpenGL context renders. */
    class CountingRenderer : public juce::OpenGLRenderer
    {
    public:
        void newOpenGLContextCreated() override {}
        // Frames are counted on the OpenGL context's render thread and read on the test's thread,
        // so the count is atomic.
        void renderOpenGL() override { ++frames; }
        void openGLContextClosing() override {}

        std::atomic<int> frames { 0 };
    };

    using Waiting::dispatchUntil;

    // The windows lie side by side, so that closing one exposes nothing of the other: only the
    // repainter can repaint the one that stays. Each closed window is made after the
    // repainter's last callback, as a drop-down list is.
    class UncoveredWindowRepainterTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            context.setRenderer (&renderer);
            // With continuous repainting off, a frame is rendered only when one is asked for, so a
            // rise in frames after a close comes from a request and not from a steady render loop.
            context.setContinuousRepainting (false);
            context.attachTo (picture);
            picture.setBounds (10, 10, 100, 100);
            window.addAndMakeVisible (picture);

            ASSERT_TRUE (dispatchUntil ([this] { return window.paints > 0 && renderer.frames > 0; })) << "the window was never shown";
            // Draining what is still pending keeps paints and frames from the first showing from
            // landing after the baseline is taken.
            Waiting::dispatchPending();
            paintsBefore = window.paints;
            framesBefore = renderer.frames;
        }

        // Detaching here stops rendering while the renderer still exists, since the renderer
        // member is destroyed before the context.
        void TearDown() override { context.detach(); }

        CountingWindow window { { 0, 0, 300, 200 } };
        juce::Component picture;
        juce::OpenGLContext context;
        CountingRenderer renderer;
        Platform::UncoveredWindowRepainter repainter;
        int paintsBefore = 0, framesBefore = 0;
    };

    TEST_F (UncoveredWindowRepainterTest, AWindowThatClosesHasTheOthersRepaintedWithTheirOpenGLPictures)
    {
        struct Case
        {
            const char* name;
            std::function<void (std::unique_ptr<CountingWindow>&)> close;
        };

        const Case cases[] = {
            { "deleted", [] (std::unique_ptr<CountingWindow>& other) { other.reset(); } },
            { "taken off the desktop", [] (std::unique_ptr<CountingWindow>& other) { other->removeFromDesktop(); } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            auto other = std::make_unique<CountingWindow> (juce::Rectangle<int> (400, 0, 200, 100));
            ASSERT_TRUE (dispatchUntil ([&other] { return other->paints > 0; }));
            // The other window's showing is fully handled first, so none of its messages count as
            // the repaint being tested.
            Waiting::dispatchPending();

            // The baseline is taken again for each case, because the previous case raised both
            // counts.
            paintsBefore = window.paints;
            framesBefore = renderer.frames;
            c.close (other);

            EXPECT_TRUE (dispatchUntil ([this] { return window.paints > paintsBefore; })) << "the window was not repainted";
            EXPECT_TRUE (dispatchUntil ([this] { return renderer.frames > framesBefore; })) << "its OpenGL picture was not rendered";
        }
    }
}
