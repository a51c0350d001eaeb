#pragma once

#include "view/ICrossbarRenderer.h"
#include "view/PartModelRenderer.h"

/**
    Draws a crossbar, the beam with pins that spans the flybar's side plates at a pick-point hole;
    the flybar renderer places it on its hole.

    The model is the repository's beamWithPinsModel; its local transform is the flybar's own,
    T(0.1075, 0.2, 1.05) · Ry(90) · S, where S scales metres to inches.
*/
class CrossbarRenderer : public PartModelRenderer<ICrossbarRenderer>
{
public:
    CrossbarRenderer();
    ~CrossbarRenderer() override;

    /** The transform from the model's metres and axes to the placement the owner sets. */
    static glm::mat4 getLocalTransform();

private:
    JUCE_DECLARE_NON_COPYABLE (CrossbarRenderer)
};
