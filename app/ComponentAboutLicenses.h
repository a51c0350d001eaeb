#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the licences dialog: a heading, a concertina panel with one read-only section
    for the licence of each library the program is built with (GLM, then Assimp), and a "Close"
    button that closes this dialog only.

    Used on the message thread only.
*/
class ComponentAboutLicenses final : public juce::Component
                                   , public juce::Button::Listener
{
public:
    /** Builds the content with the licence texts built into the program, at 400 x 275. */
    ComponentAboutLicenses();

    /** Puts the heading at the top, "Close" centred 10 above the bottom and the panel, centred
        at its own width, in the height between them.
    */
    void resized() override;

    /** "Close" closes the dialog that holds this content; any other button does nothing. */
    void buttonClicked (juce::Button* button) override;

    /** Returns the licence of GLM as built into the program. */
    static juce::String getGlmLicense();

    /** Returns the licence of Assimp as built into the program. */
    static juce::String getAssimpLicense();

private:
    void addLicenseSection (const juce::String& headerText, const juce::String& licenseText);

    juce::Label headingLabel;
    juce::ConcertinaPanel licensesPanel;
    juce::TextButton closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentAboutLicenses)
};
