#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ICommandController;

/**
    A group of application commands answered by one command target. The groups are linked into
    the command-target chain by the command controller that owns them: a group's next target is
    the group that the controller lists after it, and the chain ends after the last group (the
    framework then asks the application object).

    The concrete groups list, describe and perform their commands. Message thread only.
*/
class CommandGroup : public juce::ApplicationCommandTarget
{
public:
    /** Creates a group owned by the given controller, which must outlive it. */
    explicit CommandGroup (ICommandController* owner) noexcept;

    ~CommandGroup() override = default;

    /** Returns the controller's next group after this one, or nullptr at the end of the chain. */
    juce::ApplicationCommandTarget* getNextCommandTarget() override;

protected:
    ICommandController* commandController;

private:
    JUCE_DECLARE_NON_COPYABLE (CommandGroup)
};
