#pragma once

#include "app/TableCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A slider placed in a table cell, whose value is written back to its table as text.

    It is the common base of the aiming-angle cells and is not created by itself. When the user has
    changed the value (with the buttons or by typing into the text box), the framework calls
    onValueChange synchronously on the message thread, and the cell passes the text form of the new
    value (getTextFromValue) to the table's IEditableTable::setText. Pressing the mouse on it, or
    on its text box or buttons, selects its row, as a press on a painted cell does.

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

    /** Returns where the component stands; the table sets its row and column. */
    TableCell& getCell() noexcept { return cell; }

    /** Shows the model's current value, without notification. The table calls it on every
        refresh of the cell, and after an edit that left the cell showing another value.
    */
    virtual void showModelValue() = 0;

    /** Selects the cell's row, then lets the slider handle the press. */
    void mouseDown (const juce::MouseEvent& event) override;

private:
    /** Selects the cell's row for a press on one of the slider's children (its text box and
        buttons), which cover the slider: the slider itself never receives those presses.
    */
    class ChildPressListener : public juce::MouseListener
    {
    public:
        explicit ChildPressListener (TableCellSliderComponent& ownerToUse) noexcept : owner (ownerToUse) {}

        void mouseDown (const juce::MouseEvent& event) override
        {
            if (event.eventComponent != &owner)
                owner.cell.selectRow (event);
        }

    private:
        TableCellSliderComponent& owner;
    };

    TableCell cell;
    ChildPressListener childPressListener { *this };

    JUCE_DECLARE_NON_COPYABLE (TableCellSliderComponent)
};
