/*
 * Connects the combo box to its table cell, writing each committed text back and selecting the row
 * before the box handles a press.
 */
#include "app/TableCellComboBoxComponent.h"

TableCellComboBoxComponent::TableCellComboBoxComponent (juce::TableListBox* owner, IEditableTable* editableTable)
    : cell (owner, editableTable)
{
    onChange = [this] { cell.writeBack (getText()); };
}

TableCellComboBoxComponent::~TableCellComboBoxComponent() = default;

void TableCellComboBoxComponent::mouseDown (const juce::MouseEvent& event)
{
    cell.selectRow (event);
    juce::ComboBox::mouseDown (event);
}
