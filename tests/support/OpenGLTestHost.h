#pragma once

#include "tests/support/FramebufferPixels.h"
#include "tests/support/Waiting.h"
#include "view/opengl/OpenGLComponentHost.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace GLTest
{
    /**
        A host in a real top-level window, for tests and benchmarks that draw: it shows itself on
        the desktop (under Xvfb there is no window manager, so the window is placed exactly),
        waits for its context, runs code on the render thread inside a frame or outside one, and
        reads the framebuffer back with glReadPixels.

        The waiting operations are called on the message thread and keep dispatching messages
        while they wait, because the render thread takes the message-manager lock for each frame.
        Views made with createView() are owned by the host and outlive its context.
    */
    class OpenGLTestHost : public OpenGL::OpenGLComponentHost
    {
    public:
        static constexpr int defaultTimeoutMs = Waiting::patienceMs;

        OpenGLTestHost() = default;

        ~OpenGLTestHost() override
        {
            // Closes the context while the owned views are still alive.
            openGLContext.detach();
        }

        /** Makes view a child with the given bounds and registers it; the caller keeps it alive
            until the host is gone.
        */
        void addView (OpenGL::OpenGLComponent& view, juce::Rectangle<int> bounds)
        {
            addAndMakeVisible (view);
            view.setBounds (bounds);
            addComponent (&view);
            resized();
        }

        /** Makes a view owned by the host, then adds it as addView() does. */
        template <typename ViewType, typename... Args>
        ViewType& createView (juce::Rectangle<int> bounds, Args&&... args)
        {
            auto* view = new ViewType (std::forward<Args> (args)...);
            ownedViews.add (view);
            addView (*view, bounds);
            return *view;
        }

        /** Puts the host on the desktop at the top left of the screen and shows it. */
        void showOnDesktop (int hostWidth, int hostHeight)
        {
            setBounds (0, 0, hostWidth, hostHeight);
            addToDesktop (0);
            setVisible (true);
        }

        /** Dispatches messages until condition is true or the time is up; returns condition(). */
        static bool waitUntil (const std::function<bool()>& condition, int timeoutMs = defaultTimeoutMs)
        {
            return Waiting::dispatchUntil (condition, timeoutMs);
        }

        /** Runs the message loop through consecutive stretches of time and tells, for each
            counter, in how many stretches it grew. What renders without being asked renders in
            every stretch, however busy the machine; the frames that the window's set-up asked
            for, however late a busy machine brings them, are a few and fill fewer stretches
            than quietStretches. Message thread.
        */
        static std::vector<int> countStretchesWithGrowth (const std::vector<std::function<int()>>& counters)
        {
            std::vector<int> grown (counters.size(), 0);

            for (int stretch = 0; stretch < quietStretches; ++stretch)
            {
                std::vector<int> before;

                for (const auto& counter : counters)
                    before.push_back (counter());

                waitUntil ([] { return false; }, stretchMs);

                for (size_t i = 0; i < counters.size(); ++i)
                    grown[i] += counters[i]() > before[i] ? 1 : 0;
            }

            return grown;
        }

        static constexpr int quietStretches = 8;
        static constexpr int stretchMs = 150;

        /** Waits until the context has been created more times than before. */
        bool waitForContext (int contextsBefore = 0, int timeoutMs = defaultTimeoutMs)
        {
            return waitUntil ([&] { return contextsCreated.load() > contextsBefore; }, timeoutMs);
        }

        /** Runs job on the render thread at the end of the first frame that starts after this call,
            once every view has drawn, and waits for it; the frame is requested by repainting the
            host, as the system does. Returns false when no such frame came in time.
        */
        bool runInNextFrame (std::function<void()> job, int timeoutMs = defaultTimeoutMs)
        {
            auto pending = std::make_shared<FrameJob>();
            pending->startedBefore = framesStarted.load();
            pending->job = std::move (job);

            {
                const std::lock_guard<std::mutex> guard (jobLock);
                pendingJob = pending;
            }

            repaint();
            const auto done = waitUntil ([&] { return pending->done.load(); }, timeoutMs);

            const std::lock_guard<std::mutex> guard (jobLock);
            pendingJob.reset();
            return done;
        }

        /** Requests a frame and waits until it has been rendered. */
        bool renderFrame (int timeoutMs = defaultTimeoutMs)
        {
            return runInNextFrame ([] {}, timeoutMs);
        }

        /** Renders a frame and reads the whole framebuffer back at its end, where it then calls
            atItsEnd, if given, on the render thread.
        */
        FramebufferPixels captureFrame (const std::function<void()>& atItsEnd = {})
        {
            FramebufferPixels pixels;

            runInNextFrame ([&]
            {
                using namespace juce::gl;
                pixels.width = framebufferWidth;
                pixels.height = framebufferHeight;
                pixels.rgba.resize ((size_t) pixels.width * (size_t) pixels.height * 4);
                glPixelStorei (GL_PACK_ALIGNMENT, 1);
                glReadPixels (0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());

                if (atItsEnd)
                    atItsEnd();
            });

            return pixels;
        }

        /** Runs job on the render thread, with the context current but outside any frame, and
            waits for it. The context must exist.
        */
        void runOnRenderThread (const std::function<void()>& job)
        {
            openGLContext.executeOnGLThread ([&] (juce::OpenGLContext&) { job(); }, true);
        }

        /** Closes the context and attaches a new one, then waits for its creation. */
        bool recreateContext()
        {
            const auto before = contextsCreated.load();
            openGLContext.detach();
            openGLContext.attachTo (*this);
            return waitForContext (before);
        }

        juce::OpenGLContext& getContext() noexcept          { return openGLContext; }
        const juce::Array<OpenGL::OpenGLComponent*>& getRegisteredViews() const noexcept { return components; }

        void newOpenGLContextCreated() override
        {
            OpenGLComponentHost::newOpenGLContextCreated();
            ++contextsCreated;
        }

        void openGLContextClosing() override
        {
            OpenGLComponentHost::openGLContextClosing();
            ++contextsClosed;
        }

        void renderOpenGL() override
        {
            const auto thisFrame = ++framesStarted;

            // The framework has set the viewport to the whole framebuffer.
            GLint viewport[4] = {};
            juce::gl::glGetIntegerv (juce::gl::GL_VIEWPORT, viewport);
            framebufferWidth = viewport[2];
            framebufferHeight = viewport[3];

            OpenGLComponentHost::renderOpenGL();
            ++framesRendered;

            std::shared_ptr<FrameJob> job;
            {
                const std::lock_guard<std::mutex> guard (jobLock);

                if (pendingJob != nullptr && thisFrame > pendingJob->startedBefore)
                    job = std::exchange (pendingJob, nullptr);
            }

            if (job != nullptr)
            {
                job->job();
                job->done = true;
            }
        }

        std::atomic<int> contextsCreated { 0 };
        std::atomic<int> contextsClosed { 0 };
        std::atomic<int> framesStarted { 0 };
        std::atomic<int> framesRendered { 0 };

    private:
        struct FrameJob
        {
            int startedBefore = 0;
            std::function<void()> job;
            std::atomic<bool> done { false };
        };

        std::mutex jobLock;
        std::shared_ptr<FrameJob> pendingJob;
        int framebufferWidth = 0;
        int framebufferHeight = 0;
        juce::OwnedArray<juce::Component> ownedViews;

        JUCE_DECLARE_NON_COPYABLE (OpenGLTestHost)
    };
}
