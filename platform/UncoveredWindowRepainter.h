#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
    /**
        Repaints the program's windows, and the OpenGL pictures in them, whenever one of its
        windows closes: a menu, a drop-down list, a dialog or a message box.

        On macOS the window system shows what lay under a closed window by itself. On X11 the
        window below gets expose events, but the framework destroys a window with a round trip to
        the server, which reads those events into the X library's queue; the message loop waits
        on the connection's socket and finds them only when more input arrives. A dialog closed
        from the keyboard (Return in the save dialog) would stay painted over the main window
        until the mouse moved. Repainting on every close shows each window as it is without
        waiting for those events; when they are handled later they only repaint it once more.

        The framework tells of a closed window only through its focus-change callback, which it
        sends asynchronously after every window's destruction and after every change of keyboard
        focus. A window made and closed between two callbacks (a drop-down list) leaves no trace
        by which the two could be told apart, so every callback repaints: a change of focus
        comes from a click or a key, and costs one more frame.

        Message thread only. Create it once the framework's GUI is up and delete it before the
        framework shuts down. Does nothing on macOS.
    */
    class UncoveredWindowRepainter final : private juce::FocusChangeListener
    {
    public:
        UncoveredWindowRepainter();
        ~UncoveredWindowRepainter() override;

    private:
        void globalFocusChanged (juce::Component* focusedComponent) override;

        JUCE_DECLARE_NON_COPYABLE (UncoveredWindowRepainter)
    };
}
