#pragma once

#include "app/TableCellSliderComponent.h"
#include "model/ISplayAngleTableController.h"

#include <memory>

/**
    The aiming-angle cell of a front-back or ground-stack array: a stepper over module 1's aiming
    angle in tenths of a degree.

    Its range is the reachable range of the current type narrowed inward to whole tenths; its value
    is the aiming angle in degrees, shown and read by the framework slider's own text conversions,
    so that a typed angle is snapped to a tenth and clamped to the range before it reaches the
    table. Runs on the message thread.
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
        without notification. The model keeps an angle that lies outside the range; the cell shows
        it clamped.
    */
    void showModelValue();

    /** Shows the angle to a tenth of a degree; an angle that rounds to zero reads "0.0", never
        "-0.0" (the range's steps, counted from a minimum such as -5.8, land a hair off zero).
    */
    juce::String getTextFromValue (double value) override;

private:
    std::shared_ptr<ISplayAngleTableController> controller;
    float minimumAimingAngle = 0.0f;
    float maximumAimingAngle = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (AimingAngleFrontBackTableCellComponent)
};
