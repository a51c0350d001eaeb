#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the About dialog: the product-line logo, the application's name, the version,
    a "Licenses" button that opens the licences dialog on top, the maker's copyright line and a
    "Close" button that closes the About dialog.

    The Help menu's "About..." command opens it with showAboutDialog(). Used on the message
    thread only.
*/
class ComponentAbout final : public juce::Component
                           , public juce::Button::Listener
{
public:
    /** The version that the About dialog shows, whatever the bundle's version. */
    static constexpr const char* versionText = "1.0.308.2";

    /** Builds the content with the product-line logo built into the program, at 400 x 275. */
    ComponentAbout();

    /** Builds the content with the logo decoded from the given image file data (not copied;
        it must outlive the constructor). Data that does not decode gives an empty logo.
    */
    ComponentAbout (const void* logoData, size_t logoDataSize);

    /** Lays the children out from the top, each below the one before; see the source for the
        spacing. The logo and the buttons keep their own sizes, centred, unless too wide.
    */
    void resized() override;

    /** "Licenses" opens the licences dialog; "Close" closes the dialog that holds this content.
        Any other button, or none, does nothing.
    */
    void buttonClicked (juce::Button* button) override;

    /** Builds the licences dialog's content and launches that dialog; returns at once with the
        dialog, which owns itself.
    */
    static juce::DialogWindow* showLicensesDialog();

    /** Builds a new About content and launches the About dialog around it; returns at once with
        the dialog, which owns itself and its content. This is what "About..." does.
    */
    static juce::DialogWindow* showAboutDialog();

private:
    juce::ImageComponent productLogo;
    juce::Label applicationNameLabel;
    juce::Label versionLabel;
    juce::TextButton licensesButton;
    juce::Label copyrightLabel;
    juce::TextButton closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentAbout)
};
