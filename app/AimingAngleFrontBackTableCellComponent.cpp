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
    // Narrowed inward to whole tenths, so that every value the buttons reach is reachable.
    minimumAimingAngle = std::ceil (controller->getMinimumAimingAngle() * 10.0f) / 10.0f;
    maximumAimingAngle = std::floor (controller->getMaximumAimingAngle() * 10.0f) / 10.0f;

    setRange ((double) minimumAimingAngle, (double) maximumAimingAngle, (double) aimingAngleStep);
    setValue ((double) controller->getAimingAngle (1), juce::dontSendNotification);
}

juce::String AimingAngleFrontBackTableCellComponent::getTextFromValue (double value)
{
    const auto tenths = std::round (value * 10.0);
    return juce::String (tenths == 0.0 ? 0.0 : tenths / 10.0, 1);
}
