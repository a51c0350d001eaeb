#pragma once

#include "app/CommandGroup.h"

#include <memory>

class IPersistenceManager;

/**
    The File menu's project commands: "Save Project..." (CommandIDs::saveProject) writes the
    whole persistent object tree to a file that the user chooses, "Load Project..."
    (CommandIDs::loadProject) restores the tree from one. The user chooses the file in a modal
    dialog that starts in the persistence manager's default folder, with the pattern "*.tvr".

    When the chosen file cannot be written, or is not a readable project, a message box naming
    the file says so; the file, or the state, is then as it was.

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
    /** Asks the user for a project file, modally: to save (an existing file only after the user
        agreed to replace it) or to load. Returns false when the user cancelled.
    */
    virtual bool browseForProjectFile (bool saving, const juce::File& initialLocation, juce::File& chosenFile);

    /** Tells the user, modally, that the operation of the given title failed. */
    virtual void showFailure (const juce::String& title, const juce::String& message);

private:
    void saveOrLoadProject (bool saving);

    std::shared_ptr<IPersistenceManager> persistenceManager;

    JUCE_DECLARE_NON_COPYABLE (FileCommands)
};
