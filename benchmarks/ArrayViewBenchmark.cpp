// Frames of both array views at 1280 x 800, laid out as the rigging panel stacks them, on
// whatever renderer the X display offers (under Xvfb, Mesa's software renderer), beside the
// floors they are held against, measured in the same run:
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
// of the rounds' ratios to each floor.
// - ChangedFrame/N: before each frame the model changes (module 2's splay angle) and both views
//   are repainted, as the rigging panel does on every change.
// - UnchangedFrame/N: only the host is repainted, as a caret blink, a table cell or a pop-up
//   repaints it; the views' scenes are unchanged.
// - Draw/N: the drawing of both views alone on the render thread after a change, finished with
//   glFinish.
// The counter idleFrames is the number of frames rendered in half a second without any change.
//
// The benchmark fails when the bundle's model folder is missing, rather than timing empty views.

#include "BenchmarkSupport.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "view/LineArrayComponent.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

using namespace BenchmarkSupport;

namespace
{
    constexpr int hostWidth = 1280;
    constexpr int hostHeight = 800;
    constexpr int upperViewHeight = 520;
    constexpr int framesPerBurst = 4;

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

        /** A model change that both views show, and their repaints, as the rigging panel does. */
        void change()
        {
            splay = splay == 2 ? 3 : 2;
            controller->setSplayAngle (2, splay);
            upper->repaint();
            lower->repaint();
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
        int splay = 2;
        bool ready = false;
    };

    bool checkScene (benchmark::State& state, Scene& scene)
    {
        if (! scene.ready)
            state.SkipWithError ("no OpenGL context or no frame (is there an X display?)");

        return scene.ready;
    }

    void measureRounds (benchmark::State& state, bool changeTheModel)
    {
        if (! screenHolds (3, hostWidth, hostHeight))
            return state.SkipWithError ("the screen must hold three 1280 x 800 windows side by side (-screen 0 3840x1024x24)");

        Scene scene ((int) state.range (0));

        if (! checkScene (state, scene))
            return;

        std::vector<double> viewTimes, paintedFloors, bareFloors, paintedRatios, bareRatios;
        const auto request = [&] { if (changeTheModel) scene.change(); else scene.views.repaint(); };

        for (auto _ : state)
        {
            const auto views = Scene::burst (scene.views, request);
            const auto painted = Scene::burst (scene.emptyWithPainting, {});
            const auto bare = Scene::burst (scene.emptyWithoutPainting, {});

            viewTimes.push_back (views);
            paintedFloors.push_back (painted);
            bareFloors.push_back (bare);
            paintedRatios.push_back (views / painted);
            bareRatios.push_back (views / bare);
            state.SetIterationTime (views / 1000.0);
        }

        state.counters["modules"] = (double) scene.controller->getNumberOfModules();
        state.counters["views_ms"] = median (viewTimes);
        state.counters["emptyFramePainted_ms"] = median (paintedFloors);
        state.counters["emptyFrameUnpainted_ms"] = median (bareFloors);
        state.counters["ratioToPainted"] = median (paintedRatios);
        state.counters["ratioToUnpainted"] = median (bareRatios);

        const auto before = scene.views.frames.load();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        state.counters["idleFrames"] = (double) (scene.views.frames.load() - before);
    }

    void ChangedFrame (benchmark::State& state)     { measureRounds (state, true); }
    void UnchangedFrame (benchmark::State& state)   { measureRounds (state, false); }

    void Draw (benchmark::State& state)
    {
        Scene scene ((int) state.range (0));

        if (! checkScene (state, scene))
            return;

        for (auto _ : state)
        {
            scene.change();
            scene.views.getContextForBenchmark().executeOnGLThread ([&] (juce::OpenGLContext&)
            {
                // The framework holds the message thread around a real frame; here the message
                // thread is waiting for this job, so nothing changes the model meanwhile.
                const auto start = nowNanoseconds();
                scene.views.OpenGL::OpenGLComponentHost::renderOpenGL();
                juce::gl::glFinish();
                state.SetIterationTime (millisecondsBetween (start, nowNanoseconds()) / 1000.0);
            }, true);
        }

        state.counters["modules"] = (double) scene.controller->getNumberOfModules();
    }
}

BENCHMARK (ChangedFrame)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (UnchangedFrame)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (Draw)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime();

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    if (! modelFolderIsComplete())
    {
        std::cerr << "The part models are missing from " << modelFolder().getFullPathName() << ": build the bundle first\n";
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
