/*
 * Draws a section header and rebuilds its triangle on each resize. The label ignores the mouse, so
 * presses land on the header itself, and a release without a drag broadcasts a change.
 */
#include "app/ConcertinaHeader.h"

ConcertinaHeader::ConcertinaHeader (const juce::String& text)
    : juce::Component (text)
    , headerText (text)
{
    headerLabel.setText (headerText, juce::dontSendNotification);
    headerLabel.setJustificationType (juce::Justification::centredLeft);
    headerLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    // Otherwise the label would take the presses, and the header's mouseUp would not run for
    // clicks on the text.
    headerLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (headerLabel);
}

void ConcertinaHeader::mouseUp (const juce::MouseEvent& event)
{
    // A drag resizes the sections; only a plain click tells the listeners.
    if (! event.mouseWasDraggedSinceMouseDown())
        sendChangeMessage();
}

void ConcertinaHeader::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);

    g.setColour (juce::Colours::white);
    // The triangle is filled before it is outlined, so the black stroke lies over the white fill.
    g.fillPath (triangle);

    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
    g.strokePath (triangle, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ConcertinaHeader::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The triangle sits in a square whose side is the shorter dimension. A 200 x 25 header gives a
    // 175-wide label and, with an inset of 5, a triangle from (180, 5) that is 15 wide and 15
    // high.
    const auto side = juce::jmin (w, h);

    headerLabel.setBounds (0, 0, juce::roundToInt (w - side), juce::roundToInt (h));

    const auto inset = h / 5.0f;
    const auto x = w - side + inset;
    const auto y = inset;
    // jmax keeps the sizes at 0 when the header is too small for its insets.
    const auto triangleWidth = juce::jmax (side - 2.0f * inset, 0.0f);
    const auto triangleHeight = juce::jmax (h - 2.0f * inset, 0.0f);

    triangle.clear();
    triangle.startNewSubPath (x, y);
    triangle.lineTo (x + triangleWidth, y);
    triangle.lineTo (x + triangleWidth / 2.0f, y + triangleHeight);
    triangle.closeSubPath();
}
