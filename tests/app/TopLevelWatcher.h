#pragma once

#include "EndToEndSupport.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace EndToEnd
{
    /**
        Watches a display with a window manager, from the moment it is made, for the top-level
        windows that programs map: the window manager takes each under a frame of its own, which
        the test sees on the root window, with every place and size the frame has from its
        mapping on. A window shown for a moment, or moved once shown, is seen so. Runs on a
        thread of its own, with a connection of its own.
    */
    class TopLevelWatcher
    {
    public:
        /** A window that a window manager framed and showed. */
        struct Shown
        {
            unsigned long window = 0, frame = 0;
            std::vector<WindowArea> frameAreas; // from its mapping on, each change once
        };

        explicit TopLevelWatcher (const std::string& display);
        ~TopLevelWatcher();

        TopLevelWatcher (const TopLevelWatcher&) = delete;
        TopLevelWatcher& operator= (const TopLevelWatcher&) = delete;

        /** False if it could not watch. */
        bool isWatching() const noexcept { return watching; }

        /** Stops watching once the server has told of everything it carried out before the
            call, and returns the windows shown meanwhile, in the order shown.
        */
        std::vector<Shown> stop();

    private:
        struct State;
        std::unique_ptr<State> state;
        std::atomic<bool> stopping { false };
        bool watching = false;
        std::thread thread;
    };
}
