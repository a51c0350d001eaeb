/*
 * Registers both groups' commands and the framework's quit on one command manager, and makes the
 * File group the first target. Each group then asks getNextCommandGroup for its successor in
 * commandGroups.
 */
#include "app/CommandController.h"

#include "app/CommandIDs.h"
#include "app/TVRMenuBarModel.h"

CommandController::CommandController()
    : commandManager (std::make_shared<juce::ApplicationCommandManager>())
{
    commandManager->registerAllCommandsForTarget (&fileCommands);
    commandManager->registerAllCommandsForTarget (&helpCommands);
    commandManager->setFirstCommandTarget (&fileCommands);

    // No group answers quit: the framework's application object does, at the end of the chain.
    juce::ApplicationCommandInfo quit (juce::StandardApplicationCommandIDs::quit);
    quit.setInfo ("Quit", "Quit", "Quit", CommandIDs::commandFlags);
    commandManager->registerCommand (quit);
}

CommandController::~CommandController()
{
    // The manager is shared and may outlive this object, so it must stop pointing at the member
    // groups before they are destroyed.
    commandManager->setFirstCommandTarget (nullptr);
    setupMenuBarCommands (nullptr);
}

void CommandController::setupMenuBarCommands (std::shared_ptr<TVRMenuBarModel> model)
{
    // The old model is detached before it is replaced, so only the current model holds the
    // manager.
    if (menuBarModel != nullptr)
        menuBarModel->setApplicationCommandManager (nullptr);

    menuBarModel = std::move (model);

    if (menuBarModel != nullptr)
        menuBarModel->setApplicationCommandManager (commandManager);
}

CommandGroup* CommandController::getNextCommandGroup (CommandGroup* group)
{
    const auto index = commandGroups.indexOf (group);

    // juce::Array returns nullptr past its end, so the last group ends the chain. A group not in
    // the list (index -1) also gets nullptr.
    return index >= 0 ? commandGroups[index + 1] : nullptr;
}

void CommandController::setPersistenceManager (std::shared_ptr<IPersistenceManager> persistenceManager)
{
    fileCommands.setPersistenceManager (std::move (persistenceManager));
}
