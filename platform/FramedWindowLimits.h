#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
    /**
        Has the window manager keep a resizable window's own area, inside the frame it puts
        around the window, within the window's size limits.

        On Linux the framework tells the window manager a native window's limits less the size
        of that frame, as if they held for the window together with its frame. The window
        manager applies them to the window's own area, as the X protocol has it, so that a user
        could drag the window smaller than its minimum by the frame's size: a window with a
        minimum of 875 x 468 would go down to 873 x 443 under a frame 2 pixels wide and 25 high.
        This gives the window's peer limits grown by its frame, which the framework then hands
        on as the window's own, and has them handed on again whenever the frame, the peer or the
        window's limits may have changed, and when the window manager maps the window: the frame
        may become known without the window moving. The window keeps its own limits for
        everything else.

        Does nothing on macOS, where the window's limits are those of its area already.

        Message thread. The window must outlive this object.
    */
    class FramedWindowLimits final : private juce::ComponentMovementWatcher
    {
    public:
        explicit FramedWindowLimits (juce::ResizableWindow& window);
        ~FramedWindowLimits() override;

        /** Hands the window's limits to the window manager again; call it after changing them. */
        void update();

    private:
        void componentMovedOrResized (bool wasMoved, bool wasResized) override;
        void componentPeerChanged() override;
        void componentVisibilityChanged() override;
        void componentBroughtToFront (juce::Component&) override;

        juce::ResizableWindow& window;
        juce::ComponentBoundsConstrainer peerLimits;

        JUCE_DECLARE_NON_COPYABLE (FramedWindowLimits)
    };
}
