#include "app/TableCellSliderComponent.h"

TableCellSliderComponent::TableCellSliderComponent (juce::TableListBox* ownerToUse, IEditableTable* editableTableToUse)
    : owner (ownerToUse)
    , editableTable (editableTableToUse)
{
    // The table receives the value as the text the cell shows, not as the number.
    onValueChange = [this] { editableTable->setText (column, row, getTextFromValue (getValue())); };
}

TableCellSliderComponent::~TableCellSliderComponent() = default;

void TableCellSliderComponent::setRowAndColumn (int newRow, int newColumn) noexcept
{
    row = newRow;
    column = newColumn;
}

void TableCellSliderComponent::mouseDown (const juce::MouseEvent& event)
{
    owner->selectRowsBasedOnModifierKeys (row, event.mods, false);
    juce::Slider::mouseDown (event);
}
