/*
 * Installs a menu bar model as the macOS system menu, or elsewhere as the main window's own bar,
 * keeping the window's content size when the bar appears or goes.
 */
#include "platform/MainMenuBar.h"

namespace Platform
{
    void MainMenuBar::setMainMenu (juce::MenuBarModel* model, juce::DocumentWindow* mainWindow)
    {
       #if JUCE_MAC
        juce::ignoreUnused (mainWindow);
        juce::MenuBarModel::setMacMainMenu (model, nullptr, {});
       #else
        if (mainWindow == nullptr)
            return;

        const auto* shown = dynamic_cast<juce::MenuBarComponent*> (mainWindow->getMenuBarComponent());

        // Leaves the window alone when it already shows this model, including nullptr with no bar
        // shown.
        if ((shown != nullptr ? shown->getModel() : nullptr) == model)
            return;

        // The size is read before setMenuBar and restored after it, so the window, not its
        // content, takes up the bar's height.
        auto* content = mainWindow->getContentComponent();
        const auto contentWidth = content != nullptr ? content->getWidth() : 0;
        const auto contentHeight = content != nullptr ? content->getHeight() : 0;

        mainWindow->setMenuBar (model);

        if (content != nullptr)
            mainWindow->setContentComponentSize (contentWidth, contentHeight);
       #endif
    }
}
