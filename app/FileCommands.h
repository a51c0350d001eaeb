#pragma once

#include "app/CommandGroup.h"
#include "platform/FileDialog.h"

#include <memory>

class IPersistenceManager;

/**
    The File menu's project commands: "Save Project..." (CommandIDs::saveProject) writes the
    whole persistent object tree to a file that the user chooses, "Load Project..."
    (CommandIDs::loadProject) restores the tree from one. The user chooses the file in a modal
    dialog, "Save Project File" or "Load Project File", that starts in the persistence manager's
    default folder, with the pattern "*.tvr"; a project saved under a name that does not end in
    ".tvr" gets it, as the macOS save panel gives it (Platform::FileDialog).

    When the chosen file cannot be written, or is not a readable project, a message box naming
    the file says so; the file, or the state, is then as it was. A save that put the new file in
    place but could not sync its folder says that its name may not survive a power cut.

    Message thread only.
*/
class FileCommands : public CommandGroup
{
public:
    explicit FileCommands (ICommandController* owner) noexcept;

    ~FileCommands() override;

    /** Keeps the persistence manager through which projects are saved and loaded; until one is
        given, both commands do nothing.
    */
    void setPersistenceManager (std::shared_ptr<IPersistenceManager> manager);

    /** Appends CommandIDs::saveProject, then CommandIDs::loadProject. */
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;

    /** Describes the two commands; leaves the info of any other ID untouched. */
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;

    /** Saves or loads a project, returning when the dialogs are closed. Answers true for the two
        commands, whatever the outcome, and false for any other ID.
    */
    bool perform (const InvocationInfo& info) override;

protected:
    /** Shows the dialog, which waits for the user, and puts the chosen file into chosenFile.
        Returns false when the user cancelled.
    */
    virtual bool browseForProjectFile (const Platform::FileDialog& dialog, juce::File& chosenFile);

    /** Tells the user, modally, that the operation of the given title failed, or did not fully
        succeed.
    */
    virtual void showFailure (const juce::String& title, const juce::String& message);

private:
    /** The dialog in which the user chooses the file to save to (saving) or to load. */
    static Platform::FileDialog makeProjectFileDialog (bool saving, const juce::File& initialLocation);

    void saveOrLoadProject (bool saving);

    std::shared_ptr<IPersistenceManager> persistenceManager;

    JUCE_DECLARE_NON_COPYABLE (FileCommands)
};
