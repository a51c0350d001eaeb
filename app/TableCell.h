#pragma once

#include "app/IEditableTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Where a cell component stands and whom it reports to: the table that holds it (as a list and
    as an editable table) and the row and column of its cell.

    The cell components hold one each. The table sets the row and column after creating the
    component and on every refresh, since the framework may hand a component to another row.
    Message thread only; the table outlives its cells.
*/
class TableCell
{
public:
    /** Creates the location of a cell of the given table; row and column start at 0. */
    TableCell (juce::TableListBox* ownerToUse, IEditableTable* editableTableToUse) noexcept
        : owner (ownerToUse)
        , editableTable (editableTableToUse)
    {
    }

    /** Sets the cell the component stands in. */
    void setRowAndColumn (int newRow, int newColumn) noexcept
    {
        row = newRow;
        column = newColumn;
    }

    /** Returns the 0-based row number of the cell. */
    int getRow() const noexcept { return row; }

    /** Returns the column id of the cell. */
    int getColumn() const noexcept { return column; }

    /** Selects the cell's row for a mouse press, as a press on a painted cell would. */
    void selectRow (const juce::MouseEvent& event) const
    {
        owner->selectRowsBasedOnModifierKeys (row, event.mods, false);
    }

    /** Passes an edited text to the table. */
    void writeBack (const juce::String& text) const
    {
        editableTable->setText (column, row, text);
    }

private:
    juce::TableListBox* owner;
    IEditableTable* editableTable;
    int row = 0;
    int column = 0;
};
