#pragma once

namespace Platform
{
    /**
        Makes the message thread handle every X event that the X library has already read off
        the display connection, without waiting for more input to arrive.

        The framework's message loop on X11 sleeps in poll() until the display connection's
        socket becomes readable, and then handles everything in the X library's queue. But every
        round trip to the server (an XSync, a reply waited for) reads all that the server has
        sent into that queue, events included, and leaves the socket empty. Two kinds of round
        trip are made outside the loop's own event handling:
        - by the message thread while it handles something else: a window destroyed, a repaint
          through shared memory, a property read;
        - by the OpenGL render thread, which shares the framework's connection: making its
          context current and swapping buffers at every frame.
        The keys, clicks, focus and expose events read then would wait, unseen, until the next
        event arrived on the socket: a moved mouse, say.

        Two link-time wraps of the framework's own calls close both gaps, for every event and
        every window (the link options of the platform library set them up):
        - poll(): when the message loop asks whether the display connection is readable (in its
          main loop and in every modal loop), the connection counts as readable while the X
          library holds queued events. Its handler then takes them, as it takes new ones.
        - glXMakeCurrent() and glXSwapBuffers(): a frame of the render thread begins and ends
          with making its context current or not, with the swap in between. When such a call
          on another thread than the message thread leaves events queued, the message thread is
          woken with a message, after which its loop, through poll(), handles them.
        An idle program has no X traffic and so makes neither check; a frame adds two checks of
        the X library's queue, which read the socket only when that queue is empty.

        On macOS, and on Linux without an X display, nothing here does anything.
    */
    class QueuedEventDispatch final
    {
    public:
        QueuedEventDispatch() = delete;

        /** True when the X library holds events of the framework's display connection that the
            message thread has not handled yet, read from the socket beforehand if the queue is
            empty. False without a display. Any thread.
        */
        static bool areEventsWaiting();
    };
}
