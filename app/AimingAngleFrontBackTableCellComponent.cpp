#include "app/AimingAngleFrontBackTableCellComponent.h"

#include "app/AimingAngleCellStyle.h"

#include <cmath>

namespace
{
    // A single-precision tenth, so that the legal values are exactly the minimum plus whole steps
    // as the model's floats give them.
    constexpr float aimingAngleStep = 0.1f;
}

AimingAngleFrontBackTableCellComponent::AimingAngleFrontBackTableCellComponent (juce::TableListBox* ownerToUse,
                                                                                IEditableTable* editableTableToUse,
                                                                                std::shared_ptr<ISplayAngleTableController> controllerToUse)
    : TableCellSliderComponent (ownerToUse, editableTableToUse)
    , controller (std::move (controllerToUse))
{
    AimingAngleCellStyle::apply (*this);
    showModelValue();
}

AimingAngleFrontBackTableCellComponent::~AimingAngleFrontBackTableCellComponent() = default;

void AimingAngleFrontBackTableCellComponent::showModelValue()
{
    const auto angle = controller->getAimingAngle (1);

    // Narrowed inward to whole tenths, so that every value the buttons reach is reachable; but
    // an angle of the model's that lies outside (the first or last hole's own angle, kept from a
    // single pick point, or one from a file) widens it just enough: clamped, the cell would show
    // an angle the results do not use, and a step towards it would do nothing.
    minimumAimingAngle = juce::jmin (std::ceil (controller->getMinimumAimingAngle() * 10.0f) / 10.0f, angle);
    maximumAimingAngle = juce::jmax (std::floor (controller->getMaximumAimingAngle() * 10.0f) / 10.0f, angle);

    setRange ((double) minimumAimingAngle, (double) maximumAimingAngle, (double) aimingAngleStep);
    setValue ((double) angle, juce::dontSendNotification);
}

juce::String AimingAngleFrontBackTableCellComponent::getTextFromValue (double value)
{
    return AimingAngleCellStyle::formatAngle (value);
}
