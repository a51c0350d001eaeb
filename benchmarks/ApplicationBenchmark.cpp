// The application's costs that a user feels, each beside its floor measured in the same run:
//
//   xvfb-run -a -s "-screen 0 3840x1024x24" build/benchmarks/ApplicationBenchmark
//
// - IdleWithFocusedField/N: CPU time of the whole process (every thread) while the module-count
//   field is focused and its caret blinks, with N modules, against a bare JUCE window of the same
//   size with a focused text editor. The message loop is the benchmark's (runDispatchLoopUntil,
//   which polls every millisecond), the same for all. A second floor is the same bare window
//   with an OpenGL context set up as the panel's, each of whose caret blinks is an empty frame
//   (clearing, the framework's components composited over the whole window, the swap).
// - Keystroke/N: "9" typed into the count field holding N (8 -> 89, 9 -> 99), from the key press
//   to the end of the first frame that draws the new count (the settled frame), against the same
//   key into the bare window's editor, to the end of its first repaint. oldSceneFrames counts the
//   frames in between that still drew the old count (over all iterations).
// - StartUp: from starting a process to the end of the first frame of both views (the real
//   application object, with a fresh home folder), against a process that shows a bare JUCE
//   window of the same size with an OpenGL context. Each process is this binary, run again with
//   --startup-child=app or --startup-child=bare.
// The rigging panel is built as the main component builds it, at 1280 x 800, and the bare windows
// stand beside it; the screen must be three windows wide. Each iteration is one round of
// interleaved measurements; the counters give the medians and the median of the rounds' ratios.

#include "BenchmarkSupport.h"
#include "app/RiggingCalcComponent.h"
#include "app/TovraneApplication.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

using namespace BenchmarkSupport;

namespace
{
    constexpr int windowWidth = 1280;
    constexpr int windowHeight = 800;

    juce::File bundleModelFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
            .getParentDirectory().getParentDirectory()
            .getChildFile ("ZQ417MRiggingCalculator.app/Contents/Resources/Models");
    }

    /** A text editor that records when it has been painted. */
    class TimedEditor : public juce::TextEditor
    {
    public:
        void paintOverChildren (juce::Graphics& g) override
        {
            juce::TextEditor::paintOverChildren (g);
            lastPaint = nowNanoseconds();
            ++paints;
        }

        /** Waits until repaints have stopped for quietMs; returns the last one's end. */
        juce::int64 waitUntilSettled (int quietMs = 150)
        {
            return waitUntilQuiet (paints, lastPaint, quietMs);
        }

        std::atomic<int> paints { 0 };
        std::atomic<juce::int64> lastPaint { 0 };
    };

    /** An OpenGL context set up as the rigging panel's, whose frames only clear to white. */
    class WhiteOpenGLContext : private juce::OpenGLRenderer
    {
    public:
        WhiteOpenGLContext()
        {
            context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
            context.setMultisamplingEnabled (true);
            context.setComponentPaintingEnabled (true);
            context.setContinuousRepainting (false);
            context.setRenderer (this);
        }

        ~WhiteOpenGLContext() override { context.detach(); }

        void attachTo (juce::Component& component) { context.attachTo (component); }

    private:
        void newOpenGLContextCreated() override {}
        void openGLContextClosing() override {}

        void renderOpenGL() override
        {
            juce::gl::glClearColor (1.0f, 1.0f, 1.0f, 1.0f);
            juce::gl::glClear (juce::gl::GL_COLOR_BUFFER_BIT | juce::gl::GL_DEPTH_BUFFER_BIT);
        }

        juce::OpenGLContext context;
    };

    /** A plain window with one text editor where the panel has its count field; with an OpenGL
        context, every repaint of it (a caret blink) is an empty frame of that context.
    */
    class BareEditorWindow : public juce::Component
    {
    public:
        explicit BareEditorWindow (bool withOpenGLContext = false)
        {
            if (withOpenGLContext)
            {
                context = std::make_unique<WhiteOpenGLContext>();
                context->attachTo (*this);
            }

            setOpaque (true);
            editor.setInputRestrictions (2, "0123456789");
            editor.setJustification (juce::Justification::centred);
            editor.setText ("8", false);
            addAndMakeVisible (editor);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        }

        void resized() override
        {
            editor.setBounds (137, 150, 30, 25);
        }

        TimedEditor editor;
        std::unique_ptr<WhiteOpenGLContext> context;
    };

    using PanelProbe = FrameProbe<RiggingCalcComponent>;

    /** The rigging panel as the main component builds it, and the bare windows beside it. */
    struct Windows
    {
        Windows()
        {
            panel = std::make_unique<PanelProbe> (controller);
            panel->getUpperView().setModelRepository (repository);
            panel->getLowerView().setModelRepository (repository);

            for (auto* child : panel->getChildren())
                if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                    field = editor;

            // The frames after a key press should show its count from the first one on.
            panel->onFrame = [this]
            {
                if (! watching || firstNewFrameEnd.load() != 0)
                    return;

                if (controller->getNumberOfModules() == expectedCount)
                    firstNewFrameEnd = nowNanoseconds();
                else
                    ++oldSceneFrames;
            };

            showAsWindow (*panel, { 0, 0, windowWidth, windowHeight });
            showAsWindow (bare, { windowWidth, 0, windowWidth, windowHeight });
            showAsWindow (bareOpenGL, { 2 * windowWidth, 0, windowWidth, windowHeight });

            ready = field != nullptr && waitUntil ([this] { return panel->contextCreated.load(); })
                    && panel->renderOneFrame() != 0;
            settle();
        }

        static void settle (int ms = 500)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
        }

        static void focusAtEnd (juce::TextEditor& editor)
        {
            editor.grabKeyboardFocus();
            editor.setCaretPosition (editor.getTotalNumChars());
        }

        void showCount (int count)
        {
            controller->setNumberOfModules (count);
            panel->waitUntilSettled();
        }

        static bool press (juce::Component& window, juce::juce_wchar character, int keyCode)
        {
            auto* peer = window.getPeer();
            return peer != nullptr && peer->handleKeyPress (juce::KeyPress (keyCode, juce::ModifierKeys(), character));
        }

        static bool typeNine (juce::Component& window)   { return press (window, '9', '9'); }
        static bool backspace (juce::Component& window)  { return press (window, 0, juce::KeyPress::backspaceKey); }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        std::shared_ptr<OpenGL::ModelRepository> repository = std::make_shared<OpenGL::ModelRepository> (bundleModelFolder());
        std::unique_ptr<PanelProbe> panel;
        BareEditorWindow bare;
        BareEditorWindow bareOpenGL { true };
        juce::TextEditor* field = nullptr;
        std::atomic<bool> watching { false };
        std::atomic<int> expectedCount { 0 };
        std::atomic<int> oldSceneFrames { 0 };
        std::atomic<juce::int64> firstNewFrameEnd { 0 };
        bool ready = false;
    };

    bool checkWindows (benchmark::State& state, std::unique_ptr<Windows>& windows)
    {
        if (! screenHolds (3, windowWidth, windowHeight))
        {
            state.SkipWithError ("the screen must hold three 1280 x 800 windows side by side (-screen 0 3840x1024x24)");
            return false;
        }

        windows = std::make_unique<Windows>();

        if (! windows->ready)
            state.SkipWithError ("no OpenGL context or no frame (is there an X display?)");

        return windows->ready;
    }

    /** CPU of the process, in percent of one core, over ms of message dispatching. */
    double cpuPercentOver (int ms)
    {
        const auto before = processCpuMilliseconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
        return 100.0 * (processCpuMilliseconds() - before) / ms;
    }

    void IdleWithFocusedField (benchmark::State& state)
    {
        std::unique_ptr<Windows> windows;

        if (! checkWindows (state, windows))
            return;

        constexpr int measureMs = 2000;
        std::vector<double> fields, bares, bareOpenGLs, ratios, openGLRatios;
        windows->showCount ((int) state.range (0));

        for (auto _ : state)
        {
            Windows::focusAtEnd (windows->bare.editor);
            Windows::settle();
            const auto bare = cpuPercentOver (measureMs);

            Windows::focusAtEnd (*windows->field);
            Windows::settle();
            const auto field = cpuPercentOver (measureMs);

            Windows::focusAtEnd (windows->bareOpenGL.editor);
            Windows::settle();
            const auto bareOpenGL = cpuPercentOver (measureMs);

            bares.push_back (bare);
            fields.push_back (field);
            bareOpenGLs.push_back (bareOpenGL);
            ratios.push_back (field / bare);
            openGLRatios.push_back (field / bareOpenGL);
            state.SetIterationTime (measureMs / 1000.0);
        }

        state.counters["modules"] = (double) windows->controller->getNumberOfModules();
        state.counters["field_cpu_percent"] = median (fields);
        state.counters["bareEditor_cpu_percent"] = median (bares);
        state.counters["bareOpenGLEditor_cpu_percent"] = median (bareOpenGLs);
        state.counters["ratio"] = median (ratios);
        state.counters["ratioToBareOpenGLEditor"] = median (openGLRatios);
    }

    void Keystroke (benchmark::State& state)
    {
        std::unique_ptr<Windows> windows;

        if (! checkWindows (state, windows))
            return;

        const auto start = (int) state.range (0);
        std::vector<double> fields, bares, ratios;
        bool ok = true;

        for (auto _ : state)
        {
            // The same key into the bare window's editor, which holds "8".
            Windows::focusAtEnd (windows->bare.editor);
            windows->bare.editor.waitUntilSettled();
            auto t0 = nowNanoseconds();
            const auto paintsBefore = windows->bare.editor.paints.load();
            ok = ok && Windows::typeNine (windows->bare);
            ok = ok && waitUntil ([&] { return windows->bare.editor.paints.load() > paintsBefore; });
            const auto bare = millisecondsBetween (t0, windows->bare.editor.lastPaint.load());
            windows->bare.editor.waitUntilSettled();
            Windows::backspace (windows->bare);
            windows->bare.editor.waitUntilSettled();

            windows->showCount (start);
            Windows::focusAtEnd (*windows->field);
            windows->panel->waitUntilSettled();

            windows->expectedCount = start * 10 + 9;
            windows->firstNewFrameEnd = 0;
            windows->watching = true;
            t0 = nowNanoseconds();
            ok = ok && Windows::typeNine (*windows->panel);
            ok = ok && waitUntil ([&] { return windows->firstNewFrameEnd.load() != 0; });
            const auto field = millisecondsBetween (t0, windows->firstNewFrameEnd.load());
            windows->watching = false;
            windows->panel->waitUntilSettled();
            ok = ok && windows->controller->getNumberOfModules() == start * 10 + 9;

            bares.push_back (bare);
            fields.push_back (field);
            ratios.push_back (field / bare);
            state.SetIterationTime (field / 1000.0);
        }

        if (! ok)
            state.SkipWithError ("a key press did not reach its editor or did not set the count");

        state.counters["field_ms"] = median (fields);
        state.counters["bareEditor_ms"] = median (bares);
        state.counters["ratio"] = median (ratios);
        state.counters["oldSceneFrames"] = (double) windows->oldSceneFrames.load();
    }

    //==============================================================================
    /** Prints the end of the first frame of the component's context once it is on screen, then
        ends the process. The first job runs on the render thread before the first frame; the
        job it queues runs before the next one, after the first has been swapped.
    */
    void reportFirstFrame (juce::Component& component)
    {
        auto* context = juce::OpenGLContext::getContextAttachedTo (component);

        if (context == nullptr)
        {
            std::printf ("no-context\n");
            std::fflush (stdout);
            std::_Exit (2);
        }

        context->executeOnGLThread ([] (juce::OpenGLContext& c)
        {
            c.executeOnGLThread ([] (juce::OpenGLContext&)
            {
                std::printf ("first-frame %lld\n", (long long) nowNanoseconds());
                std::fflush (stdout);
                std::_Exit (0);
            }, false);
        }, false);
    }

    class StartUpProbeApplication : public TovraneApplication
    {
    public:
        void initialise (const juce::String& commandLine) override
        {
            TovraneApplication::initialise (commandLine);

            auto& mainComponent = getMainWindow()->getMainComponent();
            std::printf ("size %d %d\n", mainComponent.getWidth(), mainComponent.getHeight());

            for (auto* child : mainComponent.getChildren())
                if (auto* panel = dynamic_cast<RiggingCalcComponent*> (child))
                    reportFirstFrame (*panel);
        }
    };

    /** A component with an OpenGL context set up as the rigging panel's, which clears to white. */
    class BareOpenGLComponent : public juce::Component
    {
    public:
        BareOpenGLComponent (int width, int height)
        {
            context.attachTo (*this);
            setSize (width, height);
        }

    private:
        WhiteOpenGLContext context;
    };

    class BareOpenGLApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override    { return "Bare OpenGL window"; }
        const juce::String getApplicationVersion() override { return "1.0.0"; }

        void initialise (const juce::String& commandLine) override
        {
            const auto size = juce::StringArray::fromTokens (commandLine.fromFirstOccurrenceOf ("--size=", false, false), "x", "");
            window = std::make_unique<juce::DocumentWindow> (getApplicationName(), juce::Colours::black, juce::DocumentWindow::allButtons);
            window->setUsingNativeTitleBar (true);
            window->setContentOwned (new BareOpenGLComponent (size[0].getIntValue(), size[1].getIntValue()), true);
            window->centreWithSize (window->getWidth(), window->getHeight());
            window->setVisible (true);
            reportFirstFrame (*window->getContentComponent());
        }

        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<juce::DocumentWindow> window;
    };

    juce::JUCEApplicationBase* createStartUpProbe()  { return new StartUpProbeApplication(); }
    juce::JUCEApplicationBase* createBareOpenGL()    { return new BareOpenGLApplication(); }

    struct ChildRun
    {
        double milliseconds = 0.0;
        juce::String size;
    };

    /** Starts this binary as a start-up child in a fresh home folder and times it. */
    ChildRun runStartUpChild (const juce::String& kind, const juce::String& size)
    {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("start-up-home", {});
        home.createDirectory();

        juce::StringArray command { "env", "HOME=" + home.getFullPathName(),
                                    juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                    "--startup-child=" + kind };
        if (size.isNotEmpty())
            command.add ("--size=" + size);

        ChildRun run;
        juce::ChildProcess process;
        const auto start = nowNanoseconds();

        if (process.start (command, juce::ChildProcess::wantStdOut))
        {
            const auto output = process.readAllProcessOutput();

            for (const auto& line : juce::StringArray::fromLines (output))
            {
                if (line.startsWith ("first-frame "))
                    run.milliseconds = millisecondsBetween (start, line.fromFirstOccurrenceOf (" ", false, false).getLargeIntValue());
                else if (line.startsWith ("size "))
                    run.size = line.fromFirstOccurrenceOf (" ", false, false).replaceCharacter (' ', 'x');
            }
        }

        home.deleteRecursively();
        return run;
    }

    void StartUp (benchmark::State& state)
    {
        std::vector<double> apps, bares, ratios;

        for (auto _ : state)
        {
            const auto app = runStartUpChild ("app", {});
            const auto bare = runStartUpChild ("bare", app.size);

            if (app.milliseconds <= 0.0 || bare.milliseconds <= 0.0 || app.size.isEmpty())
                return state.SkipWithError ("a start-up child did not report its first frame");

            apps.push_back (app.milliseconds);
            bares.push_back (bare.milliseconds);
            ratios.push_back (app.milliseconds / bare.milliseconds);
            state.SetIterationTime (app.milliseconds / 1000.0);
        }

        state.counters["app_ms"] = median (apps);
        state.counters["bareOpenGLWindow_ms"] = median (bares);
        state.counters["ratio"] = median (ratios);
    }
}

BENCHMARK (IdleWithFocusedField)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (3);
BENCHMARK (Keystroke)->Arg (8)->Arg (9)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (10);
BENCHMARK (StartUp)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (7);

int main (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);

        if (argument == "--startup-child=app" || argument == "--startup-child=bare")
        {
            juce::JUCEApplicationBase::createInstance = argument.endsWith ("app") ? &createStartUpProbe : &createBareOpenGL;
            return juce::JUCEApplicationBase::main (argc, (const char**) argv);
        }
    }

    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
