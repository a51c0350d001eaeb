/*
 * Builds the File and Help menus from command items of a shared command manager, which names and
 * performs each command; this model only lists them. The manager must be set before the menus have
 * content. The destructor stops watching the manager before the member holding it releases it.
 */
#include "app/TVRMenuBarModel.h"

#include "app/CommandIDs.h"

TVRMenuBarModel::TVRMenuBarModel() = default;

TVRMenuBarModel::~TVRMenuBarModel()
{
    // Watching ends here, before the shared pointer member is destroyed.
    setApplicationCommandManagerToWatch (nullptr);
}

juce::StringArray TVRMenuBarModel::getMenuBarNames()
{
    return menuBarNames;
}

juce::PopupMenu TVRMenuBarModel::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;

    // Command items need a manager, so without one the menus stay empty.
    if (commandManager == nullptr)
        return menu;

    if (topLevelMenuIndex == 0)
    {
        menu.addCommandItem (commandManager.get(), CommandIDs::saveProject);
        menu.addCommandItem (commandManager.get(), CommandIDs::loadProject);
        menu.addSeparator();
        menu.addCommandItem (commandManager.get(), juce::StandardApplicationCommandIDs::quit);
    }
    else if (topLevelMenuIndex == 1)
    {
        menu.addCommandItem (commandManager.get(), CommandIDs::showAbout);
    }

    return menu;
}

void TVRMenuBarModel::menuItemSelected (int, int)
{
}

void TVRMenuBarModel::setApplicationCommandManager (std::shared_ptr<juce::ApplicationCommandManager> manager)
{
    commandManager = std::move (manager);
    setApplicationCommandManagerToWatch (commandManager.get());
}
