#pragma once

#include <cstdint>
#include <vector>

/**
    Reads pixels of the X display's root window (DISPLAY), which under Xvfb hold every window's
    picture, OpenGL frames included. Opens a connection of its own; non-copyable. The thread that
    made it.
*/
class ScreenGrab
{
public:
    ScreenGrab();
    ~ScreenGrab();

    /** Whether the display could be opened. */
    bool isOpen() const noexcept { return display != nullptr; }

    /** The pixels of the area of the screen, row by row; empty when they cannot be read. */
    std::vector<std::uint32_t> grab (int x, int y, int width, int height) const;

private:
    void* display = nullptr;

    ScreenGrab (const ScreenGrab&) = delete;
    ScreenGrab& operator= (const ScreenGrab&) = delete;
};
