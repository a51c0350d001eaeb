#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the About dialog and the licences dialog share: how their fonts are made, how a child is
    fitted into an area of their layout, and how each dialog is launched and closed.

    Called on the message thread only.
*/
class AboutDialogSupport final
{
public:
    AboutDialogSupport() = delete;

    /** Returns the font that the default look-and-feel chooses for a request of the given style
        flags (juce::Font::plain, bold, ...), set to the given height.
    */
    static juce::Font makeFont (float height, int styleFlags);

    /** Fits the component into the area: it keeps its own size when that fits and is otherwise
        scaled down keeping its aspect ratio, then is centred horizontally at the area's top.
        A component whose width or height is 0, or an empty area, leaves the component as it is.
    */
    static void fitInto (juce::Component& component, juce::Rectangle<int> area);

    /** Launches a dialog titled "About" around the content and returns at once. The dialog is
        modal, centred on the screen, not resizable, with the framework's own title bar and no
        escape key handling; it sizes itself to the content, owns it and deletes itself, with the
        content, when its modal state ends. Returns the dialog, which the caller does not own.
    */
    static juce::DialogWindow* launchDialog (std::unique_ptr<juce::Component> content);

    /** Ends the modal state (with the result 1) of the first dialog window that holds the
        component, which closes and deletes that dialog. Does nothing outside a dialog.
    */
    static void closeEnclosingDialog (juce::Component& component);
};
