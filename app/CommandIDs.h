#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The IDs of the application's own commands. The fourth command, quit, is the framework's
    juce::StandardApplicationCommandIDs::quit (0x1001).
*/
namespace CommandIDs
{
    enum : juce::CommandID
    {
        showAbout = 0x2000,
        saveProject = 0x2041,
        loadProject = 0x2042
    };

    /** Every command of the system is performed without visual feedback in the menu bar. */
    constexpr int commandFlags = juce::ApplicationCommandInfo::dontTriggerVisualFeedback;
}
