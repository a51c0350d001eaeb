#include "app/SplayAngleTable.h"

#include "app/AimingAngleCellStyle.h"
#include "app/AimingAngleFrontBackTableCellComponent.h"
#include "app/AimingAngleSinglePPTableCellComponent.h"
#include "app/LeadingInteger.h"
#include "app/TableCellComboBoxComponent.h"

namespace
{
    constexpr int columnFlags = juce::TableHeaderComponent::notSortable;
}

SplayAngleTable::SplayAngleTable (std::shared_ptr<ISplayAngleTableController> controllerToUse)
    : juce::TableListBox ({}, nullptr)
    , controller (std::move (controllerToUse))
{
    auto& header = getHeader();
    header.addColumn ("Module Number", moduleNumberColumnId, 30, 30, -1, columnFlags);
    header.addColumn ("Splay Angle", splayAngleColumnId, 30, 30, -1, columnFlags);
    header.addColumn ("Aiming Angle", aimingAngleColumnId, 30, 30, -1, columnFlags);

    // The rows always stand in module order; the arrow only says so.
    header.setSortColumnId (moduleNumberColumnId, true);
    header.setStretchToFitActive (true);

    setModel (this);
}

SplayAngleTable::~SplayAngleTable() = default;

int SplayAngleTable::getNumRows()
{
    return numRows;
}

void SplayAngleTable::paintRowBackground (juce::Graphics& g, int, int, int, bool)
{
    g.fillAll (getLookAndFeel().findColour (juce::ListBox::backgroundColourId));
}

void SplayAngleTable::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    juce::String text;

    if (columnId == moduleNumberColumnId)
        text = juce::String (rowNumber + 1);
    else if (columnId == splayAngleColumnId && rowNumber == 0)
        text = "N/A";
    else if (columnId == aimingAngleColumnId)
        text = getText (aimingAngleColumnId, rowNumber);

    g.setColour (getLookAndFeel().findColour (juce::ListBox::textColourId));
    g.setFont (font);
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centred, true);
}

void SplayAngleTable::listWasScrolled()
{
    // Without this the columns keep the width they had without the scrollbar, and a horizontal
    // scrollbar covers the last visible row. A scroll leaves the width as it was.
    const auto width = getVisibleContentWidth();

    if (width == columnsFittedWidth)
        return;

    columnsFittedWidth = width;
    auto& header = getHeader();
    header.resizeAllColumnsToFit (width);
    setMinimumContentWidth (header.getTotalWidth());
}

juce::Component* SplayAngleTable::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                           juce::Component* existingComponentToUpdate)
{
    if (columnId == aimingAngleColumnId && rowNumber == 0)
        return refreshAimingCell (existingComponentToUpdate);

    if (columnId == splayAngleColumnId && rowNumber > 0)
        return refreshSplayCell (rowNumber, existingComponentToUpdate);

    delete existingComponentToUpdate;
    return nullptr;
}

juce::Component* SplayAngleTable::refreshAimingCell (juce::Component* existing)
{
    TableCellSliderComponent* cell = nullptr;

    if (controller->getType() == LineArrayType::singlePickPoint)
    {
        if (auto* singlePickPointCell = dynamic_cast<AimingAngleSinglePPTableCellComponent*> (existing))
        {
            singlePickPointCell->showModelValue();
            cell = singlePickPointCell;
        }
        else
        {
            cell = new AimingAngleSinglePPTableCellComponent (this, this, controller);
        }
    }
    else
    {
        // Front-back and ground stack share the cell; only the range differs.
        if (auto* frontBackCell = dynamic_cast<AimingAngleFrontBackTableCellComponent*> (existing))
        {
            frontBackCell->showModelValue();
            cell = frontBackCell;
        }
        else
        {
            cell = new AimingAngleFrontBackTableCellComponent (this, this, controller);
        }
    }

    if (existing != cell)
        delete existing;

    cell->getCell().setRowAndColumn (0, aimingAngleColumnId);

    // The hole's angle changes with the splay angles even when the hole stays the same.
    cell->updateText();
    return cell;
}

juce::Component* SplayAngleTable::refreshSplayCell (int rowNumber, juce::Component* existing)
{
    auto* cell = dynamic_cast<TableCellComboBoxComponent*> (existing);

    if (cell == nullptr)
    {
        // Only a combo box is ever handed back for this column; anything else is not ours to keep.
        delete existing;

        cell = new TableCellComboBoxComponent (this, this);
        cell->setEditableText (true);

        const auto angles = controller->getValidSplayAngles (rowNumber + 1);

        for (int i = 0; i < angles.size(); ++i)
            cell->addItem (juce::String (angles[i]), i + 1);
    }

    cell->getCell().setRowAndColumn (rowNumber, splayAngleColumnId);
    cell->setText (getText (splayAngleColumnId, rowNumber), juce::dontSendNotification);
    return cell;
}

juce::String SplayAngleTable::getText (int columnId, int rowNumber) const
{
    if (columnId == splayAngleColumnId)
        return juce::String (controller->getSplayAngle (rowNumber + 1));

    if (columnId == aimingAngleColumnId)
        return AimingAngleCellStyle::formatAngle ((double) controller->getAimingAngle (rowNumber + 1));

    return {};
}

void SplayAngleTable::setText (int columnId, int rowNumber, const juce::String& text)
{
    bool accepted = false;

    if (columnId == splayAngleColumnId)
        accepted = controller->setSplayAngle (rowNumber + 1, LeadingInteger::read (text));
    else if (columnId == aimingAngleColumnId && rowNumber == 0)
        accepted = controller->setAimingAngle ((float) text.getDoubleValue());
    else
        return;

    // An accepted value normally comes back through the owner's refresh, but the model sends
    // nothing when a text reads as the value it already has ("12.5" on a module at 12), so the
    // cell is set back whenever it still shows something else.
    if (auto* cell = findShownEditableCell (columnId, rowNumber))
        if (! accepted || getShownText (*cell) != getText (columnId, rowNumber))
            refreshComponentForCell (rowNumber, columnId, isRowSelected (rowNumber), cell);
}

juce::Component* SplayAngleTable::findShownEditableCell (int columnId, int rowNumber) const
{
    auto* cell = getCellComponent (columnId, rowNumber);

    // Only a cell that the refresh reuses may be refreshed here: the framework still owns it.
    if (columnId == splayAngleColumnId)
        return dynamic_cast<TableCellComboBoxComponent*> (cell);

    if (controller->getType() == LineArrayType::singlePickPoint)
        return dynamic_cast<AimingAngleSinglePPTableCellComponent*> (cell);

    return dynamic_cast<AimingAngleFrontBackTableCellComponent*> (cell);
}

juce::String SplayAngleTable::getShownText (juce::Component& cell) const
{
    if (auto* comboBox = dynamic_cast<juce::ComboBox*> (&cell))
        return comboBox->getText();

    auto& slider = static_cast<juce::Slider&> (cell);
    return slider.getTextFromValue (slider.getValue());
}
