/*
 * Shared helpers for the About and licences contents. Fonts are resolved through the default
 * look-and-feel. Children are placed with a rectangle placement. Dialogs are launched
 * asynchronously and closed by ending their modal state.
 */
#include "app/AboutDialogSupport.h"

juce::Font AboutDialogSupport::makeFont (float height, int styleFlags)
{
    const juce::Font request (height, styleFlags);
    const auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (request);

    // With no typeface found, the plain request is returned. Otherwise a font built from the
    // typeface alone does not carry the requested height, so the height is set again.
    if (typeface == nullptr)
        return request;

    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}

void AboutDialogSupport::fitInto (juce::Component& component, juce::Rectangle<int> area)
{
    const auto own = component.getBounds();

    // A zero-sized component (an undecodable logo) has nothing to fit, and would otherwise be
    // moved to the area's top-left corner.
    if (own.getWidth() <= 0 || own.getHeight() <= 0 || area.isEmpty())
        return;

    // The component keeps its own size when it fits. For example, a 500 x 100 logo in a 400-wide
    // area becomes 400 x 80, centred, at the area's top.
    const juce::RectanglePlacement placement (juce::RectanglePlacement::xMid
                                              | juce::RectanglePlacement::yTop
                                              | juce::RectanglePlacement::onlyReduceInSize);
    component.setBounds (placement.appliedTo (own, area));
}

juce::DialogWindow* AboutDialogSupport::launchDialog (std::unique_ptr<juce::Component> content)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "About";
    options.dialogBackgroundColour = juce::LookAndFeel::getDefaultLookAndFeel()
                                         .findColour (juce::ResizableWindow::backgroundColourId);
    // The options take ownership of the content, so the unique_ptr is released rather than passed
    // on.
    options.content.setOwned (content.release());
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = false;
    options.useNativeTitleBar = false;
    options.resizable = false;
    return options.launchAsync();
}

void AboutDialogSupport::closeEnclosingDialog (juce::Component& component)
{
    // This walks up the parents, so the nearest enclosing dialog is the one closed.
    if (auto* dialog = component.findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (1);
}
