/*
 * Tries to open and close the X display named by DISPLAY through libX11 loaded at run time, and
 * turns each way this can fail into a one-line message. Other platforms get an empty string.
 */
#include "platform/DisplayCheck.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cstdlib>
 #include <dlfcn.h>
#endif

namespace Platform
{
    juce::String DisplayCheck::describeMissingDisplay()
    {
       #if JUCE_LINUX || JUCE_BSD
        const char* name = std::getenv ("DISPLAY");

        // An empty value is treated as unset.
        if (name == nullptr || *name == 0)
            return "cannot open the X display (DISPLAY is not set)";

        const juce::String failure = "cannot open the X display \"" + juce::String::fromUTF8 (name) + "\"";

        // The same library that the framework loads; Xlib's own header would clash with its names.
        auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            return failure + " (libX11.so.6 cannot be loaded)";

        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);
        const auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (library, "XOpenDisplay"));
        const auto closeDisplay = reinterpret_cast<CloseDisplay> (::dlsym (library, "XCloseDisplay"));
        // XOpenDisplay is called only when both symbols resolved; a missing one reports the same
        // failure as an unreachable server.
        auto* display = openDisplay != nullptr && closeDisplay != nullptr ? openDisplay (name) : nullptr;

        if (display != nullptr)
            closeDisplay (display);

        ::dlclose (library);
        // The connection served only as a test, so it is closed and the library unloaded before
        // the answer is returned.
        return display != nullptr ? juce::String() : failure;
       #else
        return {};
       #endif
    }
}
