#pragma once

#include "view/IRearLinkRenderer.h"
#include "view/PartModelRenderer.h"

/**
    Draws a module's rear link; the module renderer places it on the rear connection and turns it
    with the splay angle.

    The model is the repository's rearLinkModel; its local transform is
    Rz(10) · T(0.5, -36.425, -0.14) · Ry(-90) · S, where S scales metres to inches.
*/
class RearLinkRenderer : public PartModelRenderer<IRearLinkRenderer>
{
public:
    RearLinkRenderer();
    ~RearLinkRenderer() override;

    /** The transform from the model's metres and axes to the placement the owner sets. */
    static glm::mat4 getLocalTransform();

private:
    JUCE_DECLARE_NON_COPYABLE (RearLinkRenderer)
};
