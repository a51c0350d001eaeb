#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

class ILineArrayController;

/**
    Draws a loudspeaker module with its quick-release pins and, optionally, its rear link, at
    the lighting shader's current model matrix, which the owner sets to the module's place (its
    front-top connection at the origin, its top level). Render thread, inside the view's lock.
*/
class ISpeakerRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~ISpeakerRenderer() override = default;

    /** Draws module k (1-based) with its front and rear pins, and with drawRearLink also its
        rear link and splay-angle pin; groundStack takes the rear link from the module above.
        The geometry is read from the controller, which may be null (a module at its defaults).
        The shader's model matrix and the GL state are left as they were.
    */
    virtual void render (const ILineArrayController* controller, int module, bool drawRearLink,
                         bool groundStack) = 0;
};
