#pragma once

#include "app/TableCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A drop-down placed in a table cell, whose chosen or typed text is written back to its table.

    The table creates it, tells it which cell it stands in (again whenever the framework hands it
    to another row) and fills its items. When the user has chosen an item or committed a typed
    text, the framework calls onChange asynchronously on the message thread, and the cell passes
    its text to the table's IEditableTable::setText. Pressing the mouse on it selects its row, as a
    press on a painted cell does.

    The table and the row component that owns the cell outlive it.
*/
class TableCellComboBoxComponent : public juce::ComboBox
{
public:
    /** Creates a cell of the given table, seen both as a list and as an editable table. */
    TableCellComboBoxComponent (juce::TableListBox* owner, IEditableTable* editableTable);

    ~TableCellComboBoxComponent() override;

    /** Returns where the component stands; the table sets its row and column. */
    TableCell& getCell() noexcept { return cell; }

    /** Selects the cell's row, then lets the combo box handle the press. */
    void mouseDown (const juce::MouseEvent& event) override;

private:
    TableCell cell;

    JUCE_DECLARE_NON_COPYABLE (TableCellComboBoxComponent)
};
