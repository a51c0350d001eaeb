#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
    /**
        The application's main menu bar.

        On macOS the menu bar model becomes the system's main menu bar (with the standard
        application menu). Elsewhere there is no such bar, so the same model is shown as the menu
        bar of the application's main window. The main window's content keeps its size: the
        window grows by the bar's height when the bar is added and shrinks back when it is removed,
        as its content does not share the window with the menu on macOS.

        Called on the message thread.
    */
    class MainMenuBar final
    {
    public:
        MainMenuBar() = delete;

        /** Installs the model as the main menu, or removes the main menu when the model is
            nullptr. The window is the main window, which shows the menu where the system has no
            main menu bar; it may be nullptr, and it must outlive the installed menu.
        */
        static void setMainMenu (juce::MenuBarModel* model, juce::DocumentWindow* mainWindow);
    };
}
