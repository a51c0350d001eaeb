#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own X11 declarations, for its call that tells the window manager the limits;
 // they are there only if asked for before its header is first read.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/FramedWindowLimits.h"

#include <limits>

namespace Platform
{
    FramedWindowLimits::FramedWindowLimits (juce::ResizableWindow& windowToWatch)
        : juce::ComponentMovementWatcher (&windowToWatch),
          window (windowToWatch)
    {
        update();
    }

    FramedWindowLimits::~FramedWindowLimits()
    {
        if (auto* peer = window.getPeer(); peer != nullptr && peer->getConstrainer() == &peerLimits)
            peer->setConstrainer (window.getConstrainer());
    }

    void FramedWindowLimits::update()
    {
       #if JUCE_LINUX || JUCE_BSD
        auto* peer = window.getPeer();
        const auto* limits = window.getConstrainer();

        if (peer == nullptr || limits == nullptr)
            return;

        const auto frame = [peer]
        {
            if (const auto size = peer->getFrameSizeIfPresent())
                return *size;

            return juce::BorderSize<int>();
        }();

        // A maximum that leaves no room for the frame stays as it is: it is no limit anyway.
        const auto grown = [] (int length, int border)
        {
            return length > std::numeric_limits<int>::max() - border ? length : length + border;
        };

        const auto minimumWidth = limits->getMinimumWidth() + frame.getLeftAndRight();
        const auto minimumHeight = limits->getMinimumHeight() + frame.getTopAndBottom();
        const auto maximumWidth = grown (limits->getMaximumWidth(), frame.getLeftAndRight());
        const auto maximumHeight = grown (limits->getMaximumHeight(), frame.getTopAndBottom());

        if (peer->getConstrainer() == &peerLimits && peerLimits.getMinimumWidth() == minimumWidth
            && peerLimits.getMinimumHeight() == minimumHeight && peerLimits.getMaximumWidth() == maximumWidth
            && peerLimits.getMaximumHeight() == maximumHeight)
            return;

        peerLimits.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
        peer->setConstrainer (&peerLimits);

        // The framework tells the window manager the limits whenever the window moves or is
        // resized, before it tells the window; this one is at once.
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            windowSystem->updateConstraints ((::Window) peer->getNativeHandle());
       #endif
    }

    void FramedWindowLimits::componentMovedOrResized (bool, bool)
    {
        // The framework learns the frame's size as the window is framed and moved.
        update();
    }

    void FramedWindowLimits::componentPeerChanged()
    {
        // A new peer has been given the window's own limits.
        update();
    }

    void FramedWindowLimits::componentVisibilityChanged()
    {
        update();
    }

    void FramedWindowLimits::componentBroughtToFront (juce::Component&)
    {
        // The framework tells of a window mapped by the window manager this way; the frame's
        // size may have come with it, after the window's last move.
        update();
    }
}
