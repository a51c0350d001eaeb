// Frames of both array views at 1280 x 800, laid out as the rigging panel stacks them, on
// whatever renderer the X display offers (under Xvfb, Mesa's software renderer), beside the
// floors they are held against, measured in the same rounds:
//
//   xvfb-run -a -s "-screen 0 3840x1024x24" build/benchmarks/ArrayViewBenchmark
//
// The views' window and two empty hosts (the same context, pixel format and size; one with the
// framework painting the host's components, one without) stand side by side, so that none
// covers another; the screen must be three windows wide.
//
// Each iteration is one round: a burst of back-to-back frames of the views, then of each empty
// host. A frame's time is the period between the ends of two frames in a burst, so it holds the
// whole frame: drawing, the components' layer, the swap and the hand-over. The iteration time is
// the views' median in the round; the counters give the medians over all rounds and the median
// of the rounds' ratios to each floor, and the summary printed at the end adds each one's
// quartiles and range. Each benchmark runs for three seconds of measured frames unless
// --benchmark_min_time says otherwise.
// - ChangedFrame/N: before each frame module 2's splay angle goes to another valid angle and
//   back, and both views are repainted, as the rigging panel does on every change. The model is
//   checked to have taken each angle; the benchmark fails when it has not.
// - UnchangedFrame/N: only the host is repainted, as a caret blink, a table cell or a pop-up
//   repaints it; the views' scenes are unchanged.
// - Draw/N: the drawing of both views alone on the render thread after the same change (their
//   scenes drawn again and kept), finished with glFinish, against the drawing of an empty host
//   (its clearing) in the same round.
// The counter idleFrames is the number of frames rendered in half a second without any change.
//
// The benchmark fails when the bundle's model folder is missing, rather than timing empty views.

#include "BenchmarkSupport.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "view/LineArrayComponent.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>

using namespace BenchmarkSupport;
using FigureReport::Comparison;

namespace
{
    constexpr int hostWidth = 1280;
    constexpr int hostHeight = 800;
    constexpr int upperViewHeight = 520;
    constexpr int framesPerBurst = 4;

    // The module whose splay angle the changed frames change; every array has it.
    constexpr int changedModule = 2;

    using Host = FrameProbe<OpenGL::OpenGLComponentHost>;

    juce::File modelFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
            .getParentDirectory().getParentDirectory()
            .getChildFile ("ZQ417MRiggingCalculator.app/Contents/Resources/Models");
    }

    bool modelFolderIsComplete()
    {
        for (auto id : { OpenGL::ModelRepository::speakerModel, OpenGL::ModelRepository::arrayFrameModel,
                         OpenGL::ModelRepository::rearLinkModel, OpenGL::ModelRepository::quickReleasePinModel,
                         OpenGL::ModelRepository::beamWithPinsModel, OpenGL::ModelRepository::groundStackFrameModel })
            if (! modelFolder().getChildFile (OpenGL::ModelRepository::getFileName (id)).existsAsFile())
                return false;

        return true;
    }

    /** Both views over one array, and the two empty hosts beside them. */
    struct Scene
    {
        explicit Scene (int numberOfModules)
        {
            controller->setNumberOfModules (numberOfModules);

            alternateAngles = { controller->getSplayAngle (changedModule), otherSplayAngle (*controller, changedModule) };

            upper = std::make_unique<LineArrayComponent> (controller, true, LineArrayComponent::overview);
            lower = std::make_unique<LineArrayComponent> (controller, false, LineArrayComponent::closeUp);

            for (auto* view : { upper.get(), lower.get() })
            {
                view->setModelRepository (repository);
                views.addAndMakeVisible (*view);
                views.addComponent (view);
            }

            upper->setBounds (0, 0, hostWidth, upperViewHeight);
            lower->setBounds (0, upperViewHeight, hostWidth, hostHeight - upperViewHeight);
            emptyWithoutPainting.disableComponentPainting();

            showAsWindow (views, { 0, 0, hostWidth, hostHeight });
            showAsWindow (emptyWithPainting, { hostWidth, 0, hostWidth, hostHeight });
            showAsWindow (emptyWithoutPainting, { 2 * hostWidth, 0, hostWidth, hostHeight });

            ready = true;

            for (auto* host : hosts())
                ready = ready && waitUntil ([host] { return host->contextCreated.load(); });

            // The software renderer compiles its pipeline variants during the first frames.
            for (int i = 0; i < 5 && ready; ++i)
                for (auto* host : hosts())
                    ready = ready && host->renderOneFrame() != 0;
        }

        std::array<Host*, 3> hosts() { return { &views, &emptyWithPainting, &emptyWithoutPainting }; }

        /** A model change that both views show, and their repaints, as the rigging panel does;
            without the repaints, the views' scenes are only marked out of date, so that no frame
            follows. The first angle that the model did not take is kept in refusedAngle.
        */
        void change (bool repaintViews = true)
        {
            const auto angle = alternateAngles[(size_t) (++changes % 2)];
            controller->setSplayAngle (changedModule, angle);

            if (controller->getSplayAngle (changedModule) != angle && refusedAngle < 0)
            {
                refusedAngle = angle;
                keptAngle = controller->getSplayAngle (changedModule);
            }

            for (auto* view : { upper.get(), lower.get() })
            {
                if (repaintViews)
                    view->repaint();
                else
                    view->invalidateScene();
            }
        }

        /** Fails the benchmark when the model did not take one of the changes so far. */
        bool checkChanges (benchmark::State& state)
        {
            if (alternateAngles[0] == alternateAngles[1])
                failLoudly (state, "module " + std::to_string (changedModule) + " takes no second splay angle");
            else if (refusedAngle >= 0)
                failLoudly (state, "the model did not take splay angle " + std::to_string (refusedAngle) + " for module "
                                       + std::to_string (changedModule) + " (it kept " + std::to_string (keptAngle)
                                       + "): the frames would not show a changed array");
            else
                return true;

            return false;
        }

        /** The median period of a burst of back-to-back frames, each requested by request. */
        static double burst (Host& host, const std::function<void()>& request)
        {
            std::vector<double> periods;
            auto previous = host.renderOneFrame (request);

            for (int i = 1; i < framesPerBurst; ++i)
            {
                const auto end = host.renderOneFrame (request);
                periods.push_back (millisecondsBetween (previous, end));
                previous = end;
            }

            return median (periods);
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        std::shared_ptr<OpenGL::ModelRepository> repository = std::make_shared<OpenGL::ModelRepository> (modelFolder());
        std::unique_ptr<LineArrayComponent> upper, lower;

        // Declared after the views: each host closes its context before they go.
        Host views, emptyWithPainting, emptyWithoutPainting;
        std::array<int, 2> alternateAngles {};
        int changes = 0;
        int refusedAngle = -1, keptAngle = -1;
        bool ready = false;
    };

    bool checkScene (benchmark::State& state, Scene& scene)
    {
        if (! scene.ready)
            failLoudly (state, "no OpenGL context or no frame (is there an X display?)");

        return scene.ready;
    }

    std::string nameWithModules (const char* name, benchmark::State& state)
    {
        return std::string (name) + "/" + std::to_string (state.range (0));
    }

    void measureRounds (benchmark::State& state, bool changeTheModel)
    {
        if (! screenHolds (3, hostWidth, hostHeight))
            return failLoudly (state, "the screen must hold three 1280 x 800 windows side by side (-screen 0 3840x1024x24)");

        Scene scene ((int) state.range (0));

        if (! checkScene (state, scene))
            return;

        Comparison frames (nameWithModules (changeTheModel ? "ChangedFrame" : "UnchangedFrame", state), "views_ms",
                           changeTheModel ? "frame of both views, a splay angle changed before each"
                                          : "frame of both views, their scenes unchanged (host repainted)",
                           "ms",
                           { { "emptyFramePainted_ms", "empty host, same size and context, components painted" },
                             { "emptyFrameUnpainted_ms", "empty host, same size and context, no component painting" } });
        const auto request = [&] { if (changeTheModel) scene.change(); else scene.views.repaint(); };

        for (auto _ : state)
        {
            const auto views = Scene::burst (scene.views, request);

            if (! scene.checkChanges (state))
                break;

            const auto painted = Scene::burst (scene.emptyWithPainting, {});
            const auto bare = Scene::burst (scene.emptyWithoutPainting, {});

            frames.addRound (views, { painted, bare });
            state.SetIterationTime (views / 1000.0);
        }

        state.counters["modules"] = (double) scene.controller->getNumberOfModules();
        frames.report (state);

        const auto before = scene.views.frames.load();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        state.counters["idleFrames"] = (double) (scene.views.frames.load() - before);
    }

    void ChangedFrame (benchmark::State& state)     { measureRounds (state, true); }
    void UnchangedFrame (benchmark::State& state)   { measureRounds (state, false); }

    /** The time of one drawing of the host on its render thread, to glFinish; negative when the
        job did not run.
    */
    double timeDrawing (Host& host)
    {
        // The message thread dispatches meanwhile: a frame of any context that is due takes its
        // lock, and the contexts share the render thread. Nothing in the benchmark changes the
        // model while it waits.
        auto milliseconds = std::make_shared<std::atomic<double>> (-1.0);

        host.getContextForBenchmark().executeOnGLThread ([&host, milliseconds] (juce::OpenGLContext&)
        {
            const auto start = nowNanoseconds();
            host.OpenGL::OpenGLComponentHost::renderOpenGL();
            juce::gl::glFinish();
            *milliseconds = millisecondsBetween (start, nowNanoseconds());
        }, false);

        waitUntil ([&] { return *milliseconds >= 0.0; });
        return *milliseconds;
    }

    void Draw (benchmark::State& state)
    {
        Scene scene ((int) state.range (0));

        if (! checkScene (state, scene))
            return;

        Comparison drawing (nameWithModules ("Draw", state), "views_ms", "drawing of both views after a change, to glFinish", "ms",
                            { { "emptyDraw_ms", "drawing of the empty host (clearing), to glFinish" } });

        for (auto _ : state)
        {
            // No frame of the framework's may run beside the timed drawings.
            scene.change (false);

            if (! scene.checkChanges (state))
                break;

            const auto views = timeDrawing (scene.views);
            const auto empty = timeDrawing (scene.emptyWithPainting);

            if (views < 0.0 || empty < 0.0)
            {
                failLoudly (state, "a drawing job did not run on the render thread");
                break;
            }

            drawing.addRound (views, { empty });
            state.SetIterationTime (views / 1000.0);
        }

        state.counters["modules"] = (double) scene.controller->getNumberOfModules();
        drawing.report (state);
    }
}

BENCHMARK (ChangedFrame)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (UnchangedFrame)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (Draw)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // A round of 99 modules takes most of a second: by default, run long enough for a spread
    // over several rounds. --benchmark_min_time still decides.
    std::vector<char*> arguments (argv, argv + argc);
    char defaultMinTime[] = "--benchmark_min_time=3";

    if (std::none_of (arguments.begin(), arguments.end(), [] (const char* a) { return juce::String (a).startsWith ("--benchmark_min_time"); }))
        arguments.insert (arguments.begin() + 1, defaultMinTime);

    auto count = (int) arguments.size();
    arguments.push_back (nullptr);
    benchmark::Initialize (&count, arguments.data());

    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;

    if (! modelFolderIsComplete())
    {
        std::cerr << "The part models are missing from " << modelFolder().getFullPathName() << ": build the bundle first\n";
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FigureReport::printSummaries();
    return anyBenchmarkFailed() ? 1 : 0;
}
