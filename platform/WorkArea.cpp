#include "platform/WorkArea.h"

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
 #include <optional>
 #include <type_traits>
 #include <vector>
#endif

namespace Platform
{
   #if JUCE_LINUX || JUCE_BSD
    namespace
    {
        // Xlib's own header would clash with the framework's names: its few types are spelled
        // out here as the library defines them.
        using XDisplay = void;
        using XAtom = unsigned long;
        using XWindow = unsigned long;
        constexpr XAtom cardinalType = 6; // XA_CARDINAL

        /** The desktop's work area in physical pixels of the X screen, if it publishes one, as
            it gives it: 32-bit values that need not lie on any display.
        */
        std::optional<juce::Rectangle<juce::int64>> readDesktopWorkArea()
        {
            auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (library == nullptr)
                return std::nullopt;

            const auto symbol = [library] (auto& function, const char* name)
            {
                function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (::dlsym (library, name));
                return function != nullptr;
            };

            XDisplay* (*openDisplay) (const char*) = nullptr;
            int (*closeDisplay) (XDisplay*) = nullptr;
            XWindow (*defaultRootWindow) (XDisplay*) = nullptr;
            XAtom (*internAtom) (XDisplay*, const char*, int) = nullptr;
            int (*getWindowProperty) (XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*, unsigned long*,
                                      unsigned long*, unsigned char**) = nullptr;
            int (*freeData) (void*) = nullptr;

            std::optional<juce::Rectangle<juce::int64>> result;

            if (symbol (openDisplay, "XOpenDisplay") && symbol (closeDisplay, "XCloseDisplay")
                && symbol (defaultRootWindow, "XDefaultRootWindow") && symbol (internAtom, "XInternAtom")
                && symbol (getWindowProperty, "XGetWindowProperty") && symbol (freeData, "XFree"))
            {
                if (auto* display = openDisplay (nullptr))
                {
                    const auto root = defaultRootWindow (display);

                    // Up to count 32-bit values of a root property, which Xlib hands over as longs.
                    const auto readCardinals = [&] (const char* name, long first, long count)
                    {
                        std::vector<long> values;
                        const auto property = internAtom (display, name, 1);

                        if (property == 0)
                            return values;

                        XAtom type = 0;
                        int format = 0;
                        unsigned long items = 0, bytesAfter = 0;
                        unsigned char* data = nullptr;

                        if (getWindowProperty (display, root, property, first, count, 0, cardinalType, &type, &format, &items,
                                               &bytesAfter, &data) == 0 && data != nullptr)
                        {
                            if (type == cardinalType && format == 32)
                                values.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + items);

                            freeData (data);
                        }

                        return values;
                    };

                    // One rectangle (x, y, width, height) per virtual desktop.
                    const auto current = readCardinals ("_NET_CURRENT_DESKTOP", 0, 1);
                    const auto desktop = current.empty() ? 0L : current.front();
                    const auto area = readCardinals ("_NET_WORKAREA", desktop * 4, 4);

                    if (area.size() == 4 && area[2] > 0 && area[3] > 0)
                        result = juce::Rectangle<juce::int64> (area[0], area[1], area[2], area[3]);

                    closeDisplay (display);
                }
            }

            ::dlclose (library);
            return result;
        }
    }
   #endif

    juce::Rectangle<int> WorkArea::of (const juce::Displays::Display& display)
    {
       #if JUCE_LINUX || JUCE_BSD
        if (const auto desktopArea = readDesktopWorkArea())
        {
            // Clipped to the display before anything else, in 64 bits: an area far off it may
            // have edges beyond the range of an int.
            const auto& displays = juce::Desktop::getInstance().getDisplays();
            const auto screen = displays.logicalToPhysical (display.totalArea, &display);
            const auto onDisplay = desktopArea->getIntersection ({ screen.getX(), screen.getY(), screen.getWidth(), screen.getHeight() });

            // A work area that misses this display says nothing about it.
            if (! onDisplay.isEmpty())
            {
                const juce::Rectangle<int> clipped ((int) onDisplay.getX(), (int) onDisplay.getY(), (int) onDisplay.getWidth(), (int) onDisplay.getHeight());
                const auto area = display.userArea.getIntersection (displays.physicalToLogical (clipped, &display));

                if (! area.isEmpty())
                    return area;
            }
        }
       #endif

        return display.userArea;
    }
}
