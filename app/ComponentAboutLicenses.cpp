/*
 * Builds the licences content. Each embedded licence text goes into a read-only, word-wrapped
 * editor, which is added as a concertina section with a ConcertinaHeader. The layout pins the
 * heading to the top and Close to the bottom, and gives the panel the height between them.
 */
#include "app/ComponentAboutLicenses.h"

#include "app/AboutDialogSupport.h"
#include "app/ConcertinaHeader.h"

// Extracted by the build from the copyright files of the installed library packages.
namespace BinaryData
{
    extern const unsigned char glmLicense_txt[];
    extern const int glmLicense_txtSize;
    extern const unsigned char assimpLicense_txt[];
    extern const int assimpLicense_txtSize;
}

ComponentAboutLicenses::ComponentAboutLicenses()
{
    const auto font = AboutDialogSupport::makeFont (15.0f, juce::Font::plain);

    headingLabel.setJustificationType (juce::Justification::centred);
    headingLabel.setText ("Portions of this software are supported by:", juce::dontSendNotification);
    headingLabel.setFont (font);
    addAndMakeVisible (headingLabel);

    addLicenseSection ("OpenGL Mathematics (GLM)", getGlmLicense());
    addLicenseSection ("Open Asset Import Library (Assimp)", getAssimpLicense());
    // Only the width of 360 lasts. resized replaces the height, and fitInto keeps the width while
    // it fits, centring the panel at x = 20 in a 400-wide dialog.
    licensesPanel.setSize (360, 20);
    addAndMakeVisible (licensesPanel);

    closeButton.setButtonText ("Close");
    closeButton.addListener (this);
    closeButton.setSize (60, 20);
    addAndMakeVisible (closeButton);

    setSize (400, 275);
}

void ComponentAboutLicenses::addLicenseSection (const juce::String& headerText, const juce::String& licenseText)
{
    auto* editor = new juce::TextEditor();
    editor->setMultiLine (true, true);
    editor->setReadOnly (true);
    editor->setText (licenseText, true);

    // The panel owns both the section and its header.
    licensesPanel.addPanel (-1, editor, true);
    // The header can only be set once the section is in the panel, since the panel looks the
    // section up by its component.
    licensesPanel.setCustomPanelHeader (editor, new ConcertinaHeader (headerText), true);
}

void ComponentAboutLicenses::resized()
{
    headingLabel.setBounds (0, 10, getWidth(), 20);

    AboutDialogSupport::fitInto (closeButton, { 0, getHeight() - 10 - closeButton.getHeight(), getWidth(), closeButton.getHeight() });

    const auto bottom = closeButton.getY() - 15;
    // jmin stops top from passing bottom, so a dialog that is too short gives the panel a height
    // of 0. At 400 x 275, Close sits at 245, bottom is 230, top is 60 and the panel is 170 high.
    const auto top = juce::jmin (headingLabel.getBottom() + 30, bottom);
    // The new height is set first because fitInto places from the component's own size. fitInto
    // then only centres the panel horizontally.
    licensesPanel.setBounds (licensesPanel.getX(), top, licensesPanel.getWidth(), bottom - top);
    AboutDialogSupport::fitInto (licensesPanel, { 0, top, getWidth(), bottom - top });
}

void ComponentAboutLicenses::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        AboutDialogSupport::closeEnclosingDialog (*this);
}

juce::String ComponentAboutLicenses::getGlmLicense()
{
    // The embedded bytes are decoded as UTF-8 over exactly their recorded size.
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (BinaryData::glmLicense_txt), BinaryData::glmLicense_txtSize);
}

juce::String ComponentAboutLicenses::getAssimpLicense()
{
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (BinaryData::assimpLicense_txt), BinaryData::assimpLicense_txtSize);
}
