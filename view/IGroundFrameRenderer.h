#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

/**
    Draws the ground-stack frame with the lighting shader at the shader's current model matrix,
    which its owner sets to the part's place. Render thread, inside the view's lock.
*/
class IGroundFrameRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~IGroundFrameRenderer() override = default;
};
