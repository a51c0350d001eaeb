#include "platform/x11/WindowMoves.h"

#if JUCE_LINUX || JUCE_BSD
 #include "platform/x11/SizeHints.h"

namespace Platform::X11
{
    namespace
    {
        juce::X11Symbols::XMoveResizeWindow moveOnServer = nullptr;

        void moveAndResize (::Display* display, ::Window window, int x, int y, unsigned int width, unsigned int height)
        {
            auto* peer = findPeer (window);
            const auto asked = SizeHints::getAskedBounds (window);

            // The framework tells the window manager where it wants the window just before it
            // moves it; anything else is passed on as it is.
            if (peer == nullptr || ! asked || asked->getWidth() != (int) width || asked->getHeight() != (int) height)
            {
                moveOnServer (display, window, x, y, width, height);
                return;
            }

            const auto current = getServerBounds (window);

            if (current.getWidth() == (int) width && current.getHeight() == (int) height && isWhereTheFrameworkHasIt (current, *peer))
                return;

            moveOnServer (display, window, asked->getX(), asked->getY(), width, height);
        }
    }

    void WindowMoves::install()
    {
        putHook (juce::X11Symbols::getInstance()->xMoveResizeWindow, &moveAndResize, moveOnServer);
    }
}
#endif
