/*
 * Gives the rear link model a fixed local transform: a 10-degree turn about z, a shift, a
 * -90-degree turn about y, then inch scaling.
 */
#include "view/RearLinkRenderer.h"

using namespace PartRendering;

RearLinkRenderer::RearLinkRenderer()
    : PartModelRenderer (OpenGL::ModelRepository::rearLinkModel, getLocalTransform())
{
}

RearLinkRenderer::~RearLinkRenderer() = default;

glm::mat4 RearLinkRenderer::getLocalTransform()
{
    const auto turned = rotatedZ (glm::mat4 (1.0f), 10.0f);
    return scaledToInches (rotatedY (translated (turned, { 0.5f, -36.425f, -0.14f }), -90.0f));
}
