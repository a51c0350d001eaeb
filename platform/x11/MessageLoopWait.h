#pragma once

#include "platform/x11/X11Framework.h"

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    /**
        Makes the message thread handle every X event that the X library has already read off
        the display connection, without waiting for more input to arrive.

        The framework's message loop on X11 sleeps in poll() until the display connection's
        socket becomes readable, and then handles everything in the X library's queue. But every
        round trip to the server (an XSync, a reply waited for) reads all that the server has
        sent into that queue, events included, and leaves the socket empty. The message thread
        makes such round trips while it handles something else: a window destroyed, a repaint
        through shared memory, a property read. The keys, clicks, focus and expose events read
        then would wait, unseen, until the next event arrived on the socket. (The OpenGL render
        thread, which shares the framework's connection, reads events too; a window's timer of
        the display's refresh rate wakes the loop soon after.)

        A link-time wrap of the framework's own poll() closes the gap, for every event and every
        window (the link options of the platform library set it up): when the message loop asks
        whether the display connection is readable, in its main loop and in every modal loop,
        the connection counts as readable while the X library holds queued events. Its handler
        then takes them, as it takes new ones. Each wait of the message loop, idle or not, asks
        the X library how many events it holds, which reads the socket only when its queue is
        empty; the waits of other threads are left alone.

        The message loop waits holding its own lock, and the question takes the X library's
        lock of the display: the wrap adds that order, the loop's lock first, then the X
        library's.
    */
    class MessageLoopWait final
    {
    public:
        MessageLoopWait() = delete;
    };
}
#endif
