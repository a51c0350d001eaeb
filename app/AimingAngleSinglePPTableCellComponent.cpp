/*
 * A slider cell whose value is a hole index, converted through the controller both ways. Shown
 * text is the hole's initial aiming angle. Typed text is mapped to the flybar pick point for that
 * angle. A refresh maps the model's current angle back to a hole.
 */
#include "app/AimingAngleSinglePPTableCellComponent.h"

#include "app/AimingAngleCellStyle.h"

AimingAngleSinglePPTableCellComponent::AimingAngleSinglePPTableCellComponent (juce::TableListBox* ownerToUse,
                                                                              IEditableTable* editableTableToUse,
                                                                              std::shared_ptr<ISplayAngleTableController> controllerToUse)
    : TableCellSliderComponent (ownerToUse, editableTableToUse)
    , controller (std::move (controllerToUse))
{
    AimingAngleCellStyle::apply (*this);
    // The range is set only here, so the hole count is read once, at construction. With 5 pick
    // points the value runs from 0 to 4 in steps of 1.
    setRange (0.0, (double) (controller->getTotalNumberOfPickPoints() - 1), 1.0);
    showModelValue();
}

AimingAngleSinglePPTableCellComponent::~AimingAngleSinglePPTableCellComponent() = default;

double AimingAngleSinglePPTableCellComponent::getValueFromText (const juce::String& text)
{
    // The text is parsed as an angle and turned into a hole, not read as an index.
    return (double) controller->getFlybarPickPoint ((float) text.getDoubleValue());
}

juce::String AimingAngleSinglePPTableCellComponent::getTextFromValue (double value)
{
    return AimingAngleCellStyle::formatAngle ((double) controller->getInitialAimingAngle ((int) value));
}

void AimingAngleSinglePPTableCellComponent::showModelValue()
{
    setValue ((double) controller->getFlybarPickPoint (controller->getAimingAngle (1)), juce::dontSendNotification);
}
