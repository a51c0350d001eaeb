/*
 * Installs the X library hooks on the message thread once the framework has an X display, and does
 * nothing on other platforms.
 */
#include "platform/x11/X11Framework.h"

#include "platform/x11/X11Hooks.h"

#if JUCE_LINUX || JUCE_BSD
 #include "platform/x11/SizeHints.h"
 #include "platform/x11/WindowManagerNotices.h"
 #include "platform/x11/WindowMoves.h"
#endif

namespace Platform
{
    void X11Hooks::install()
    {
       #if JUCE_LINUX || JUCE_BSD
        if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
            return;

        // SizeHints comes before WindowMoves, which reads the place that SizeHints records.
        X11::SizeHints::install();
        X11::WindowMoves::install();
        X11::WindowManagerNotices::install();
       #endif
    }
}
