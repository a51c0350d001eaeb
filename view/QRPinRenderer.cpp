/*
 * Gives the quick-release pin model a fixed local transform: a 0.9 shift along z, then the scale
 * to inches.
 */
#include "view/QRPinRenderer.h"

using namespace PartRendering;

QRPinRenderer::QRPinRenderer()
    : PartModelRenderer (OpenGL::ModelRepository::quickReleasePinModel, getLocalTransform())
{
}

QRPinRenderer::~QRPinRenderer() = default;

glm::mat4 QRPinRenderer::getLocalTransform()
{
    return scaledToInches (translated (glm::mat4 (1.0f), { 0.0f, 0.0f, 0.9f }));
}
