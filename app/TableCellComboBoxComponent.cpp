#include "app/TableCellComboBoxComponent.h"

TableCellComboBoxComponent::TableCellComboBoxComponent (juce::TableListBox* ownerToUse, IEditableTable* editableTableToUse)
    : owner (ownerToUse)
    , editableTable (editableTableToUse)
{
    onChange = [this] { editableTable->setText (column, row, getText()); };
}

TableCellComboBoxComponent::~TableCellComboBoxComponent() = default;

void TableCellComboBoxComponent::setRowAndColumn (int newRow, int newColumn) noexcept
{
    row = newRow;
    column = newColumn;
}

void TableCellComboBoxComponent::mouseDown (const juce::MouseEvent& event)
{
    owner->selectRowsBasedOnModifierKeys (row, event.mods, false);
    juce::ComboBox::mouseDown (event);
}
