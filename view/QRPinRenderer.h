#pragma once

#include "view/IQRPinRenderer.h"
#include "view/PartModelRenderer.h"

/**
    Draws a quick-release pin; the module renderer places it on a rigging connection, 10.99 inches
    towards the viewer from the module's reference plane.

    The model is the repository's quickReleasePinModel; its local transform is T(0, 0, 0.9) · S,
    where S scales metres to inches.
*/
class QRPinRenderer : public PartModelRenderer<IQRPinRenderer>
{
public:
    QRPinRenderer();
    ~QRPinRenderer() override;

    /** The transform from the model's metres and axes to the placement the owner sets. */
    static glm::mat4 getLocalTransform();

private:
    JUCE_DECLARE_NON_COPYABLE (QRPinRenderer)
};
