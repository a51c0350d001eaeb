#pragma once

// The framework's own handle on the X display; its X declarations come before any other header
// of the framework.
#include "support/DisplayConnection.h"

#include "platform/x11/X11Hooks.h"
#include "support/DesktopScale.h"
#include "support/PaintedWindow.h"
#include "support/Waiting.h"
#include "support/WindowManagerStandIn.h"

#include <gtest/gtest.h>

/**
    The hooks installed as the application's start-up installs them, on a display without a
    window manager: the test's own connection (manager) plays the window manager's part, and
    nothing else speaks to the program's windows. The framework is at the desktop scale the
    display was started with; the expected values are in the server's physical pixels.
*/
class HookedDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::X11Hooks::install();
        ASSERT_TRUE (manager.isOpen());
        ASSERT_EQ (DesktopScale::getFrameworks(), DesktopScale::getStarted()) << "the desktop's scale did not reach the framework";
    }

    static Window getHandle (const juce::Component& window)
    {
        return (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    }

    WindowManagerStandIn manager;
};

/**
    A window with a title bar shown on that display, painted once (its first paint asks X for its
    bounds again) and holding the keyboard focus, without which a menu closes itself; what the
    server said of its showing has been handled.
*/
class TitledWindowTest : public HookedDisplayTest
{
protected:
    void SetUp() override
    {
        HookedDisplayTest::SetUp();

        window.setUsingNativeTitleBar (true);
        window.setBounds (100, 100, 500, 400);
        window.setVisible (true);
        window.toFront (true);
        ASSERT_TRUE (Waiting::dispatchUntil ([this] { return window.isShowing() && window.getPaints() > 0 && juce::Process::isForegroundProcess(); }))
            << "the window never showed with the keyboard focus";

        handle = getHandle (window);
        ASSERT_TRUE (DisplayConnection::handleWhatHasArrived());
    }

    PaintedWindow window { "Hooked", juce::DocumentWindow::allButtons };
    Window handle = 0;
};
