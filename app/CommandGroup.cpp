/*
 * Chains each group to the next target by asking its owning controller.
 */
#include "app/CommandGroup.h"

#include "app/ICommandController.h"

CommandGroup::CommandGroup (ICommandController* owner) noexcept
    : commandController (owner)
{
}

juce::ApplicationCommandTarget* CommandGroup::getNextCommandTarget()
{
    return commandController != nullptr ? commandController->getNextCommandGroup (this) : nullptr;
}
