#include "platform/x11/SizeHints.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cmath>
 #include <map>

namespace Platform::X11
{
    namespace
    {
        struct Record
        {
            const juce::ComponentPeer* peer = nullptr;
            std::optional<juce::Rectangle<int>> asked;
            std::optional<XSizeHints> written;
        };

        juce::X11Symbols::XSetWMNormalHints writeToServer = nullptr;

        /** What is known of each of the framework's windows; a window's record goes once the
            window has no peer any more.
        */
        std::map<::Window, Record>& getRecords()
        {
            static std::map<::Window, Record> records;
            return records;
        }

        Record& getRecord (::Window window, const juce::ComponentPeer& peer)
        {
            auto& records = getRecords();

            if (records.find (window) == records.end())
                for (auto i = records.begin(); i != records.end();)
                    i = findPeer (i->first) == nullptr ? records.erase (i) : std::next (i);

            // A window of the same number as one that has gone starts afresh.
            auto& record = records[window];

            if (record.peer != &peer)
                record = { &peer, {}, {} };

            return record;
        }

        struct Limits
        {
            int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
        };

        /** The limits the window manager is to keep the window's own area within, in physical
            pixels, if it has any.
        */
        std::optional<Limits> getPhysicalLimits (juce::ComponentPeer& peer)
        {
            if ((peer.getStyleFlags() & juce::ComponentPeer::windowIsResizable) == 0)
            {
                // The size the framework asks X for, as it turns its logical bounds into pixels.
                const auto size = juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer.getBounds());
                return Limits { size.getWidth(), size.getHeight(), size.getWidth(), size.getHeight() };
            }

            const auto* limits = peer.getConstrainer();

            // A window's peer gets its constrainer only after the window has been mapped.
            if (limits == nullptr)
                if (auto* window = dynamic_cast<juce::ResizableWindow*> (&peer.getComponent()))
                    limits = window->getConstrainer();

            if (limits == nullptr)
                return std::nullopt;

            // A minimum rounded up and a maximum rounded down keep the logical size that the
            // framework makes of the pixels within the logical limits.
            const auto scale = peer.getPlatformScaleFactor();
            const auto scaled = [scale] (int length, bool roundUp)
            {
                const auto pixels = (double) length * scale;
                return (int) juce::jlimit (1.0, (double) SizeHints::largestSize, roundUp ? std::ceil (pixels) : std::floor (pixels));
            };

            Limits physical { scaled (limits->getMinimumWidth(), true), scaled (limits->getMinimumHeight(), true),
                              scaled (limits->getMaximumWidth(), false), scaled (limits->getMaximumHeight(), false) };
            physical.maximumWidth = juce::jmax (physical.maximumWidth, physical.minimumWidth);
            physical.maximumHeight = juce::jmax (physical.maximumHeight, physical.minimumHeight);
            return physical;
        }

        XSizeHints makeRecord (const Record& record, juce::ComponentPeer& peer)
        {
            XSizeHints hints {};
            hints.flags = PWinGravity;
            hints.win_gravity = StaticGravity;

            if (const auto& asked = record.asked)
            {
                hints.flags |= USPosition | USSize;
                hints.x = asked->getX();
                hints.y = asked->getY();
                hints.width = asked->getWidth();
                hints.height = asked->getHeight();
            }

            if (const auto limits = getPhysicalLimits (peer))
            {
                hints.flags |= PMinSize | PMaxSize;
                hints.min_width = limits->minimumWidth;
                hints.min_height = limits->minimumHeight;
                hints.max_width = limits->maximumWidth;
                hints.max_height = limits->maximumHeight;
            }

            return hints;
        }

        bool tellTheSame (const XSizeHints& a, const XSizeHints& b)
        {
            return a.flags == b.flags && a.win_gravity == b.win_gravity
                && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height
                && a.min_width == b.min_width && a.min_height == b.min_height
                && a.max_width == b.max_width && a.max_height == b.max_height;
        }

        void writeHints (::Display* display, ::Window window, XSizeHints* hints)
        {
            auto* peer = findPeer (window);

            if (peer == nullptr || hints == nullptr)
            {
                writeToServer (display, window, hints);
                return;
            }

            auto& record = getRecord (window, *peer);

            // The framework's record of place and size: physical pixels of the window's area.
            if ((hints->flags & (USPosition | USSize)) == (USPosition | USSize))
                record.asked = juce::Rectangle<int> (hints->x, hints->y, hints->width, hints->height);

            auto whole = makeRecord (record, *peer);

            if (record.written && tellTheSame (whole, *record.written))
                return;

            record.written = whole;
            writeToServer (display, window, &whole);
        }
    }

    void SizeHints::install()
    {
        putHook (juce::X11Symbols::getInstance()->xSetWMNormalHints, &writeHints, writeToServer);
    }

    std::optional<juce::Rectangle<int>> SizeHints::getAskedBounds (::Window window)
    {
        const auto& records = getRecords();
        const auto found = records.find (window);
        return found != records.end() ? found->second.asked : std::nullopt;
    }
}
#endif
