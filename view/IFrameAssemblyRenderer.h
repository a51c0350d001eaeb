#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

#include <glm/vec3.hpp>

/**
    Draws the flybar with its two crossbars at the lighting shader's current model matrix, which
    the owner sets to the frame's place (frame coordinates: the holes on the x axis). Render
    thread, inside the view's lock.
*/
class IFrameAssemblyRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~IFrameAssemblyRenderer() override = default;

    /** Fills in the position of hole 0, the rear end of the flybar, in frame coordinates: where
        the second chain of the front-back type hangs.
    */
    virtual void getBackHangingConnection (glm::vec3& connection) const = 0;
};
