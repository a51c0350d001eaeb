#pragma once

#include "view/IGroundFrameRenderer.h"
#include "view/PartModelRenderer.h"

/**
    Draws the ground-stack frame in the frame's coordinates; the array renderer turns it to the
    frame angle.

    The model is the repository's groundStackFrameModel; its local transform is
    T(0, 3.206496, 0.03806) · Ry(90) · S, where S scales metres to inches.
*/
class GroundFrameRenderer : public PartModelRenderer<IGroundFrameRenderer>
{
public:
    GroundFrameRenderer();
    ~GroundFrameRenderer() override;

    /** The transform from the model's metres and axes to the placement the owner sets. */
    static glm::mat4 getLocalTransform();

private:
    JUCE_DECLARE_NON_COPYABLE (GroundFrameRenderer)
};
