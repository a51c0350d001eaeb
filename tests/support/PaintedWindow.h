#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/**
    A document window whose content counts how often it is painted. The framework's first paint
    of a window asks X again for the window's bounds, as it has them then: a test that moves the
    window itself waits for that paint first. Message thread.
*/
class PaintedWindow : public juce::DocumentWindow
{
public:
    PaintedWindow (const juce::String& name, int buttons)
        : juce::DocumentWindow (name, juce::Colours::grey, buttons)
    {
        setContentNonOwned (&content, false);
    }

    ~PaintedWindow() override { clearContentComponent(); }

    /** How often the content has been painted. */
    int getPaints() const noexcept { return content.paints; }

private:
    struct Content : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::grey);
            ++paints;
        }

        std::atomic<int> paints { 0 };
    };

    Content content;

    JUCE_DECLARE_NON_COPYABLE (PaintedWindow)
};
