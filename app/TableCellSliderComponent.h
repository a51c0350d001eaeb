#pragma once

#include "app/IEditableTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A slider placed in a table cell, whose value is written back to its table as text.

    It is the common base of the aiming-angle cells and is not created by itself. When the user has
    changed the value (with the buttons or by typing into the text box), the framework calls
    onValueChange synchronously on the message thread, and the cell passes the text form of the new
    value (getTextFromValue) to the table's IEditableTable::setText. Pressing the mouse on it
    selects its row, as a press on a painted cell does.

    The table sets the cell's row and column right after creating or refreshing it. The table and
    the row component that owns the cell outlive it.
*/
class TableCellSliderComponent : public juce::Slider
{
public:
    /** Creates a default slider as a cell of the given table, seen both as a list and as an
        editable table.
    */
    TableCellSliderComponent (juce::TableListBox* owner, IEditableTable* editableTable);

    ~TableCellSliderComponent() override;

    /** Sets the cell the component stands in; called by the table on every refresh. */
    void setRowAndColumn (int newRow, int newColumn) noexcept;

    /** Returns the 0-based row number of the cell. */
    int getRow() const noexcept { return row; }

    /** Returns the column id of the cell. */
    int getColumn() const noexcept { return column; }

    /** Selects the cell's row, then lets the slider handle the press. */
    void mouseDown (const juce::MouseEvent& event) override;

private:
    juce::TableListBox* owner;
    IEditableTable* editableTable;
    int row = 0;
    int column = 0;

    JUCE_DECLARE_NON_COPYABLE (TableCellSliderComponent)
};
