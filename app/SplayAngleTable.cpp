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
    auto* cell = findAimingCellOfCurrentKind (existing);

    if (cell == nullptr)
    {
        delete existing;
        cell = createAimingCell();
    }

    updateAimingCell (*cell);
    return cell;
}

juce::Component* SplayAngleTable::refreshSplayCell (int rowNumber, juce::Component* existing)
{
    auto* cell = dynamic_cast<TableCellComboBoxComponent*> (existing);

    if (cell == nullptr)
    {
        // Only a combo box is ever handed back for this column; anything else is not ours to keep.
        delete existing;
        cell = createSplayCell (rowNumber);
    }

    updateSplayCell (*cell, rowNumber);
    return cell;
}

TableCellSliderComponent* SplayAngleTable::findAimingCellOfCurrentKind (juce::Component* component) const
{
    if (controller->getType() == LineArrayType::singlePickPoint)
        return dynamic_cast<AimingAngleSinglePPTableCellComponent*> (component);

    return dynamic_cast<AimingAngleFrontBackTableCellComponent*> (component);
}

TableCellSliderComponent* SplayAngleTable::createAimingCell()
{
    if (controller->getType() == LineArrayType::singlePickPoint)
        return new AimingAngleSinglePPTableCellComponent (this, this, controller);

    // Front-back and ground stack share the cell; only the range differs.
    return new AimingAngleFrontBackTableCellComponent (this, this, controller);
}

TableCellComboBoxComponent* SplayAngleTable::createSplayCell (int rowNumber)
{
    auto* cell = new TableCellComboBoxComponent (this, this);
    cell->setEditableText (true);

    const auto angles = controller->getValidSplayAngles (rowNumber + 1);

    for (int i = 0; i < angles.size(); ++i)
        cell->addItem (juce::String (angles[i]), i + 1);

    return cell;
}

void SplayAngleTable::updateAimingCell (TableCellSliderComponent& cell)
{
    cell.showModelValue();
    cell.getCell().setRowAndColumn (0, aimingAngleColumnId);

    // The hole's angle changes with the splay angles even when the hole stays the same.
    cell.updateText();
}

void SplayAngleTable::updateSplayCell (TableCellComboBoxComponent& cell, int rowNumber)
{
    cell.getCell().setRowAndColumn (rowNumber, splayAngleColumnId);
    cell.setText (getText (splayAngleColumnId, rowNumber), juce::dontSendNotification);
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

    showModelValueAfterEdit (columnId, rowNumber, ! accepted);
}

void SplayAngleTable::showModelValueAfterEdit (int columnId, int rowNumber, bool refused)
{
    // An accepted value normally comes back through the owner's refresh, but the model sends
    // nothing when a text reads as the value it already has ("12.5" on a module at 12), so the
    // cell is set back whenever it still shows something else. The framework owns the cell, so it
    // is brought up to date in place, never replaced: one of another kind is left alone.
    auto* shown = getCellComponent (columnId, rowNumber);

    if (columnId == splayAngleColumnId)
    {
        if (auto* cell = dynamic_cast<TableCellComboBoxComponent*> (shown))
            if (refused || cell->getText() != getText (columnId, rowNumber))
                updateSplayCell (*cell, rowNumber);
    }
    else if (auto* cell = findAimingCellOfCurrentKind (shown))
    {
        if (refused || cell->getTextFromValue (cell->getValue()) != getText (columnId, rowNumber))
            updateAimingCell (*cell);
    }
}
