/*
 * Lets the framework paint each header column's background and sort arrow with an empty title,
 * then draws the title itself from a glyph layout. That layout may squeeze a long title or wrap it
 * to a second line rather than cut it.
 */
#include "app/ResultsHeaderLookAndFeel.h"

void ResultsHeaderLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                                      const juce::String& columnName, int columnId, int width,
                                                      int height, bool isMouseOver, bool isMouseDown, int columnFlags)
{
    // The empty name keeps the framework from drawing a title under the one drawn below.
    juce::LookAndFeel_V4::drawTableHeaderColumn (g, header, {}, columnId, width, height, isMouseOver, isMouseDown, columnFlags);

    g.setColour (header.findColour (juce::TableHeaderComponent::textColourId));
    layOutTitle (columnName, width, height).draw (g);
}

juce::GlyphArrangement ResultsHeaderLookAndFeel::layOutTitle (const juce::String& title, int width, int height)
{
    // The font and the margins of the framework's own header drawing.
    const juce::Font font ((float) height * 0.5f, juce::Font::bold);
    // Example: a 50 by 28 column gives a 42 by 28 area starting at x = 4.
    const auto area = juce::Rectangle<int> (width, height).reduced (4, 0).toFloat();

    juce::GlyphArrangement glyphs;
    // The last argument allows two lines: the title is squeezed first and broken only when
    // squeezing is not enough.
    glyphs.addFittedText (font, title, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centredLeft, 2);
    return glyphs;
}
