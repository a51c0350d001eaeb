/*
 * Registers the single About command, describes it, and routes it from perform through the
 * overridable showAboutDialog to ComponentAbout.
 */
#include "app/HelpCommands.h"

#include "app/CommandIDs.h"
#include "app/ComponentAbout.h"

HelpCommands::HelpCommands (ICommandController* owner) noexcept
    : CommandGroup (owner)
{
}

void HelpCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (CommandIDs::showAbout);
}

void HelpCommands::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == CommandIDs::showAbout)
        result.setInfo ("About...", "Show about dialog", "About", CommandIDs::commandFlags);
}

bool HelpCommands::perform (const InvocationInfo& info)
{
    if (info.commandID != CommandIDs::showAbout)
        return false;

    // Going through the virtual lets a subclass replace the dialog.
    showAboutDialog();
    return true;
}

void HelpCommands::showAboutDialog()
{
    ComponentAbout::showAboutDialog();
}
