#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own X11 declarations: its table of the X library's functions, through which
 // it writes the hints.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/SizeHintsFilter.h"

#include <optional>

#if JUCE_LINUX || JUCE_BSD
namespace
{
    constexpr long placeFlags = USPosition | PPosition;
    constexpr long sizeFlags = USSize | PSize;
    constexpr long limitFlags = PMinSize | PMaxSize;

    juce::X11Symbols::XSetWMNormalHints writeToServer = nullptr;

    /** The window's hints as the server holds them, if it holds any. */
    std::optional<XSizeHints> readHints (::Display* display, ::Window window)
    {
        // The property's 18 values, in the order of the X protocol.
        constexpr long numValues = 18;
        ::Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::optional<XSizeHints> hints;

        if (juce::X11Symbols::getInstance()->xGetWindowProperty (display, window, XA_WM_NORMAL_HINTS, 0, numValues, False,
                                                                 XA_WM_SIZE_HINTS, &type, &format, &count, &remaining, &data)
            != Success)
            return hints;

        // Short records come from older clients; the framework writes all 18 values.
        if (data != nullptr && format == 32 && count >= 9)
        {
            const auto* values = reinterpret_cast<const long*> (data);
            XSizeHints read {};
            read.flags = values[0];
            read.x = (int) values[1];
            read.y = (int) values[2];
            read.width = (int) values[3];
            read.height = (int) values[4];
            read.min_width = (int) values[5];
            read.min_height = (int) values[6];
            read.max_width = (int) values[7];
            read.max_height = (int) values[8];
            hints = read;
        }

        if (data != nullptr)
            juce::X11Symbols::getInstance()->xFree (data);

        return hints;
    }

    /** Whether two records tell the window manager the same, field by field as far as their
        flags give the fields a meaning.
    */
    bool tellTheSame (const XSizeHints& a, const XSizeHints& b)
    {
        if (a.flags != b.flags || (a.flags & ~(placeFlags | sizeFlags | limitFlags)) != 0)
            return false;

        const auto flags = a.flags;
        return ((flags & placeFlags) == 0 || (a.x == b.x && a.y == b.y))
            && ((flags & sizeFlags) == 0 || (a.width == b.width && a.height == b.height))
            && ((flags & PMinSize) == 0 || (a.min_width == b.min_width && a.min_height == b.min_height))
            && ((flags & PMaxSize) == 0 || (a.max_width == b.max_width && a.max_height == b.max_height));
    }

    /** Takes the part of the old record that the new one does not speak of: limits for a record
        of place and size, place and size for a record of limits (which may be none).
    */
    XSizeHints merged (XSizeHints wanted, const XSizeHints& old)
    {
        const auto isPlaceAndSize = (wanted.flags & (placeFlags | sizeFlags)) != 0;

        if (isPlaceAndSize && (wanted.flags & limitFlags) == 0)
        {
            wanted.flags |= old.flags & limitFlags;
            wanted.min_width = old.min_width;
            wanted.min_height = old.min_height;
            wanted.max_width = old.max_width;
            wanted.max_height = old.max_height;
        }

        if (! isPlaceAndSize)
        {
            wanted.flags |= old.flags & (placeFlags | sizeFlags);
            wanted.x = old.x;
            wanted.y = old.y;
            wanted.width = old.width;
            wanted.height = old.height;
        }

        return wanted;
    }

    void writeHints (::Display* display, ::Window window, XSizeHints* hints)
    {
        // Records with fields of other kinds are not the framework's: passed on as they are.
        if (hints == nullptr || (hints->flags & ~(placeFlags | sizeFlags | limitFlags)) != 0)
        {
            writeToServer (display, window, hints);
            return;
        }

        auto wanted = *hints;

        if (const auto old = readHints (display, window))
        {
            wanted = merged (wanted, *old);

            if (tellTheSame (wanted, *old))
                return;
        }

        writeToServer (display, window, &wanted);
    }
}
#endif

namespace Platform
{
    void SizeHintsFilter::install()
    {
       #if JUCE_LINUX || JUCE_BSD
        auto* symbols = juce::X11Symbols::getInstance();

        if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr || symbols->xSetWMNormalHints == &writeHints)
            return;

        writeToServer = symbols->xSetWMNormalHints;
        symbols->xSetWMNormalHints = &writeHints;
       #endif
    }
}
