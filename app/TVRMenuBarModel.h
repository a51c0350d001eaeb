#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The main menu bar: "File" with "Save Project...", "Load Project...", a separator and "Quit",
    and "Help" with "About...". Every item is a command item of the command manager that the
    model is given, so it shows its command's name and the command manager performs it; the
    model watches that manager and rebuilds the menus when its commands change.

    Message thread only.
*/
class TVRMenuBarModel : public juce::MenuBarModel
{
public:
    TVRMenuBarModel();

    ~TVRMenuBarModel() override;

    /** Returns "File" and "Help". */
    juce::StringArray getMenuBarNames() override;

    /** Returns the File menu for index 0, the Help menu for index 1 and an empty menu otherwise;
        the name is not used. Without a command manager both menus are empty.
    */
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;

    /** Does nothing: the command manager performs the chosen command. */
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    /** Keeps the command manager and watches it; an empty pointer stops the watching. */
    void setApplicationCommandManager (std::shared_ptr<juce::ApplicationCommandManager> manager);

private:
    juce::StringArray menuBarNames { "File", "Help" };
    std::shared_ptr<juce::ApplicationCommandManager> commandManager;

    JUCE_DECLARE_NON_COPYABLE (TVRMenuBarModel)
};
