#include "app/ComponentAbout.h"

#include "app/AboutDialogSupport.h"
#include "app/ComponentAboutLicenses.h"

namespace BinaryData
{
    extern const unsigned char productLineLogo_png[];
    extern const int productLineLogo_pngSize;
    extern const unsigned char copyrightLine_txt[];
    extern const int copyrightLine_txtSize;
}

namespace
{
    juce::String getRunningApplicationName()
    {
        // Without an application instance the name label stays empty.
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            return application->getApplicationName();

        return {};
    }

    juce::Image decodeImage (const void* data, size_t size)
    {
        // The stream reads the bytes in place without copying, so they need only stay valid while
        // decoding. Data that does not decode gives an invalid image whose width and height are 0.
        juce::MemoryInputStream stream (data, size, false);
        return juce::ImageFileFormat::loadFrom (stream);
    }
}

ComponentAbout::ComponentAbout()
    : ComponentAbout (BinaryData::productLineLogo_png, (size_t) BinaryData::productLineLogo_pngSize)
{
}

ComponentAbout::ComponentAbout (const void* logoData, size_t logoDataSize)
{
    const auto font = AboutDialogSupport::makeFont (15.0f, juce::Font::plain);
    const auto nameFont = AboutDialogSupport::makeFont (21.0f, juce::Font::bold);

    const auto logo = decodeImage (logoData, logoDataSize);
    // The logo starts at its image size. fitInto in resized only shrinks from this, and a 0 x 0
    // logo is never moved.
    productLogo.setBounds (0, 0, logo.getWidth(), logo.getHeight());
    productLogo.setImage (logo);
    addAndMakeVisible (productLogo);

    applicationNameLabel.setJustificationType (juce::Justification::centred);
    applicationNameLabel.setText (getRunningApplicationName(), juce::dontSendNotification);
    applicationNameLabel.setFont (nameFont);
    addAndMakeVisible (applicationNameLabel);

    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setText (juce::String ("Version: ") + versionText, juce::dontSendNotification);
    versionLabel.setFont (font);
    addAndMakeVisible (versionLabel);

    licensesButton.setButtonText ("Licenses");
    licensesButton.addListener (this);
    // Buttons get fixed sizes here because fitInto keeps a component's own size whenever it fits.
    licensesButton.setSize (80, 20);
    addAndMakeVisible (licensesButton);

    copyrightLabel.setJustificationType (juce::Justification::centred);
    copyrightLabel.setText (juce::String::fromUTF8 (reinterpret_cast<const char*> (BinaryData::copyrightLine_txt),
                                                    BinaryData::copyrightLine_txtSize),
                            juce::dontSendNotification);
    copyrightLabel.setFont (font);
    addAndMakeVisible (copyrightLabel);

    closeButton.setButtonText ("Close");
    closeButton.addListener (this);
    closeButton.setSize (60, 20);
    addAndMakeVisible (closeButton);

    // Going from zero size to 400 x 275 calls resized, which lays out the children now that each
    // has its size.
    setSize (400, 275);
}

void ComponentAbout::resized()
{
    const auto width = getWidth();

    // Each row's top is the bottom of the row above. A logo 100 high ends at 110, so the name runs
    // from 120 to 150 and the version from 157 to 177.
    AboutDialogSupport::fitInto (productLogo, { 0, 10, width, productLogo.getHeight() });
    applicationNameLabel.setBounds (0, productLogo.getBottom() + 10, width, 30);
    versionLabel.setBounds (0, applicationNameLabel.getBottom() + 7, width, 20);
    AboutDialogSupport::fitInto (licensesButton, { 0, versionLabel.getBottom() + 7, width, licensesButton.getHeight() });
    copyrightLabel.setBounds (0, licensesButton.getBottom() + 20, width, 20);
    AboutDialogSupport::fitInto (closeButton, { 0, copyrightLabel.getBottom() + 7, width, closeButton.getHeight() });
}

void ComponentAbout::buttonClicked (juce::Button* button)
{
    if (button == &licensesButton)
        showLicensesDialog();
    else if (button == &closeButton)
        AboutDialogSupport::closeEnclosingDialog (*this);
}

juce::DialogWindow* ComponentAbout::showLicensesDialog()
{
    return AboutDialogSupport::launchDialog (std::make_unique<ComponentAboutLicenses>());
}

juce::DialogWindow* ComponentAbout::showAboutDialog()
{
    return AboutDialogSupport::launchDialog (std::make_unique<ComponentAbout>());
}
