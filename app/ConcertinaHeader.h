#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The header of one section of the licences dialog's concertina panel: the section's title in
    white on dark grey, framed in black, with a down-pointing triangle at its right end.

    The header lets its label ignore the mouse, so that presses reach the header and, through the
    header's mouse listeners, the concertina panel, which resizes, expands and collapses the
    sections itself. A click without a drag also sends a change message to the header's change
    listeners.

    Used on the message thread only.
*/
class ConcertinaHeader final : public juce::Component
                             , public juce::ChangeBroadcaster
{
public:
    /** Creates a header showing the text, which also becomes the component's name. */
    explicit ConcertinaHeader (const juce::String& text);

    /** Sends a change message (delivered asynchronously, and only when there are listeners)
        unless the mouse was dragged between press and release.
    */
    void mouseUp (const juce::MouseEvent& event) override;

    /** Draws the background, the triangle and the frame; the label draws the text over them. */
    void paint (juce::Graphics& g) override;

    /** Gives the label everything but the square at the right end, and rebuilds the triangle
        inside that square, inset by a fifth of the header's height.
    */
    void resized() override;

    /** Returns the text the header shows. */
    const juce::String& getHeaderText() const noexcept { return headerText; }

    /** Returns the triangle as last laid out, in the header's coordinates. */
    const juce::Path& getTriangle() const noexcept { return triangle; }

private:
    juce::String headerText;
    juce::Label headerLabel;
    juce::Path triangle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConcertinaHeader)
};
