#pragma once

#include <juce_core/juce_core.h>

/**
    The role of a table whose cell components edit text.

    A cell component never talks to the model: it reads and writes its text through the table that
    holds it, and the table turns the text into a change of the model. Both operations take the
    column id first and the 0-based row number second. Called on the message thread.
*/
class IEditableTable
{
public:
    virtual ~IEditableTable() = default;

    /** Returns the current text of a cell, as the model gives it. */
    virtual juce::String getText (int columnId, int rowNumber) const = 0;

    /** Applies a text that a cell component has edited. A text that the model refuses leaves the
        model unchanged, and the cell shows the model's value again.
    */
    virtual void setText (int columnId, int rowNumber, const juce::String& text) = 0;
};
