#pragma once

// Before the X headers, which define None, a name that GoogleTest uses.
#include <gtest/gtest.h>

// The framework's own handle on the X display. Its X11 declarations come only with the first
// reading of its header: include this before any other header of the framework.
#include <juce_core/juce_core.h>
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "Waiting.h"

// Waiting on the framework's X display connection. Message thread.
namespace DisplayConnection
{
    /** A round trip to the server on the framework's connection, such as a window's destruction
        or a swap of the OpenGL driver makes: the server has carried out every request made
        before it, and every event it has sent so far is in the X library's queue, leaving
        nothing on the socket to wake the message loop.
    */
    inline void makeRoundTrip()
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }

    /** True when the X library holds events of the framework's connection that the message
        thread has not handled yet, read from the socket beforehand if its queue is empty.
    */
    inline bool areEventsWaiting()
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAfterReading) > 0;
    }

    /** Handles everything that has reached the program so far: the events on its connection,
        then the messages that they posted. False if that does not happen in time.
    */
    inline bool handleWhatHasArrived()
    {
        makeRoundTrip();
        return Waiting::dispatchUntil ([] { return ! areEventsWaiting(); }) && Waiting::dispatchPending();
    }
}
