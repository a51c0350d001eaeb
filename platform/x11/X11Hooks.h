#pragma once

namespace Platform
{
    /**
        The application's side of the X11 conversation, made to hold at every desktop scale: the
        framework (JUCE 7.0.5) speaks to X in logical pixels in places where X speaks physical
        ones, and a window manager's answers to its own requests reach it as if the user had
        acted. Each hook stands between the framework and one call of the X library:
        - the size hints (SizeHints): one whole record in physical pixels, with limits that
          hold for the window's own area inside the window manager's frame;
        - the window's moves (WindowMoves): to the pixel asked for, and none that only repeats
          where the window is;
        - the window manager's notices (WindowManagerNotices): one that tells the framework
          nothing new does not close the open menu;
        - the message loop's wait (MessageLoopWait): events already read are handled at once.
        The last is a link-time wrap, in every program that links the platform library; the
        others are installed by install().

        Does nothing on macOS, or without an X display.
    */
    class X11Hooks final
    {
    public:
        X11Hooks() = delete;

        /** Puts the hooks between the framework and the X library; later calls do nothing. Call
            it on the message thread once the framework's GUI is up, before the windows it is
            to cover are made.
        */
        static void install();
    };
}
