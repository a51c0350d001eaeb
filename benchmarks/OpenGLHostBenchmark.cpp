/*
    Frame time of the OpenGL host on this machine's renderer: a 1280 x 800 host with two views,
    each drawing a 200-line path and 20 text labels, rendered on demand.

    It needs an X display with a 24-bit screen (multisampling falls back to none at depth 16).
    Build with scripts/build.sh, then run:

        xvfb-run -a -s "-screen 0 1280x1024x24" build/benchmarks/OpenGLHostBenchmark

    Benchmarks:
    - UnchangedFrame: a repaint of the host with nothing changed, timed on the message thread
      from the repaint until the render thread has drawn both views and glFinish returned.
    - UnchangedFrameRenderOnly: the same frames, timed on the render thread around the host's
      renderOpenGL and glFinish only (no message-thread hand-over, no component overlay).
    - ChangedFrame: every path rebuilt and every label given a new text before each frame.
    - Idle: one second of message dispatching with nothing changing.
    Counters: uploads_per_frame counts buffer uploads of paths and labels (one per path or label
    quad uploaded) and texts_composed_per_frame the label images drawn anew, each of which is
    also a texture upload; first_frame_uploads is the count of the first frame of a new context.
    During Idle, frames counts the frames rendered and rendering_cpu_ms the CPU time of the render
    thread and the software renderer's worker threads.
*/

#include "tests/support/OpenGLTestHost.h"
#include "tests/support/OpenGLTestView.h"
#include "view/opengl/IPath.h"
#include "view/opengl/Label.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <unistd.h>

#include <chrono>
#include <functional>

using namespace juce::gl;

namespace
{
    constexpr int hostWidth = 1280, hostHeight = 800;
    constexpr int linesPerPath = 200, labelsPerView = 20;

    // Counts the label images drawn anew, which each mean a texture upload in the same frame.
    class CountingLabel : public OpenGL::Label
    {
    public:
        void composeIfNeeded() override
        {
            if (textState == TextState::needsCompose)
                ++composed;

            Label::composeIfNeeded();
        }

        static inline std::atomic<int> composed { 0 };
    };

    // Times the host's own rendering on the render thread, the GPU work included.
    class TimedHost : public GLTest::OpenGLTestHost
    {
    public:
        void renderOpenGL() override
        {
            glFinish();
            const auto start = std::chrono::steady_clock::now();
            OpenGLTestHost::renderOpenGL();
            glFinish();
            lastRenderSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        std::atomic<double> lastRenderSeconds { 0.0 };
    };

    struct SceneView
    {
        GLTest::OpenGLTestView* view = nullptr;
        OpenGL::IPath* grid = nullptr;
        std::vector<CountingLabel*> labels;
    };

    // Half vertical and half horizontal lines over the view, like an inch grid.
    void fillGrid (OpenGL::IPath& grid, int width, int height, float offset)
    {
        grid.clear();
        for (int i = 0; i < linesPerPath / 2; ++i)
        {
            const auto x = offset + (float) i * (float) width / (linesPerPath / 2);
            grid.startNewSubPath (x, 0, 0);
            grid.lineTo (x, (float) height, 0);
        }

        for (int i = 0; i < linesPerPath / 2; ++i)
        {
            const auto y = offset + (float) i * (float) height / (linesPerPath / 2);
            grid.startNewSubPath (0, y, 0);
            grid.lineTo ((float) width, y, 0);
        }
    }

    class Scene
    {
    public:
        Scene()
        {
            for (int v = 0; v < 2; ++v)
            {
                SceneView scene;
                scene.view = &host.createView<GLTest::OpenGLTestView> (juce::Rectangle<int> (0, v * hostHeight / 2, hostWidth, hostHeight / 2),
                                                                      juce::Colours::blanchedalmond);
                scene.view->onRender = [] (GLTest::OpenGLTestView&)
                {
                    glEnable (GL_BLEND);
                    glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                };

                scene.grid = &scene.view->addRenderer (std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()));
                scene.grid->setColour (juce::Colours::grey);
                fillGrid (*scene.grid, hostWidth, hostHeight / 2, 0.0f);

                for (int i = 0; i < labelsPerView; ++i)
                {
                    auto& label = scene.view->addRenderer (std::make_unique<CountingLabel>());
                    label.setReferenceSize (50, 17);
                    label.setTextColour (juce::Colours::black);
                    label.setText (juce::String (i * 12));
                    const auto x = 20.0f + (float) i * 60.0f;
                    label.setPosition (x, 40.0f, x + 50.0f, 23.0f);
                    scene.labels.push_back (&label);
                }

                views.push_back (scene);
            }

            host.showOnDesktop (hostWidth, hostHeight);
            ok = host.waitForContext() && host.renderFrame();
            firstFrameUploads = uploads();

            // The software renderer compiles its pipeline variants during the first frames.
            for (int i = 0; i < 5 && ok; ++i)
                ok = host.renderFrame();
        }

        int uploads() const
        {
            int total = 0;
            for (auto& scene : views)
                if (scene.view->basicShader != nullptr)
                    total += scene.view->basicShader->uploads.load();
            return total;
        }

        void change (int generation)
        {
            for (auto& scene : views)
            {
                fillGrid (*scene.grid, hostWidth, hostHeight / 2, (float) (generation % 7));
                for (size_t i = 0; i < scene.labels.size(); ++i)
                    scene.labels[i]->setText (juce::String ((int) i * 12 + generation));
            }
        }

        TimedHost host;
        std::vector<SceneView> views;
        bool ok = false;
        int firstFrameUploads = 0;
    };

    std::unique_ptr<Scene> scene;

    Scene& getScene()
    {
        if (scene == nullptr)
            scene = std::make_unique<Scene>();
        return *scene;
    }

    /** Renders one frame per iteration, after calling beforeFrame, and reports the uploads per
        frame. With renderThreadTime the iteration's time is the host's own rendering time,
        otherwise the benchmark's wall time from the repaint until the frame is drawn.
    */
    void measureFrames (benchmark::State& state, const std::function<void (int)>& beforeFrame, bool renderThreadTime)
    {
        auto& s = getScene();
        if (! s.ok)
            return state.SkipWithError ("no OpenGL context (run under xvfb-run with a 24-bit screen)");

        const auto uploadsBefore = s.uploads();
        const auto composedBefore = CountingLabel::composed.load();
        int frame = 0;

        for (auto _ : state)
        {
            beforeFrame (++frame);

            if (! s.host.runInNextFrame ([] { glFinish(); }))
                return state.SkipWithError ("a frame did not come");

            if (renderThreadTime)
                state.SetIterationTime (s.host.lastRenderSeconds.load());
        }

        const auto frames = (double) state.iterations();
        state.counters["uploads_per_frame"] = (s.uploads() - uploadsBefore) / frames;
        state.counters["texts_composed_per_frame"] = (CountingLabel::composed.load() - composedBefore) / frames;
        state.counters["first_frame_uploads"] = s.firstFrameUploads;
    }

    void UnchangedFrame (benchmark::State& state)
    {
        measureFrames (state, [] (int) {}, false);
    }

    void UnchangedFrameRenderOnly (benchmark::State& state)
    {
        measureFrames (state, [] (int) {}, true);
    }

    void ChangedFrame (benchmark::State& state)
    {
        measureFrames (state, [] (int frame) { getScene().change (frame); }, false);
        getScene().change (0);
    }

    // CPU time of the threads that render: the context's render thread and the software
    // renderer's workers, read from /proc (clock ticks of 10 ms).
    double renderingThreadsCpuMilliseconds()
    {
        double ticks = 0.0;

        for (auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            const auto name = task.getChildFile ("comm").loadFileAsString().trim();
            if (name != "OpenGL Renderer" && ! name.startsWith ("llvmpipe"))
                continue;

            // Fields after the parenthesised name: state is the first, utime the 12th, stime the 13th.
            const auto fields = juce::StringArray::fromTokens (task.getChildFile ("stat").loadFileAsString()
                                                                   .fromLastOccurrenceOf (")", false, false), " ", "");
            ticks += fields[12].getDoubleValue() + fields[13].getDoubleValue();
        }

        return ticks * 1000.0 / (double) sysconf (_SC_CLK_TCK);
    }

    void Idle (benchmark::State& state)
    {
        auto& s = getScene();
        if (! s.ok)
            return state.SkipWithError ("no OpenGL context (run under xvfb-run with a 24-bit screen)");

        // Let any requested frame finish first.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        const auto framesBefore = s.host.framesRendered.load();
        const auto cpuBefore = renderingThreadsCpuMilliseconds();

        // Unlike the application's message loop, which blocks, runDispatchLoopUntil polls every
        // millisecond, so the message thread's own time is not counted.
        for (auto _ : state)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

        state.counters["frames"] = s.host.framesRendered.load() - framesBefore;
        state.counters["rendering_cpu_ms"] = renderingThreadsCpuMilliseconds() - cpuBefore;
    }

    BENCHMARK (UnchangedFrame)->Unit (benchmark::kMillisecond)->UseRealTime();
    BENCHMARK (UnchangedFrameRenderOnly)->Unit (benchmark::kMillisecond)->UseManualTime();
    BENCHMARK (ChangedFrame)->Unit (benchmark::kMillisecond)->UseRealTime();
    BENCHMARK (Idle)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);

    // JUCE installs its X error handler only in a standalone application, recognised by a
    // non-null application factory; without it a window on a display with no window manager
    // is killed by an X error. The factory is never called.
    juce::JUCEApplicationBase* createNoApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::RunSpecifiedBenchmarks();
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
