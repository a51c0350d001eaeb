#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** The main window until the application shell is built: shows the application's name. */
    class PlaceholderWindow final : public juce::DocumentWindow
    {
    public:
        PlaceholderWindow()
            : juce::DocumentWindow ("ZQ417M Rigging Calculator", juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            centreWithSize (875, 468);
            setVisible (true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    class PlaceholderApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "ZQ417M Rigging Calculator"; }
        const juce::String getApplicationVersion() override { return "1.0.0"; }
        void initialise (const juce::String&) override { window = std::make_unique<PlaceholderWindow>(); }
        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<PlaceholderWindow> window;
    };
}

START_JUCE_APPLICATION (PlaceholderApplication)
