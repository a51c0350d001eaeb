#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    A text editor that reports a change of its text made by a key press at once, inside that key
    press, through onKeyEdit.

    The framework tells an editor's listeners of a change only later, through a message; a frame
    drawn in between would show the new text with the state of the old one. The listeners are
    still told as usual afterwards, so what onKeyEdit does must be harmless to repeat.

    Text that its input restrictions refuse altogether, typed or pasted, leaves the editor as it
    was: the framework's editor would still delete the selected text it was to replace, so that
    a letter typed over a selected count would empty it.

    Message thread.
*/
class ImmediateTextEditor : public juce::TextEditor
{
public:
    ImmediateTextEditor() = default;

    /** Lets the editor handle the key, then calls onKeyEdit if the text changed. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Replaces the selection with the text as far as the input restrictions let it through;
        does nothing if they let none of a non-empty text through. An empty text deletes the
        selection.
    */
    void insertTextAtCaret (const juce::String& textToInsert) override;

    /** Called inside a key press that changed the text. */
    std::function<void()> onKeyEdit;

private:
    JUCE_DECLARE_NON_COPYABLE (ImmediateTextEditor)
};
