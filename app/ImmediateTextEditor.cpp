#include "app/ImmediateTextEditor.h"

bool ImmediateTextEditor::keyPressed (const juce::KeyPress& key)
{
    const auto before = getText();
    const auto used = juce::TextEditor::keyPressed (key);

    if (onKeyEdit != nullptr && getText() != before)
        onKeyEdit();

    return used;
}
