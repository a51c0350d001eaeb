#pragma once

#include "Patience.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// Waiting on the message thread for what the message loop delivers.
namespace Waiting
{
    /** Runs the message loop until the condition holds or the time has passed; returns the
        condition's last value. Message thread.
    */
    inline bool dispatchUntil (const std::function<bool()>& condition, int milliseconds = patienceMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return true;
    }

    /** Delivers every message posted before the call: the queue is first in, first out, so
        once a message posted now has arrived, so has everything before it (and, as the
        framework empties the queue in one go, what those posted in turn). Message thread.
    */
    inline bool dispatchPending()
    {
        const auto delivered = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        return dispatchUntil ([delivered] { return delivered->load(); });
    }
}
