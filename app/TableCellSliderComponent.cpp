#include "app/TableCellSliderComponent.h"

TableCellSliderComponent::TableCellSliderComponent (juce::TableListBox* owner, IEditableTable* editableTable)
    : cell (owner, editableTable)
{
    // The table receives the value as the text the cell shows, not as the number.
    onValueChange = [this] { cell.writeBack (getTextFromValue (getValue())); };

    // Also hears the children that the slider makes later, when its style is set.
    addMouseListener (&childPressListener, true);
}

TableCellSliderComponent::~TableCellSliderComponent()
{
    removeMouseListener (&childPressListener);
}

void TableCellSliderComponent::mouseDown (const juce::MouseEvent& event)
{
    cell.selectRow (event);
    juce::Slider::mouseDown (event);
}
