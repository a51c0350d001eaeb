#include "view/CrossbarRenderer.h"

CrossbarRenderer::CrossbarRenderer()
    : PartModelRenderer (OpenGL::ModelRepository::beamWithPinsModel, getLocalTransform())
{
}

CrossbarRenderer::~CrossbarRenderer() = default;

glm::mat4 CrossbarRenderer::getLocalTransform()
{
    // The crossbar is modelled in the flybar's own axes.
    return PartRendering::flybarAxesTransform();
}
