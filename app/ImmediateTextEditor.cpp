/*
 * Wraps the editor's key handling and text insertion: keyPressed compares the text around the base
 * call, and insertTextAtCaret tests the input filter first.
 */
#include "app/ImmediateTextEditor.h"

bool ImmediateTextEditor::keyPressed (const juce::KeyPress& key)
{
    const auto before = getText();
    const auto used = juce::TextEditor::keyPressed (key);

    // Comparing the texts skips keys that were used without editing, such as caret moves.
    if (onKeyEdit != nullptr && getText() != before)
        onKeyEdit();

    return used;
}

void ImmediateTextEditor::insertTextAtCaret (const juce::String& textToInsert)
{
    if (auto* filter = getInputFilter(); filter != nullptr && textToInsert.isNotEmpty()
                                         && filter->filterNewText (*this, textToInsert).isEmpty())
        return;

    juce::TextEditor::insertTextAtCaret (textToInsert);
}
