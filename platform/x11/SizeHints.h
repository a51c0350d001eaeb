#pragma once

#include "platform/x11/X11Framework.h"

#include <optional>

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    /**
        Tells the window manager each of the framework's windows' size hints (WM_NORMAL_HINTS)
        as one whole, correct record in the X server's physical pixels, at any desktop scale.

        The framework writes the hints in two kinds of record, each of which replaces the whole
        property: its size limits whenever a window is configured, and the place and size it
        asks for whenever it moves or resizes a window, which drops the limits. It writes its
        limits in the wrong unit: for a resizable window its logical limits times the scale,
        less the frame of the window manager in logical pixels (the X protocol's hints are of
        the window's own area, inside the frame; a maximum of the largest int overflows), and
        for a window that is not resizable its logical size.

        Each write of the framework is replaced by the whole record:
        - the place and size the framework last asked for (physical pixels of the window's own
          area), with static gravity: the window manager puts the window's own area there,
          and the frame around it;
        - for a resizable window, the limits of its constrainer (the window's own, where its
          peer has none yet) times the scale, within a finite largest size; for a window that
          is not resizable, its size in physical pixels as minimum and maximum.
        A record that tells the window manager nothing new is not written. The records are
        kept here, so that nothing is read back from the server.

        Message thread, as the framework writes the hints there.
    */
    class SizeHints final
    {
    public:
        SizeHints() = delete;

        /** Puts the hook between the framework and the X library; later calls do nothing. */
        static void install();

        /** The place and size, in physical pixels of the window's own area, that the framework
            last asked X for the window, if it has asked since the window was made.
        */
        static std::optional<juce::Rectangle<int>> getAskedBounds (::Window window);

        /** The largest width and height the hints allow, in physical pixels: as large as an X
            window can be, and within an int at any scale.
        */
        static constexpr int largestSize = 32767;
    };
}
#endif
