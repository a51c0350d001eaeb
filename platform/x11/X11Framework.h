#pragma once

// Private to platform/x11. The framework's own X11 declarations (its display connection, its
// table of the X library's functions, the X library's types) come only to a file that asks for
// them before the framework's GUI header is first read: include this header first.

#include <juce_core/juce_core.h>

#if defined (JUCE_GUI_BASICS_H_INCLUDED) && ! defined (JUCE_GUI_BASICS_INCLUDE_XHEADERS)
 #error "platform/x11/X11Framework.h must come before any other header of the framework's GUI"
#endif

#if JUCE_LINUX || JUCE_BSD
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

// The hooks of this folder stand between the framework and the X library. They rely on what
// this version of the framework asks of X, in which order and in which unit; another version
// needs them read against its sources again.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "The X11 hooks were written for JUCE 7.0.5");

#if JUCE_LINUX || JUCE_BSD
namespace Platform::X11
{
    /** The framework's peer of a top-level X window, or nullptr if the window is not one of
        its own. Message thread.
    */
    inline juce::ComponentPeer* findPeer (::Window window)
    {
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                if ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle() == window)
                    return peer;

        return nullptr;
    }

    /** The window's place and size as the server has them, in physical pixels: a round trip,
        as the framework makes it when it learns a window's bounds. Message thread.
    */
    inline juce::Rectangle<int> getServerBounds (::Window window)
    {
        return juce::XWindowSystem::getInstance()->getWindowBounds (window, 0);
    }

    /** Whether the framework, turning the window's physical bounds into logical pixels as it
        does, would find the window where and as large as it has it. Message thread.
    */
    inline bool isWhereTheFrameworkHasIt (juce::Rectangle<int> physical, const juce::ComponentPeer& peer)
    {
        return juce::Desktop::getInstance().getDisplays().physicalToLogical (physical) == peer.getBounds();
    }

    /** Puts a hook in the place of one of the framework's X library functions, keeping the
        function it replaces for the hook to call; a hook already in place stays as it is.
        Message thread, once the framework's GUI is up.
    */
    template <typename Function>
    void putHook (Function& entry, Function hook, Function& replaced)
    {
        if (entry == hook)
            return;

        replaced = entry;
        entry = hook;
    }
}
#endif
