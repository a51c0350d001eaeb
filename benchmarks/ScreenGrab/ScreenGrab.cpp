/*
 * Opens its own X connection on construction and closes it on destruction; grab copies a rectangle
 * of the root window into a vector of 32-bit pixel values, row by row, and returns it empty when
 * the display is missing, either size is not positive or XGetImage fails.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ScreenGrab::ScreenGrab()
    : display (XOpenDisplay (nullptr))
{
}

ScreenGrab::~ScreenGrab()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

std::vector<std::uint32_t> ScreenGrab::grab (int x, int y, int width, int height) const
{
    std::vector<std::uint32_t> pixels;

    if (display == nullptr || width <= 0 || height <= 0)
        return pixels;

    auto* d = static_cast<Display*> (display);
    auto* image = XGetImage (d, DefaultRootWindow (d), x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return pixels;

    pixels.reserve ((size_t) width * (size_t) height);

    // Row-major order: index row * width + column; XGetPixel gives each pixel's raw value in the
    // image's own format.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back ((std::uint32_t) XGetPixel (image, column, row));

    XDestroyImage (image);
    return pixels;
}
