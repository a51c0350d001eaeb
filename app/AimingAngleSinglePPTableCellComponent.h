#pragma once

#include "app/TableCellSliderComponent.h"
#include "model/ISplayAngleTableController.h"

#include <memory>

/**
    The aiming-angle cell of a single-pick-point array: a stepper through the flybar holes.

    Its value is a hole index (0 to the number of holes - 1), but its text box shows the aiming
    angle of module 1 when the array hangs freely from that hole, with one decimal. A typed angle
    selects the hole nearest the position that would give it. Runs on the message thread.
*/
class AimingAngleSinglePPTableCellComponent : public TableCellSliderComponent
{
public:
    /** Creates the cell over the given table, showing the hole nearest module 1's current aiming
        angle.
    */
    AimingAngleSinglePPTableCellComponent (juce::TableListBox* owner,
                                           IEditableTable* editableTable,
                                           std::shared_ptr<ISplayAngleTableController> controller);

    ~AimingAngleSinglePPTableCellComponent() override;

    /** Reads the hole from a typed aiming angle. */
    double getValueFromText (const juce::String& text) override;

    /** Returns the free-hanging aiming angle of the hole given as value, as
        AimingAngleCellStyle::formatAngle shows it.
    */
    juce::String getTextFromValue (double value) override;

    /** Moves to the hole nearest module 1's current aiming angle, without notification. */
    void showModelValue() override;

private:
    std::shared_ptr<ISplayAngleTableController> controller;

    JUCE_DECLARE_NON_COPYABLE (AimingAngleSinglePPTableCellComponent)
};
