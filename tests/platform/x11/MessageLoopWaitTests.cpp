#include "support/Waiting.h"

#include <gtest/gtest.h>

// A round trip on the framework's connection, as the framework and the OpenGL driver make.
#include "support/DisplayConnection.h"
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>
#include <memory>

namespace
{
    /** A window that counts how often it is painted, clicked and typed into. */
    class CountingWindow : public juce::Component
    {
    public:
        explicit CountingWindow (juce::Rectangle<int> bounds)
        {
            setOpaque (true);
            setWantsKeyboardFocus (true);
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

        void mouseDown (const juce::MouseEvent&) override { ++clicks; }

        bool keyPressed (const juce::KeyPress&) override
        {
            ++keys;
            return true;
        }

        std::atomic<int> paints { 0 };
        int clicks = 0, keys = 0;
    };

    /** Counts the frames that an OpenGL context renders. */
    class CountingRenderer : public juce::OpenGLRenderer
    {
    public:
        void newOpenGLContextCreated() override {}
        void renderOpenGL() override { ++frames; }
        void openGLContextClosing() override {}

        std::atomic<int> frames { 0 };
    };

    using Waiting::dispatchUntil;

    /** Runs xdotool to its end without handling any event meanwhile: what it sends waits on the
        program's connection.
    */
    bool xdotool (const juce::StringArray& arguments)
    {
        juce::StringArray command ("xdotool");
        command.addArray (arguments);
        juce::ChildProcess process;
        return process.start (command, 0) && process.waitForProcessToFinish (Waiting::patienceMs) && process.getExitCode() == 0;
    }

    using DisplayConnection::makeRoundTrip;

    // Nothing else happens on the display: an event left in the X library's queue would stay
    // there until the wait gives up.
    class MessageLoopWaitTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            context.setRenderer (&renderer);
            context.setContinuousRepainting (false);
            context.attachTo (picture);
            picture.setBounds (10, 10, 100, 100);
            window.addAndMakeVisible (picture);

            ASSERT_TRUE (dispatchUntil ([this] { return window.paints > 0 && renderer.frames > 0; })) << "the window was never shown";
            Waiting::dispatchPending();
        }

        void TearDown() override { context.detach(); }

        CountingWindow window { { 0, 0, 300, 200 } };
        juce::Component picture;
        juce::OpenGLContext context;
        CountingRenderer renderer;
    };

    TEST_F (MessageLoopWaitTest, AKeyOrAClickThatARoundTripReadsIsHandledWithoutMoreInput)
    {
        window.grabKeyboardFocus();
        ASSERT_TRUE (dispatchUntil ([this] { return window.hasKeyboardFocus (true) && window.isShowing(); }));
        Waiting::dispatchPending();

        struct Case
        {
            const char* name;
            juce::StringArray input;
            std::function<int()> count;
        };

        // Beside the OpenGL picture, in the server's pixels.
        const auto point = juce::Desktop::getInstance().getDisplays().logicalToPhysical (juce::Point<int> (200, 150));

        const Case cases[] = {
            { "key", { "key", "a" }, [this] { return window.keys; } },
            { "click", { "mousemove", juce::String (point.x), juce::String (point.y), "click", "1" }, [this] { return window.clicks; } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            const auto before = c.count();

            ASSERT_TRUE (xdotool (c.input));
            makeRoundTrip();

            ASSERT_TRUE (DisplayConnection::areEventsWaiting()) << "the " << c.name << " never came";
            EXPECT_TRUE (dispatchUntil ([&] { return c.count() > before; })) << "the " << c.name << " was never handled";
        }
    }

    TEST_F (MessageLoopWaitTest, AWindowThatClosesHasWhatItCoveredRepaintedWithItsOpenGLPicture)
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

            // Over part of the window and all of its OpenGL picture, as a menu or a dialog lies.
            auto other = std::make_unique<CountingWindow> (juce::Rectangle<int> (0, 0, 200, 150));
            ASSERT_TRUE (dispatchUntil ([&other] { return other->paints > 0; }));
            Waiting::dispatchPending();

            const int paintsBefore = window.paints, framesBefore = renderer.frames;
            c.close (other);

            EXPECT_TRUE (dispatchUntil ([&] { return window.paints > paintsBefore; })) << "what the window covered was not repainted";
            EXPECT_TRUE (dispatchUntil ([&] { return renderer.frames > framesBefore; })) << "the OpenGL picture was not rendered again";
        }
    }
}
