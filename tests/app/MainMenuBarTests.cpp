/*
 * Checks Platform::MainMenuBar::setMainMenu outside macOS. Installing a model puts a
 * MenuBarComponent above the window's content, and the window grows by the bar's height while the
 * content keeps 875 by 560. Installing the same model again changes nothing. Removing it takes the
 * bar away and shrinks the window back. Calls with no window are made only to show that they
 * return.
 */
#include "platform/MainMenuBar.h"

#include <gtest/gtest.h>

namespace
{
    // The smallest model that gives the bar one menu name, with empty menus and no actions.
    class OneMenuModel : public juce::MenuBarModel
    {
    public:
        juce::StringArray getMenuBarNames() override { return { "File" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override {}
    };
}

#if ! JUCE_MAC
TEST (MainMenuBarTest, ShowsTheModelInTheMainWindowWithoutChangingTheContentsSize)
{
    juce::DocumentWindow window ("Main", juce::Colours::black, juce::DocumentWindow::allButtons);
    window.setUsingNativeTitleBar (true);
    juce::Component content;
    content.setSize (875, 560);
    window.setContentNonOwned (&content, true);

    OneMenuModel model;
    Platform::MainMenuBar::setMainMenu (&model, &window);

    auto* bar = dynamic_cast<juce::MenuBarComponent*> (window.getMenuBarComponent());
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->getModel(), &model);
    EXPECT_EQ (content.getBounds().getTopLeft(), juce::Point<int> (0, bar->getBottom()));
    EXPECT_EQ (content.getWidth(), 875);
    EXPECT_EQ (content.getHeight(), 560);
    EXPECT_EQ (window.getHeight(), 560 + bar->getHeight());

    // Installing the same model again changes nothing.
    Platform::MainMenuBar::setMainMenu (&model, &window);
    EXPECT_EQ (window.getHeight(), 560 + bar->getHeight());

    Platform::MainMenuBar::setMainMenu (nullptr, &window);
    EXPECT_EQ (window.getMenuBarComponent(), nullptr);
    EXPECT_EQ (content.getHeight(), 560);
    EXPECT_EQ (window.getHeight(), 560);

    // Without a window there is nowhere to show it.
    Platform::MainMenuBar::setMainMenu (&model, nullptr);
    Platform::MainMenuBar::setMainMenu (nullptr, nullptr);

    // The window holds the content without owning it, and content is destroyed before window, so
    // the content is detached first.
    window.clearContentComponent();
}
#endif
