#pragma once

#include "view/ICrossbarRenderer.h"
#include "view/IFrameAssemblyRenderer.h"
#include "view/PartModelRenderer.h"

#include <utility>

class ILineArrayController;

/**
    Draws the flybar from the repository's arrayFrameModel, with two crossbars on pick-point
    holes chosen from the controller's array type and current hole.

    The flybar is drawn at W · T(0.1075, 0.2, 1.05) · Ry(90) · S, where W is the shader's current
    model matrix (frame coordinates) and S the scale from metres to inches; each crossbar at
    W · T(p, 0, 0) for its hole's distance p.

    It owns its crossbar renderer and passes the repository, the shader and the context
    callbacks on to it. Render thread for the callbacks and drawing, inside the view's lock;
    setModelRepository on the message thread before the context exists.
*/
class FrameAssemblyRenderer : public PartModelRenderer<IFrameAssemblyRenderer>
{
public:
    explicit FrameAssemblyRenderer (std::shared_ptr<ILineArrayController> controller);
    ~FrameAssemblyRenderer() override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository) override;

    void getBackHangingConnection (glm::vec3& connection) const override;

    /** The distances along the flybar of the two crossbars. For the single pick point with the
        current hole to the rear of the middle hole: the front end and the current hole;
        otherwise the current hole and hole 0, the rear end.
    */
    static std::pair<float, float> getCrossbarPositions (const ILineArrayController& controller);

    /** The flybar model's local transform, PartRendering::flybarAxesTransform(), which the crossbar shares. */
    static glm::mat4 getLocalTransform();

private:
    std::shared_ptr<ILineArrayController> controller;
    std::unique_ptr<ICrossbarRenderer> crossbarRenderer;

    JUCE_DECLARE_NON_COPYABLE (FrameAssemblyRenderer)
};
