// One frame of both array views at 1280 x 800, on whatever renderer the X display offers (under
// Xvfb, Mesa's software renderer), for the default array and for 99 modules.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/benchmarks/ArrayViewBenchmark
//
// "Frame" is the whole round trip of a repaint: the request, the framework's frame on the render
// thread (both views drawn, the buffers swapped) and the message thread seeing it done.
// "Draw" is the drawing of both views alone on the render thread, finished with glFinish.
// The counter idleFrames is the number of frames rendered in half a second without any change:
// the views render on demand only, so it is 0.

#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "tests/support/OpenGLTestHost.h"
#include "view/LineArrayComponent.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    constexpr int hostWidth = 1280;
    constexpr int hostHeight = 800;

    juce::File modelFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
            .getParentDirectory().getParentDirectory()
            .getChildFile ("ZQ417MRiggingCalculator.app/Contents/Resources/Models");
    }

    /** Both views over one array in a window of 1280 x 800, laid out as the rigging panel
        stacks them: the overview with the grid above the close-up.
    */
    struct TwoViews
    {
        explicit TwoViews (int numberOfModules)
        {
            controller->setNumberOfModules (numberOfModules);

            auto& upper = host.createView<LineArrayComponent> ({ 0, 0, hostWidth, 520 }, controller, true, LineArrayComponent::overview);
            auto& lower = host.createView<LineArrayComponent> ({ 0, 520, hostWidth, hostHeight - 520 }, controller, false, LineArrayComponent::closeUp);
            upper.setModelRepository (repository);
            lower.setModelRepository (repository);

            host.showOnDesktop (hostWidth, hostHeight);
            ready = host.waitForContext() && host.renderFrame();
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        std::shared_ptr<OpenGL::ModelRepository> repository = std::make_shared<OpenGL::ModelRepository> (modelFolder());
        GLTest::OpenGLTestHost host;
        bool ready = false;
    };

    void countIdleFrames (benchmark::State& state, TwoViews& views)
    {
        const auto before = views.host.framesRendered.load();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        state.counters["idleFrames"] = (double) (views.host.framesRendered.load() - before);
    }

    void Frame (benchmark::State& state)
    {
        TwoViews views ((int) state.range (0));

        if (! views.ready)
        {
            state.SkipWithError ("no OpenGL context (is there an X display?)");
            return;
        }

        for (auto _ : state)
            if (! views.host.renderFrame())
                state.SkipWithError ("a frame did not come");

        state.counters["modules"] = (double) views.controller->getNumberOfModules();
        countIdleFrames (state, views);
    }

    void Draw (benchmark::State& state)
    {
        TwoViews views ((int) state.range (0));

        if (! views.ready)
        {
            state.SkipWithError ("no OpenGL context (is there an X display?)");
            return;
        }

        for (auto _ : state)
        {
            views.host.runOnRenderThread ([&]
            {
                // The framework holds the message thread around a real frame; here the message
                // thread is waiting for this job, so nothing changes the model meanwhile.
                views.host.renderOpenGL();
                juce::gl::glFinish();
            });
        }

        state.counters["modules"] = (double) views.controller->getNumberOfModules();
    }
}

BENCHMARK (Frame)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseRealTime()->MinTime (1.0);
BENCHMARK (Draw)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseRealTime()->MinTime (1.0);

namespace
{
    // JUCE installs its X error handler only in a standalone application, recognised by a
    // non-null application factory; without it the first window on a display without a window
    // manager is killed by an X error. The factory is never called.
    juce::JUCEApplicationBase* createNoApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
