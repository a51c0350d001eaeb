#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

/**
    Draws the quick-release pin of a rigging connection with the lighting shader at the shader's
    current model matrix, which its owner sets to the part's place. Render thread, inside the view's
    lock.
*/
class IQRPinRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~IQRPinRenderer() override = default;
};
