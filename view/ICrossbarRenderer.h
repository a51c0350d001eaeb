#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

/**
    Draws the crossbar (the beam with pins) that crosses the flybar at a pick point with the
    lighting shader at the shader's current model matrix, which its owner sets to the part's place.
    Render thread, inside the view's lock.
*/
class ICrossbarRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~ICrossbarRenderer() override = default;
};
