#pragma once

#include "platform/x11/X11Framework.h"

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    /**
        Puts each of the framework's windows where the framework asks, to the pixel, and leaves
        a window alone when the framework only repeats where it has it.

        The framework moves a window with XMoveResizeWindow to the place it wants for the
        window's own area, less its idea of the window manager's frame: that frame in logical
        pixels, truncated, times the scale. At desktop scale 2 a border of 1 pixel becomes 0,
        and the window lands a pixel off. And it repeats a window's place whenever it paints
        the window after three seconds without painting it, from its logical bounds: a window
        that the user put at a place of no whole logical pixel would be moved to the nearest
        one. Each such request lets the window creep, and has the window manager answer.

        Once installed, with the size hints' static gravity (SizeHints), the place asked of X
        is that of the window's own area, as the framework last told the window manager in the
        hints. A request for the place and size that the framework already has the window at,
        as it makes its logical bounds of where the server has the window, is not made at all.
        Finding where the server has the window costs a round trip, at each of the framework's
        moves only.

        Message thread, as the framework moves its windows there. A window embedded in another
        program's window is not one this application makes.
    */
    class WindowMoves final
    {
    public:
        WindowMoves() = delete;

        /** Puts the hook between the framework and the X library; later calls do nothing. */
        static void install();
    };
}
#endif
