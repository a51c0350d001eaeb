/*
 * Turns the two project command IDs into a file dialog followed by a save or load through the
 * shared persistence manager. perform only filters the ID; saveOrLoadProject builds the dialog at
 * the manager's default path, hands it to browseForProjectFile, then calls persistAll or
 * restoreAll with the chosen file and reports trouble through showFailure. Both user-facing steps
 * are protected virtuals, so a subclass can answer the dialog and catch the messages without any
 * window.
 */
#include "app/FileCommands.h"

#include "app/CommandIDs.h"
#include "model/IPersistenceManager.h"

FileCommands::FileCommands (ICommandController* owner) noexcept
    : CommandGroup (owner)
{
}

FileCommands::~FileCommands() = default;

void FileCommands::setPersistenceManager (std::shared_ptr<IPersistenceManager> manager)
{
    persistenceManager = std::move (manager);
}

void FileCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (CommandIDs::saveProject);
    commands.add (CommandIDs::loadProject);
}

void FileCommands::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == CommandIDs::saveProject)
        result.setInfo ("Save Project...", "Save project settings", "Configurations", CommandIDs::commandFlags);
    else if (commandID == CommandIDs::loadProject)
        result.setInfo ("Load Project...", "Load project settings", "Configurations", CommandIDs::commandFlags);
}

bool FileCommands::perform (const InvocationInfo& info)
{
    if (info.commandID != CommandIDs::saveProject && info.commandID != CommandIDs::loadProject)
        return false;

    // The ID check above leaves only loadProject when this is false.
    saveOrLoadProject (info.commandID == CommandIDs::saveProject);
    return true;
}

void FileCommands::saveOrLoadProject (bool saving)
{
    // With no manager yet, the command returns before any dialog is shown, and gives no message.
    if (persistenceManager == nullptr)
        return;

    juce::File file;

    // A cancelled dialog returns here silently, with nothing read or written.
    if (! browseForProjectFile (makeProjectFileDialog (saving, juce::File (persistenceManager->getDefaultPath())), file))
        return;

    // A failed save must not look like a success: the user would take the old file, or none, for
    // the project. A failed load without a sign would have the user take the unchanged state for
    // the file's content, and perhaps save it over the file.
    if (saving)
    {
        const auto outcome = persistenceManager->persistAll (&file);

        // Any other outcome counts as success and shows nothing.
        if (outcome == SaveOutcome::notSaved)
            showFailure ("Save Project", "The project could not be saved to the file\n" + file.getFullPathName()
                                             + "\n\nThe file was not changed.");

        // The file was replaced, so it must not be called unchanged; only its name may be lost.
        if (outcome == SaveOutcome::savedButNameNotSynced)
            showFailure ("Save Project", "The project was saved to the file\n" + file.getFullPathName()
                                             + "\n\nThe new file is in place, but its name may not survive a power cut.");
    }

    // Saves also reach this line, but the first condition stops them before restoreAll is called.
    if (! saving && ! persistenceManager->restoreAll (&file))
        showFailure ("Load Project", "The file\n" + file.getFullPathName()
                                         + "\nis not a readable project.\n\nNothing was changed.");
}

Platform::FileDialog FileCommands::makeProjectFileDialog (bool saving, const juce::File& initialLocation)
{
    // Only the save dialog warns before overwriting an existing file.
    const int flags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                   | juce::FileBrowserComponent::warnAboutOverwriting
                             : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    return { saving ? "Save Project File" : "Load Project File", initialLocation, "*.tvr", flags };
}

bool FileCommands::browseForProjectFile (const Platform::FileDialog& dialog, juce::File& chosenFile)
{
    chosenFile = dialog.show();
    // An empty File is taken as cancellation.
    return chosenFile != juce::File();
}

void FileCommands::showFailure (const juce::String& title, const juce::String& message)
{
    // Blocks until the user closes the box.
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, title, message);
}
