#pragma once

// What the benchmarks that time whole frames and whole windows share: a frame probe over any
// OpenGL host, top-level placement side by side, waiting while dispatching messages, and medians.

#include "FigureReport.h"
#include "FirstFrameReport.h"
#include "model/ISplayAngleTableController.h"
#include "tests/support/OpenGLTestHost.h"
#include "view/opengl/OpenGLComponentHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <iostream>
#include <functional>
#include <utility>
#include <vector>

namespace BenchmarkSupport
{
    using FirstFrameReport::nowNanoseconds;

    /** Whether a benchmark of this run has failed (main then returns non-zero). */
    inline bool& anyBenchmarkFailed()
    {
        static bool failed = false;
        return failed;
    }

    /** Marks the benchmark failed, in its output, on the error stream and in the exit code. */
    inline void failLoudly (benchmark::State& state, const juce::String& message)
    {
        std::cerr << juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName() << " FAILED: " << message << std::endl;
        state.SkipWithError (message.toRawUTF8());
        anyBenchmarkFailed() = true;
    }

    inline double millisecondsBetween (juce::int64 startNs, juce::int64 endNs)
    {
        return (double) (endNs - startNs) / 1.0e6;
    }

    /** Dispatches messages until condition is true or the time is up; returns condition(). */
    inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        return GLTest::OpenGLTestHost::waitUntil (condition, timeoutMs);
    }

    /** Dispatches messages until count has stopped growing for quietMs; returns last then. */
    inline juce::int64 waitUntilQuiet (const std::atomic<int>& count, const std::atomic<juce::int64>& last, int quietMs)
    {
        for (;;)
        {
            const auto before = count.load();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (quietMs);

            if (count.load() == before)
                return last.load();
        }
    }

    inline double median (std::vector<double> values)
    {
        return FigureReport::Spread (std::move (values)).median;
    }

    /** The valid splay angle of the module that follows its own (the first after the largest),
        so that setting it is a change that the model accepts, recalculates and announces; the
        module's own angle when it takes no other.
    */
    inline int otherSplayAngle (const ISplayAngleTableController& controller, int module)
    {
        const auto valid = controller.getValidSplayAngles (module);
        const auto own = controller.getSplayAngle (module);
        return valid.isEmpty() ? own : valid[(valid.indexOf (own) + 1) % valid.size()];
    }

    /** Whether the displays hold a row of the given number of windows of this size side by side,
        so that no window covers another (a covered window's swap costs less).
    */
    inline bool screenHolds (int windows, int width, int height)
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
        return area.getWidth() >= windows * width && area.getHeight() >= height;
    }

    /** Puts a component on the desktop as a window of its own at the given place. */
    inline void showAsWindow (juce::Component& component, juce::Rectangle<int> bounds)
    {
        component.setBounds (bounds);
        component.addToDesktop (0);
        component.setVisible (true);
    }

    /**
        An OpenGL host of any kind (the empty host, the rigging panel) that records when each of
        its frames has finished drawing: after the host has drawn, glFinish, then the time and the
        count. The components' layer and the swap follow on the render thread, before the next
        frame of any window starts.
    */
    template <typename Host>
    class FrameProbe : public Host
    {
    public:
        template <typename... Args>
        explicit FrameProbe (Args&&... args)
            : Host (std::forward<Args> (args)...)
        {
        }

        ~FrameProbe() override
        {
            // The render thread must stop calling this override before its members die.
            this->openGLContext.detach();
        }

        /** Switches the framework's painting of the host's components off; before showing. */
        void disableComponentPainting()
        {
            this->openGLContext.setComponentPaintingEnabled (false);
        }

        juce::OpenGLContext& getContextForBenchmark() noexcept { return this->openGLContext; }

        void newOpenGLContextCreated() override
        {
            Host::newOpenGLContextCreated();
            contextCreated = true;
        }

        void renderOpenGL() override
        {
            Host::renderOpenGL();
            juce::gl::glFinish();

            if (onFrame != nullptr)
                onFrame();

            lastFrameEnd = nowNanoseconds();
            ++frames;
        }

        /** Repaints the host (or calls request) and waits until a frame has finished; returns
            that frame's end, or 0 when none came.
        */
        juce::int64 renderOneFrame (const std::function<void()>& request = {})
        {
            const auto before = frames.load();

            if (request != nullptr)
                request();
            else
                this->repaint();

            return waitUntil ([&] { return frames.load() > before; }) ? lastFrameEnd.load() : 0;
        }

        /** Waits until frames have stopped coming for quietMs; returns the last one's end. */
        juce::int64 waitUntilSettled (int quietMs = 150)
        {
            return waitUntilQuiet (frames, lastFrameEnd, quietMs);
        }

        /** Called on the render thread at the end of each frame, before it is counted. */
        std::function<void()> onFrame;

        std::atomic<bool> contextCreated { false };
        std::atomic<int> frames { 0 };
        std::atomic<juce::int64> lastFrameEnd { 0 };
    };

    // JUCE installs its X error handler only in a standalone application, recognised by a
    // non-null application factory; without it the first window on a display without a window
    // manager is killed by an X error. The factory is never called.
    inline juce::JUCEApplicationBase* createNoApplication() { return nullptr; }
}
