/*
 * Draws the ground-stack frame model, moved and turned by a fixed local transform.
 */
#include "view/GroundFrameRenderer.h"

using namespace PartRendering;

GroundFrameRenderer::GroundFrameRenderer()
    : PartModelRenderer (OpenGL::ModelRepository::groundStackFrameModel, getLocalTransform())
{
}

GroundFrameRenderer::~GroundFrameRenderer() = default;

glm::mat4 GroundFrameRenderer::getLocalTransform()
{
    return scaledToInches (rotatedY (translated (glm::mat4 (1.0f), { 0.0f, 3.206496f, 0.03806f }), 90.0f));
}
