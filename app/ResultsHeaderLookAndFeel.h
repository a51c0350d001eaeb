#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look of the results table's header: the framework's own, except that a column title too
    long for one line, even squeezed, takes two lines instead of being cut.

    At the window's smallest size the "Design Factor" column is some fifty pixels wide, which no
    squeezing of the header's bold font fits on one line.

    Used on the message thread, and on the OpenGL render thread while that holds the message
    thread's lock (the header is a child of the OpenGL host).
*/
class ResultsHeaderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ResultsHeaderLookAndFeel() = default;

    /** Draws the column's background and sort arrow as the framework does, then its title. */
    void drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    /** Lays out a column title in a column of the given size: in the framework's header font,
        inside the margins it leaves, on one line where that fits (squeezed, if need be) and
        otherwise on two.
    */
    static juce::GlyphArrangement layOutTitle (const juce::String& title, int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE (ResultsHeaderLookAndFeel)
};
