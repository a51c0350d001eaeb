#pragma once

namespace Utilities
{
    /**
        A list of plain, non-owning listener pointers to which an object announces its changes.

        Registration and removal may be called from any thread; the implementation guards the list
        with its own recursive lock.
    */
    template <typename ListenerType>
    class IListenerList
    {
    public:
        virtual ~IListenerList() = default;

        /** Appends a listener, unless it is already registered. The list never owns it. */
        virtual void add (ListenerType* listener) = 0;

        /** Removes every occurrence of a listener; does nothing if it is not registered. */
        virtual void remove (ListenerType* listener) = 0;
    };
}
