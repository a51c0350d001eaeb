#pragma once

#include "app/CommandGroup.h"

/**
    The Help menu's command: "About..." (CommandIDs::showAbout) opens the About dialog.
    Message thread only.
*/
class HelpCommands : public CommandGroup
{
public:
    explicit HelpCommands (ICommandController* owner) noexcept;

    ~HelpCommands() override = default;

    /** Appends CommandIDs::showAbout. */
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;

    /** Describes CommandIDs::showAbout; leaves the info of any other ID untouched. */
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;

    /** Opens the About dialog (which returns at once) for CommandIDs::showAbout and answers true;
        answers false for any other ID.
    */
    bool perform (const InvocationInfo& info) override;

protected:
    /** Opens the About dialog. */
    virtual void showAboutDialog();

private:
    JUCE_DECLARE_NON_COPYABLE (HelpCommands)
};
