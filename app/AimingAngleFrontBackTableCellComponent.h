#pragma once

#include "app/TableCellSliderComponent.h"
#include "model/ISplayAngleTableController.h"

#include <memory>

/**
    The aiming-angle cell of a front-back or ground-stack array: a stepper over module 1's aiming
    angle in tenths of a degree.

    Its range is the reachable range of the current type narrowed inward to whole tenths, widened
    again to hold an angle of the model's that lies outside; its value is the aiming angle in
    degrees, read by the framework slider's own text conversion, so that a typed angle is snapped
    to a step and clamped to the range before it reaches the table. Runs on the message thread.
*/
class AimingAngleFrontBackTableCellComponent : public TableCellSliderComponent
{
public:
    /** Creates the cell over the given table, with the current type's range and module 1's
        current aiming angle.
    */
    AimingAngleFrontBackTableCellComponent (juce::TableListBox* owner,
                                            IEditableTable* editableTable,
                                            std::shared_ptr<ISplayAngleTableController> controller);

    ~AimingAngleFrontBackTableCellComponent() override;

    /** Takes the range of the current type again and shows module 1's current aiming angle,
        without notification. An angle of the model's outside the narrowed range widens the range
        just enough to hold it, so that the cell shows the angle the results use.
    */
    void showModelValue() override;

    /** Shows the angle as AimingAngleCellStyle::formatAngle does ("0.0", never "-0.0"). */
    juce::String getTextFromValue (double value) override;

private:
    std::shared_ptr<ISplayAngleTableController> controller;
    float minimumAimingAngle = 0.0f;
    float maximumAimingAngle = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (AimingAngleFrontBackTableCellComponent)
};
