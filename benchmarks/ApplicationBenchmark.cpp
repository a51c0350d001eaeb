// The application's costs that a user feels, each beside its floors measured in the same
// interleaved rounds:
//
//   xvfb-run -a -s "-screen 0 3840x1024x24" build/benchmarks/ApplicationBenchmark
//
// - IdleWithFocusedField/N: CPU time of the application's own process (the real application
//   binary, in its own message loop, its main component at 1280 x 800 with N modules) while its
//   module-count field is focused and its caret blinks, against two bare windows linked to JUCE
//   alone (BareJuceWindow, beside this binary), of the same size and place, with a text editor
//   where the field is: one with an OpenGL context on the panel's rectangle set up as the panel's,
//   whose caret blinks are empty frames of that context (the same OpenGL host, without views), and
//   one without. Each program runs alone on the display in a process of its own; once it has
//   settled, the field is clicked (xdotool), the caret is seen to blink (the screen read back
//   through X), and the process's CPU time (utime and stime in /proc/<pid>/stat, every
//   thread) is read over five seconds. The home folder the application starts in is prepared by
//   this binary run as the application with --prepare-home=N, which leaves the size and the count
//   in its last run.
// - Keystroke/N: "9" typed into the count field holding N (8 -> 89, 9 -> 99), from the key press
//   to the end of the first frame that draws the new count, against one changed frame at the new
//   count: a splay angle changed through the controller, from the change to the end of the first
//   frame that draws it, which is the work any design that shows the new array must do. A second
//   floor is the same key into a bare editor window, to the end of its first repaint (JUCE's
//   repaint latency; it varies widely from round to round). oldSceneFrames counts the frames
//   after a key press or a change that still drew the old state (over all rounds). The panel is
//   built as the main component builds it, at 1280 x 800, in this process, with the bare window
//   beside it.
// - StartUp: from starting a process to the end of the first frame of both views (the real
//   application object, this binary run with --startup-child, with a fresh home folder; it finds
//   the part models through build/Resources as the application finds them beside its folder),
//   against a process of the bare JUCE window of the same size with an OpenGL context on the
//   panel's rectangle. A first start, not counted, fills the caches.
// Each iteration is one round; the counters give the medians and the median of the rounds'
// ratios, and the summary printed at the end adds each one's quartiles and range. The benchmark
// fails, in its output and its exit code, when a measurement could not be made.

#include "BenchmarkSupport.h"
#include "ChildProgram.h"
#include "ScreenGrab/ScreenGrab.h"
#include "app/RiggingCalcComponent.h"
#include "app/TovraneApplication.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace BenchmarkSupport;
using FigureReport::Comparison;

namespace
{
    constexpr int windowWidth = 1280;
    constexpr int windowHeight = 800;

    // The module whose splay angle the changed frame changes; every array has it.
    constexpr int changedModule = 2;

    juce::File thisBinary()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    }

    juce::File bundleContents()
    {
        return thisBinary().getParentDirectory().getParentDirectory().getChildFile ("ZQ417MRiggingCalculator.app/Contents");
    }

    juce::File applicationBinary()  { return bundleContents().getChildFile ("MacOS/ZQ417MRiggingCalculator"); }
    juce::File bareWindowBinary()   { return thisBinary().getSiblingFile ("BareJuceWindow"); }

    juce::String boundsText (juce::Rectangle<int> r)
    {
        return juce::String (r.getX()) + "," + juce::String (r.getY()) + "," + juce::String (r.getWidth()) + "," + juce::String (r.getHeight());
    }

    juce::Rectangle<int> parseBounds (const juce::String& text)
    {
        const auto parts = juce::StringArray::fromTokens (text, ",", "");
        return parts.size() == 4 ? juce::Rectangle<int> (parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue(), parts[3].getIntValue())
                                 : juce::Rectangle<int>();
    }

    /** A fresh folder for a child's home, deleted with the object. */
    struct TemporaryHome
    {
        TemporaryHome() { folder.createDirectory(); }
        ~TemporaryHome() { folder.deleteRecursively(); }

        juce::String variable() const { return "HOME=" + folder.getFullPathName(); }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("benchmark-home", {});

        JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
    };

    //==============================================================================
    // Keystroke: the panel in this process.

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

    /** A plain window with one text editor where the panel has its count field. */
    class BareEditorWindow : public juce::Component
    {
    public:
        BareEditorWindow()
        {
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
    };

    /** The rigging panel's module-count field, its one text editor of its own. */
    juce::TextEditor* findCountField (juce::Component& panel)
    {
        for (auto* child : panel.getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                return editor;

        return nullptr;
    }

    using PanelProbe = FrameProbe<RiggingCalcComponent>;

    /** The rigging panel as the main component builds it, and the bare window beside it. */
    struct Windows
    {
        Windows()
        {
            panel = std::make_unique<PanelProbe> (controller);
            panel->getUpperView().setModelRepository (repository);
            panel->getLowerView().setModelRepository (repository);

            field = findCountField (*panel);

            // The first frame that shows the awaited state; the frames before it drew the old one.
            panel->onFrame = [this]
            {
                if (! watching || firstNewFrameEnd.load() != 0)
                    return;

                if (controller->getNumberOfModules() == expectedCount && controller->getSplayAngle (changedModule) == expectedSplay)
                    firstNewFrameEnd = nowNanoseconds();
                else
                    ++oldSceneFrames;
            };

            showAsWindow (*panel, { 0, 0, windowWidth, windowHeight });
            showAsWindow (bare, { windowWidth, 0, windowWidth, windowHeight });

            ready = field != nullptr && waitUntil ([this] { return panel->contextCreated.load(); })
                    && panel->renderOneFrame() != 0;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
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

        /** Does change, then waits for the first frame of the panel that shows count modules and
            the given splay angle of the changed module; returns the milliseconds from the change
            to that frame's end, or a negative number when none came.
        */
        double timeToFirstFrameShowing (int count, int splay, const std::function<bool()>& change)
        {
            expectedCount = count;
            expectedSplay = splay;
            firstNewFrameEnd = 0;
            watching = true;
            const auto start = nowNanoseconds();
            const auto done = change() && waitUntil ([&] { return firstNewFrameEnd.load() != 0; });
            watching = false;
            const auto milliseconds = done ? millisecondsBetween (start, firstNewFrameEnd.load()) : -1.0;
            panel->waitUntilSettled();
            return milliseconds;
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        std::shared_ptr<OpenGL::ModelRepository> repository = std::make_shared<OpenGL::ModelRepository> (bundleContents().getChildFile ("Resources/Models"));
        std::unique_ptr<PanelProbe> panel;
        BareEditorWindow bare;
        juce::TextEditor* field = nullptr;
        std::atomic<bool> watching { false };
        std::atomic<int> expectedCount { 0 };
        std::atomic<int> expectedSplay { 0 };
        std::atomic<int> oldSceneFrames { 0 };
        std::atomic<juce::int64> firstNewFrameEnd { 0 };
        bool ready = false;
    };

    /** The bare editor's key: "9" after its "8", to the end of its first repaint; then undone. */
    double timeBareKeystroke (Windows& windows)
    {
        auto& editor = windows.bare.editor;
        Windows::focusAtEnd (editor);
        editor.waitUntilSettled();
        const auto paintsBefore = editor.paints.load();
        const auto start = nowNanoseconds();

        if (! Windows::typeNine (windows.bare) || ! waitUntil ([&] { return editor.paints.load() > paintsBefore; }))
            return -1.0;

        const auto milliseconds = millisecondsBetween (start, editor.lastPaint.load());
        editor.waitUntilSettled();
        Windows::backspace (windows.bare);
        editor.waitUntilSettled();
        return editor.getText() == "8" ? milliseconds : -1.0;
    }

    void Keystroke (benchmark::State& state)
    {
        if (! screenHolds (2, windowWidth, windowHeight))
            return failLoudly (state, "the screen must hold two 1280 x 800 windows side by side (-screen 0 3840x1024x24)");

        Windows windows;

        if (! windows.ready)
            return failLoudly (state, "no OpenGL context or no frame (is there an X display?)");

        const auto start = (int) state.range (0);
        const auto typed = start * 10 + 9;
        auto& controller = *windows.controller;
        const auto ownSplay = controller.getSplayAngle (changedModule);
        const auto otherSplay = otherSplayAngle (controller, changedModule);

        if (otherSplay == ownSplay)
            return failLoudly (state, "module " + std::to_string (changedModule) + " takes no second splay angle");

        Comparison keystroke ("Keystroke/" + std::to_string (start), "keystroke_ms",
                              "\"9\" typed into the count field holding " + std::to_string (start) + ", to its frame", "ms",
                              { { "changedFrame_ms", "one changed frame at " + std::to_string (typed) + " modules (a splay angle)" },
                                { "bareEditor_ms", "the same key into a bare editor, to its repaint" } });

        for (auto _ : state)
        {
            const auto bare = timeBareKeystroke (windows);

            windows.showCount (start);
            Windows::focusAtEnd (*windows.field);
            windows.panel->waitUntilSettled();
            const auto field = windows.timeToFirstFrameShowing (typed, ownSplay, [&] { return Windows::typeNine (*windows.panel); });

            if (controller.getNumberOfModules() != typed)
            {
                failLoudly (state, "the key press did not set the count to " + juce::String (typed));
                break;
            }

            const auto changed = windows.timeToFirstFrameShowing (typed, otherSplay, [&]
            {
                return controller.setSplayAngle (changedModule, otherSplay) && controller.getSplayAngle (changedModule) == otherSplay;
            });

            if (controller.getSplayAngle (changedModule) != otherSplay)
            {
                failLoudly (state, "the model did not take splay angle " + juce::String (otherSplay) + " for module " + juce::String (changedModule));
                break;
            }

            controller.setSplayAngle (changedModule, ownSplay);
            windows.panel->waitUntilSettled();

            if (bare < 0.0 || field < 0.0 || changed < 0.0)
            {
                failLoudly (state, "a key press did not reach its editor, or a frame showing the change did not come");
                break;
            }

            keystroke.addRound (field, { changed, bare });
            state.SetIterationTime (field / 1000.0);
        }

        keystroke.report (state);
        state.counters["oldSceneFrames"] = (double) windows.oldSceneFrames.load();
    }

    //==============================================================================
    // The application in processes of its own.

    /** Where the application's window, its rigging panel (in the window) and its count field (in
        the panel) are, as a child running the application reports them, and the field's text.
    */
    struct Layout
    {
        bool isValid() const { return ! window.isEmpty() && ! panel.isEmpty() && ! field.isEmpty(); }

        juce::Rectangle<int> fieldOnScreen() const { return field + panel.getPosition() + window.getPosition(); }
        juce::Point<int> fieldCentreInWindow() const { return (field + panel.getPosition()).getCentre(); }

        juce::Rectangle<int> window, panel, field;
        juce::String fieldText;
    };

    RiggingCalcComponent* findPanel (TovraneApplication& application)
    {
        for (auto* child : application.getMainWindow()->getMainComponent().getChildren())
            if (auto* panel = dynamic_cast<RiggingCalcComponent*> (child))
                return panel;

        return nullptr;
    }

    /** Prints the layout of the running application's window as one line "layout ...". */
    void printLayout (TovraneApplication& application)
    {
        auto* window = application.getMainWindow();
        auto* panel = findPanel (application);
        auto* field = panel != nullptr ? findCountField (*panel) : nullptr;

        if (panel == nullptr || field == nullptr)
        {
            std::printf ("layout none\n");
            return;
        }

        const auto windowBounds = window->getScreenBounds();
        std::printf ("layout %s %s %s %s\n", boundsText (windowBounds).toRawUTF8(),
                     boundsText (panel->getScreenBounds() - windowBounds.getPosition()).toRawUTF8(),
                     boundsText (field->getBounds()).toRawUTF8(), field->getText().toRawUTF8());
        std::fflush (stdout);
    }

    Layout parseLayout (const juce::String& output)
    {
        Layout layout;

        for (const auto& line : juce::StringArray::fromLines (output))
        {
            if (! line.startsWith ("layout "))
                continue;

            const auto parts = juce::StringArray::fromTokens (line, " ", "");

            if (parts.size() == 5)
                layout = { parseBounds (parts[1]), parseBounds (parts[2]), parseBounds (parts[3]), parts[4] };
        }

        return layout;
    }

    /** The application, which prints its layout and the end of its first frame, then ends. */
    class StartUpProbeApplication : public TovraneApplication
    {
    public:
        void initialise (const juce::String& commandLine) override
        {
            TovraneApplication::initialise (commandLine);
            printLayout (*this);

            if (auto* panel = findPanel (*this))
                FirstFrameReport::printFirstFrameAndExit (*panel);
        }
    };

    /** The application, which sets its main component to 1280 x 800 and the given module count,
        prints its layout once its first frame is on the screen, and quits, leaving both in the
        last run that the application restores at its next start.
    */
    class HomePreparingApplication : public TovraneApplication
    {
    public:
        explicit HomePreparingApplication (int count) : modules (count) {}

        void initialise (const juce::String& commandLine) override
        {
            TovraneApplication::initialise (commandLine);
            auto* panel = findPanel (*this);

            if (panel == nullptr)
                return quit();

            getMainWindow()->getMainComponent().setSize (windowWidth, windowHeight);
            panel->getController().setNumberOfModules (modules);
            std::printf ("modules %d\n", panel->getController().getNumberOfModules());

            FirstFrameReport::whenFirstFrameShown (*panel, [this] (juce::int64)
            {
                juce::MessageManager::callAsync ([this]
                {
                    printLayout (*this);
                    quit();
                });
            });
        }

    private:
        int modules;
    };

    int preparedModules = 8;
    juce::JUCEApplicationBase* createStartUpProbe()         { return new StartUpProbeApplication(); }
    juce::JUCEApplicationBase* createHomePreparingProbe()   { return new HomePreparingApplication (preparedModules); }

    /** Runs this binary as a child with the given option in the home folder; returns its output. */
    juce::String runThisBinary (const juce::String& option, const TemporaryHome& home, int timeoutMs = 120000)
    {
        juce::ChildProcess process;

        if (! process.start (juce::StringArray { "env", home.variable(), thisBinary().getFullPathName(), option }, juce::ChildProcess::wantStdOut))
            return {};

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (timeoutMs);
        return output;
    }

    /** Runs a short helper program (xdotool) and returns its output, or a void string. */
    juce::String runTool (const juce::StringArray& command, int timeoutMs = 20000)
    {
        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return {};

        const auto output = process.readAllProcessOutput();
        return process.waitForProcessToFinish (timeoutMs) && process.getExitCode() == 0 ? output : juce::String();
    }

    /** The visible window of the process, once it has one (an empty string after timeoutMs). */
    juce::String waitForWindow (ChildProgram& program, int timeoutMs = 60000)
    {
        for (int waited = 0; waited < timeoutMs && program.isRunning(); waited += 100)
        {
            const auto windows = juce::StringArray::fromLines (runTool ({ "xdotool", "search", "--onlyvisible", "--pid", juce::String (program.getPid()) }).trim());

            if (windows.size() == 1 && windows[0].isNotEmpty())
                return windows[0];

            juce::Thread::sleep (100);
        }

        return {};
    }

    juce::Rectangle<int> windowGeometry (const juce::String& window)
    {
        juce::StringPairArray values;

        for (const auto& line : juce::StringArray::fromLines (runTool ({ "xdotool", "getwindowgeometry", "--shell", window })))
            values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));

        return { values["X"].getIntValue(), values["Y"].getIntValue(), values["WIDTH"].getIntValue(), values["HEIGHT"].getIntValue() };
    }

    /** Waits until the process uses under a tenth of a core over half a second (it has drawn and
        imported what it needs); false when it has not after timeoutMs.
    */
    bool waitUntilIdle (ChildProgram& program, int timeoutMs = 60000)
    {
        constexpr int sliceMs = 500;

        for (int waited = 0; waited < timeoutMs && program.isRunning(); waited += sliceMs)
        {
            const auto before = program.cpuMilliseconds();
            juce::Thread::sleep (sliceMs);

            if (program.cpuMilliseconds() - before < 0.1 * sliceMs)
                return true;
        }

        return false;
    }

    /** Whether the screen's content in the area changes at least twice over 1.5 seconds, as a
        blinking caret's does (it shows and hides every 380 ms).
    */
    bool blinks (juce::Rectangle<int> area)
    {
        const ScreenGrab screen;
        std::vector<std::uint32_t> previous;
        int changes = 0;

        for (int waited = 0; waited < 1500 && changes < 2; waited += 20)
        {
            const auto grab = screen.grab (area.getX(), area.getY(), area.getWidth(), area.getHeight());

            if (! grab.empty() && ! previous.empty() && grab != previous)
                ++changes;

            if (! grab.empty())
                previous = grab;

            juce::Thread::sleep (20);
        }

        return changes >= 2;
    }

    /**
        Starts the program alone on the display, waits for its window at the layout's place and
        for it to settle, clicks the count field (or the editor in its place), checks that the
        caret blinks, and returns the program's CPU in percent of one core over measureMs. On
        failure returns a negative number and says why in error.
    */
    double idleCpuPercent (const juce::StringArray& command, const juce::StringArray& environment, const Layout& layout,
                           juce::String& error)
    {
        constexpr int measureMs = 5000;
        const auto name = juce::File (command[0]).getFileName();
        const auto fail = [&error] (const juce::String& why) { error = why; return -1.0; };
        ChildProgram program (command, environment);

        if (! program.wasStarted())
            return fail ("could not start " + command[0]);

        if (waitForWindow (program).isEmpty())
            return fail (name + " showed no window (is xdotool installed?)");

        if (! waitUntilIdle (program))
            return fail (name + " did not settle");

        // The framework may replace a window while it starts: the one to click is the last.
        const auto window = waitForWindow (program);
        const auto geometry = windowGeometry (window);

        if (geometry != layout.window)
            return fail (name + "'s window is at " + boundsText (geometry) + ", not at " + boundsText (layout.window));

        runTool ({ "xdotool", "mousemove", "--window", window, juce::String (layout.fieldCentreInWindow().x),
                   juce::String (layout.fieldCentreInWindow().y), "click", "1" });
        juce::Thread::sleep (500);

        if (! blinks (layout.fieldOnScreen()))
            return fail ("no caret blinks in " + name + "'s field after a click on it");

        juce::Thread::sleep (500);
        const auto cpuBefore = program.cpuMilliseconds();
        const auto start = nowNanoseconds();
        juce::Thread::sleep (measureMs);
        const auto cpu = program.cpuMilliseconds() - cpuBefore;
        const auto elapsed = millisecondsBetween (start, nowNanoseconds());

        if (! program.isRunning())
            return fail (name + " ended while it was measured");

        program.stop();
        return 100.0 * cpu / elapsed;
    }

    juce::StringArray bareWindowCommand (const Layout& layout, bool withEditor, bool withOpenGL, bool firstFrame)
    {
        juce::StringArray command { bareWindowBinary().getFullPathName(), "--window=" + boundsText (layout.window),
                                    "--panel=" + boundsText (layout.panel) };

        if (withEditor)
            command.addArray ({ "--editor=" + boundsText (layout.field), "--text=" + layout.fieldText });

        if (withOpenGL)
            command.add ("--opengl");

        if (firstFrame)
            command.add ("--first-frame");

        return command;
    }

    bool checkChildBinaries (benchmark::State& state)
    {
        for (const auto& binary : { applicationBinary(), bareWindowBinary() })
        {
            if (! binary.existsAsFile())
            {
                failLoudly (state, binary.getFullPathName() + " is missing: build the project first");
                return false;
            }
        }

        return true;
    }

    void IdleWithFocusedField (benchmark::State& state)
    {
        if (! checkChildBinaries (state))
            return;

        const auto modules = (int) state.range (0);
        TemporaryHome home;
        const auto prepared = runThisBinary ("--prepare-home=" + juce::String (modules), home);
        const auto layout = parseLayout (prepared);

        if (! layout.isValid() || ! prepared.contains ("modules " + juce::String (modules)))
            return failLoudly (state, "the application did not prepare its home folder with " + juce::String (modules) + " modules: " + prepared);

        struct Program
        {
            juce::StringArray command, environment;
        };

        const std::array<Program, 3> programs { {
            { { applicationBinary().getFullPathName() }, { home.variable() } },
            { bareWindowCommand (layout, true, true, false), {} },
            { bareWindowCommand (layout, true, false, false), {} },
        } };

        Comparison idle ("IdleWithFocusedField/" + std::to_string (modules), "application_cpu_percent",
                         "application, " + std::to_string (modules) + " modules, count field focused (% of a core)", "%",
                         { { "bareOpenGLEditor_cpu_percent", "bare JUCE window, same OpenGL host, focused editor" },
                           { "bareEditor_cpu_percent", "bare JUCE window, focused editor, no OpenGL" } });
        int round = 0;

        for (auto _ : state)
        {
            // Each round starts with another program, so that none always follows the same one.
            std::array<double, 3> percent {};
            juce::String error;

            for (size_t i = 0; i < programs.size() && error.isEmpty(); ++i)
            {
                const auto which = (i + (size_t) round) % programs.size();
                percent[which] = idleCpuPercent (programs[which].command, programs[which].environment, layout, error);
            }

            if (error.isNotEmpty())
            {
                failLoudly (state, error);
                break;
            }

            idle.addRound (percent[0], { percent[1], percent[2] });
            state.SetIterationTime (5.0);
            ++round;
        }

        state.counters["modules"] = modules;
        idle.report (state);
    }

    //==============================================================================
    // Start-up.

    /** Starts the command, times it from the start to the "first-frame" it prints; returns the
        milliseconds, negative when it printed none, and the layout it printed, if any.
    */
    double timeStartUp (const juce::StringArray& command, Layout* layout = nullptr)
    {
        juce::ChildProcess process;
        const auto start = nowNanoseconds();

        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return -1.0;

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (20000);

        if (layout != nullptr)
            *layout = parseLayout (output);

        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.startsWith ("first-frame "))
                return millisecondsBetween (start, line.fromFirstOccurrenceOf (" ", false, false).getLargeIntValue());

        return -1.0;
    }

    double timeApplicationStartUp (Layout* layout = nullptr)
    {
        TemporaryHome home;
        return timeStartUp ({ "env", home.variable(), thisBinary().getFullPathName(), "--startup-child" }, layout);
    }

    void StartUp (benchmark::State& state)
    {
        if (! checkChildBinaries (state))
            return;

        // A first start, not counted, fills the caches and reports the window to copy.
        Layout layout;

        if (timeApplicationStartUp (&layout) < 0.0 || ! layout.isValid())
            return failLoudly (state, "the application's start-up child did not report its layout and first frame");

        Comparison startUp ("StartUp", "application_ms", "application, from the process's start to its first frame", "ms",
                            { { "bareOpenGLWindow_ms", "bare JUCE window, same size, OpenGL context where the panel is" } });
        const auto bareCommand = bareWindowCommand (layout, false, true, true);
        int round = 0;

        for (auto _ : state)
        {
            double application = 0.0, bare = 0.0;

            if (round++ % 2 == 0)
            {
                application = timeApplicationStartUp();
                bare = timeStartUp (bareCommand);
            }
            else
            {
                bare = timeStartUp (bareCommand);
                application = timeApplicationStartUp();
            }

            if (application < 0.0 || bare < 0.0)
            {
                failLoudly (state, "a start-up child did not report its first frame");
                break;
            }

            startUp.addRound (application, { bare });
            state.SetIterationTime (application / 1000.0);
        }

        startUp.report (state);
    }
}

BENCHMARK (IdleWithFocusedField)->Arg (8)->Arg (99)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (5);
BENCHMARK (Keystroke)->Arg (8)->Arg (9)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (10);
BENCHMARK (StartUp)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (7);

int main (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);

        if (argument == "--startup-child" || argument.startsWith ("--prepare-home="))
        {
            preparedModules = argument.fromFirstOccurrenceOf ("=", false, false).getIntValue();
            juce::JUCEApplicationBase::createInstance = argument == "--startup-child" ? &createStartUpProbe : &createHomePreparingProbe;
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
    FigureReport::printSummaries();
    return anyBenchmarkFailed() ? 1 : 0;
}
