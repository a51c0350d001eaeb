#pragma once

#include "model/IListenerList.h"

#include <juce_core/juce_core.h>

namespace Utilities
{
    /**
        A listener list guarded by a recursive lock.

        Listeners are kept in registration order and called, synchronously, from the last
        registered to the first while the lock is held, so every lock a listener takes is taken
        inside this one. Because the lock is recursive, a listener may call back into the object
        that notifies it, and that object may notify again from inside the walk.

        Non-copyable.
    */
    template <typename ListenerType>
    class ListenerList : public IListenerList<ListenerType>
    {
    public:
        ListenerList() = default;
        ~ListenerList() override = default;

        /** Appends a listener under the lock, unless it is already in the list. */
        void add (ListenerType* listener) override
        {
            const juce::ScopedLock lock (criticalSection);
            listeners.addIfNotAlreadyThere (listener);
        }

        /** Removes every occurrence of a listener under the lock, searching from the end. A walk in
            progress (this is also called from inside a notification) goes on with the listeners
            it has not reached yet.
        */
        void remove (ListenerType* listener) override
        {
            const juce::ScopedLock lock (criticalSection);

            for (int i = listeners.size(); --i >= 0;)
            {
                if (listeners.getUnchecked (i) != listener)
                    continue;

                listeners.remove (i);

                // Entries below a walk's position slide down by one under it.
                for (auto* walk = activeWalks; walk != nullptr; walk = walk->next)
                    if (i < walk->position)
                        --walk->position;
            }
        }

        /** Calls callback (listener) for each listener, from the last registered to the first,
            with the lock held. A listener added during the walk is not called in it; one removed
            during the walk is not called after its removal.
        */
        template <typename Callback>
        void call (Callback&& callback)
        {
            const juce::ScopedLock lock (criticalSection);
            ActiveWalk walk (*this);

            while (--walk.position >= 0)
                callback (*listeners.getUnchecked (walk.position));
        }

        /** Returns the number of registered listeners. */
        int size() const
        {
            const juce::ScopedLock lock (criticalSection);
            return listeners.size();
        }

    private:
        /** The position of one notification walk, linked into the list of walks in progress (walks
            nest when a listener makes a change that notifies again).
        */
        struct ActiveWalk
        {
            explicit ActiveWalk (ListenerList& listOfListeners) noexcept
                : owner (listOfListeners), position (listOfListeners.listeners.size()), next (listOfListeners.activeWalks)
            {
                owner.activeWalks = this;
            }

            ~ActiveWalk() { owner.activeWalks = next; }

            JUCE_DECLARE_NON_COPYABLE (ActiveWalk)

            ListenerList& owner;
            int position;
            ActiveWalk* next;
        };

        juce::Array<ListenerType*> listeners;
        juce::CriticalSection criticalSection;
        ActiveWalk* activeWalks = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ListenerList)
    };
}
