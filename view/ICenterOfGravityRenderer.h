#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/IRenderer.h"

/**
    The centre-of-gravity marker of the array view: a flat disc with two quarters of another
    colour, centred on the origin of the basic shader's current model matrix, which the owner sets
    to the marker's place before each draw.

    Context callbacks and drawing run on the render thread inside the array view's lock.
*/
class ICenterOfGravityRenderer : public OpenGL::IRenderer<OpenGL::IBasicShader>
{
public:
    ~ICenterOfGravityRenderer() override = default;
};
