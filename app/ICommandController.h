#pragma once

#include <memory>

class CommandGroup;
class IPersistenceManager;
class TVRMenuBarModel;

/**
    Owns the application's command manager and its command groups, links the menu bar model to
    the command manager and hands the persistence manager to the File commands.

    Used on the message thread only.
*/
class ICommandController
{
public:
    virtual ~ICommandController() = default;

    /** Connects the menu bar model to the command manager, detaching any model connected
        before; an empty pointer only detaches.
    */
    virtual void setupMenuBarCommands (std::shared_ptr<TVRMenuBarModel> menuBarModel) = 0;

    /** Returns the group that follows the given one in the command-target chain, or nullptr for
        the last group and for a group that is not the controller's.
    */
    virtual CommandGroup* getNextCommandGroup (CommandGroup* group) = 0;

    /** Gives the File commands the persistence manager through which they save and load
        projects, replacing any given before.
    */
    virtual void setPersistenceManager (std::shared_ptr<IPersistenceManager> persistenceManager) = 0;
};
