#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace GLTest
{
    /**
        A copy of the framebuffer read back with glReadPixels: RGBA bytes, rows from the bottom
        up as OpenGL returns them. The accessors take component-style coordinates (origin top
        left, y down), so a test can use the bounds it gave its views.
    */
    struct FramebufferPixels
    {
        int width = 0;
        int height = 0;
        std::vector<juce::uint8> rgba;

        bool isValid() const noexcept { return width > 0 && height > 0; }

        /** The pixel at (x, y), counted from the top left. */
        juce::Colour getPixel (int x, int y) const
        {
            jassert (x >= 0 && x < width && y >= 0 && y < height);
            const auto* p = rgba.data() + ((size_t) (height - 1 - y) * (size_t) width + (size_t) x) * 4;
            return juce::Colour (p[0], p[1], p[2], p[3]);
        }

        /** The number of pixels inside area (top-left coordinates, clipped to the picture) for
            which predicate is true.
        */
        int countPixels (juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& predicate) const
        {
            area = area.getIntersection ({ 0, 0, width, height });
            int count = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (predicate (getPixel (x, y)))
                        ++count;

            return count;
        }

        /** True when the red, green and blue of the two colours differ by at most tolerance each
            (the framebuffer has no meaningful alpha to compare).
        */
        static bool isNear (juce::Colour a, juce::Colour b, int tolerance = 2) noexcept
        {
            return std::abs (a.getRed() - b.getRed()) <= tolerance
                && std::abs (a.getGreen() - b.getGreen()) <= tolerance
                && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
        }
    };
}
