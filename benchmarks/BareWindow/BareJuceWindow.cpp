// A bare window, linked to JUCE alone, that the application benchmark runs as the floor of the
// application's own process: the same window, with the same component where the application has
// its rigging panel, optionally a text editor where the panel has its module-count field, and
// optionally an OpenGL context set up as the panel's.
//
//   BareJuceWindow --window=X,Y,W,H --panel=X,Y,W,H [--editor=X,Y,W,H] [--text=T] [--opengl]
//                  [--first-frame]
//
// --window: the window's bounds on the screen; --panel: the panel's bounds in the window;
// --editor: the editor's bounds in the panel, set up as the count field and showing T;
// --opengl: a context on the panel, as the panel's (OpenGL 3.2, multisampling, the components
// painted over its frames, frames on demand), whose frames only clear the buffers;
// --first-frame: prints "first-frame <nanoseconds on the monotonic clock>" once the first frame
// is on the screen, and ends. Otherwise it runs in its own message loop until it is sent SIGTERM.

#include "../FirstFrameReport.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

namespace
{
    /** Reads "X,Y,W,H"; an empty rectangle when the text is not four integers. */
    juce::Rectangle<int> parseBounds (const juce::String& text)
    {
        const auto parts = juce::StringArray::fromTokens (text, ",", "");

        if (parts.size() != 4)
            return {};

        return { parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue(), parts[3].getIntValue() };
    }

    juce::String option (const juce::StringArray& arguments, const juce::String& name)
    {
        for (const auto& argument : arguments)
            if (argument.startsWith (name + "="))
                return argument.fromFirstOccurrenceOf ("=", false, false);

        return {};
    }

    /** An OpenGL context set up as the rigging panel's, whose frames only clear the buffers. */
    class ClearingContext : private juce::OpenGLRenderer
    {
    public:
        explicit ClearingContext (juce::Component& component)
        {
            context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
            context.setMultisamplingEnabled (true);
            context.setComponentPaintingEnabled (true);
            context.setContinuousRepainting (false);
            context.setRenderer (this);
            context.attachTo (component);
        }

        ~ClearingContext() override { context.detach(); }

    private:
        void newOpenGLContextCreated() override {}
        void openGLContextClosing() override {}

        void renderOpenGL() override
        {
            using namespace juce::gl;
            glClearColor (1.0f, 1.0f, 1.0f, 1.0f);
            glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }

        juce::OpenGLContext context;

        JUCE_DECLARE_NON_COPYABLE (ClearingContext)
    };

    /** Where the application has its rigging panel: an opaque component, the editor in it. */
    class Panel : public juce::Component
    {
    public:
        Panel (juce::Rectangle<int> editorBounds, const juce::String& text, bool withOpenGL)
        {
            setOpaque (true);

            if (! editorBounds.isEmpty())
            {
                editor.setInputRestrictions (2, "0123456789");
                editor.setJustification (juce::Justification::centred);
                editor.setSelectAllWhenFocused (true);
                editor.setText (text, false);
                editor.setBounds (editorBounds);
                addAndMakeVisible (editor);
            }

            if (withOpenGL)
                context = std::make_unique<ClearingContext> (*this);
        }

        ~Panel() override { context.reset(); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        }

    private:
        juce::TextEditor editor;
        std::unique_ptr<ClearingContext> context;

        JUCE_DECLARE_NON_COPYABLE (Panel)
    };

    /** The window's content: the panel at its place, the window's background around it. */
    class Content : public juce::Component
    {
    public:
        Content (juce::Rectangle<int> size, juce::Rectangle<int> panelBounds, juce::Rectangle<int> editorBounds,
                 const juce::String& text, bool withOpenGL)
            : panel (editorBounds, text, withOpenGL)
        {
            setOpaque (true);
            addAndMakeVisible (panel);
            panel.setBounds (panelBounds);
            setSize (size.getWidth(), size.getHeight());
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        }

        Panel panel;
    };

    class BareWindowApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override    { return "Bare JUCE window"; }
        const juce::String getApplicationVersion() override { return "1.0.0"; }
        bool moreThanOneInstanceAllowed() override          { return true; }

        void initialise (const juce::String&) override
        {
            const auto arguments = getCommandLineParameterArray();
            const auto windowBounds = parseBounds (option (arguments, "--window"));
            const auto panelBounds = parseBounds (option (arguments, "--panel"));
            const auto withOpenGL = arguments.contains ("--opengl");

            if (windowBounds.isEmpty() || panelBounds.isEmpty())
            {
                std::printf ("usage: BareJuceWindow --window=X,Y,W,H --panel=X,Y,W,H [--editor=X,Y,W,H] [--text=T] [--opengl] [--first-frame]\n");
                std::fflush (stdout);
                setApplicationReturnValue (1);
                quit();
                return;
            }

            auto* content = new Content (windowBounds, panelBounds, parseBounds (option (arguments, "--editor")),
                                         option (arguments, "--text"), withOpenGL);
            window = std::make_unique<juce::DocumentWindow> (getApplicationName(),
                                                             juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                                             juce::DocumentWindow::allButtons);
            window->setUsingNativeTitleBar (true);
            window->setContentOwned (content, true);
            window->setTopLeftPosition (windowBounds.getPosition());
            window->setVisible (true);

            if (arguments.contains ("--first-frame"))
                FirstFrameReport::printFirstFrameAndExit (content->panel);
        }

        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<juce::DocumentWindow> window;
    };
}

START_JUCE_APPLICATION (BareWindowApplication)
