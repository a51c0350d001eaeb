#pragma once

#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/ICommandController.h"

#include <memory>

/**
    The application's commands: a command manager with the File commands, the Help command and
    the framework's quit command registered, and the command-target chain File commands, Help
    commands, then the application object (which answers quit).

    Message thread only.
*/
class CommandController : public ICommandController
{
public:
    /** Creates the command manager and both groups and registers every command. */
    CommandController();

    /** Clears the first command target and detaches the menu bar model before the command
        manager can go.
    */
    ~CommandController() override;

    void setupMenuBarCommands (std::shared_ptr<TVRMenuBarModel> menuBarModel) override;
    CommandGroup* getNextCommandGroup (CommandGroup* group) override;
    void setPersistenceManager (std::shared_ptr<IPersistenceManager> persistenceManager) override;

    /** Returns the command manager, through which the commands are invoked. */
    juce::ApplicationCommandManager& getCommandManager() const noexcept { return *commandManager; }

private:
    std::shared_ptr<juce::ApplicationCommandManager> commandManager;
    std::shared_ptr<TVRMenuBarModel> menuBarModel;
    HelpCommands helpCommands { this };
    FileCommands fileCommands { this };
    juce::Array<CommandGroup*> commandGroups { &fileCommands, &helpCommands };

    JUCE_DECLARE_NON_COPYABLE (CommandController)
};
