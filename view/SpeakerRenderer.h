#pragma once

#include "view/IQRPinRenderer.h"
#include "view/IRearLinkRenderer.h"
#include "view/ISpeakerRenderer.h"
#include "view/PartModelRenderer.h"

#include <array>
#include <vector>

/**
    Draws a loudspeaker module from the repository's speakerModel, with the module's rear link
    and quick-release pins placed from the controller's geometry.

    The module is drawn at W · Rz(l1) · T(0.5, -6.638, 0) · Ry(90) · S, where W is the shader's
    current model matrix, l1 the level angle of module 1 and S the scale from metres to inches.
    The rear link and the pins stand 10.99 inches towards the viewer from the module's reference
    plane; the rear link is turned by the module's splay angle less the largest one.

    It owns its rear-link and pin renderers and passes the repository, the shader and the
    context callbacks on to them. Render thread for the callbacks and drawing, inside the view's
    lock; setModelRepository on the message thread before the context exists.
*/
class SpeakerRenderer : public PartModelRenderer<ISpeakerRenderer>
{
public:
    SpeakerRenderer();
    ~SpeakerRenderer() override;

    void newOpenGLContextCreated() override;

    /** Draws module 1 with the defaults of a module without controller, rear link included. */
    void renderOpenGL() override;

    void openGLContextClosing() override;
    void setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository) override;

    void render (const ILineArrayController* controller, int module, bool drawRearLink, bool groundStack) override;

    /** Where render() puts the parts of module k, relative to the module's place. */
    struct Placements
    {
        glm::mat4 module { 1.0f };          ///< the module model, local transform included
        bool hasRearLink = false;
        glm::mat4 rearLink { 1.0f };        ///< the rear link renderer's placement
        std::vector<glm::mat4> pins;        ///< the pin renderer's placements: with the rear link
                                            ///< the splay-angle pin first, then the front and rear pins
    };

    /** The placements of module k's parts, from the controller (null for the defaults). */
    static Placements getPlacements (const ILineArrayController* controller, int module, bool drawRearLink, bool groundStack);

    /** The module model's local transform for the given level angle of module 1, in degrees. */
    static glm::mat4 getLocalTransform (float levelAngle);

    /** How far the rear link and the pins stand towards the viewer from the module's reference
        plane, in inches.
    */
    static constexpr float riggingPlaneOffset = 10.99f;

private:
    /** The rear-link renderer, then the pin renderer. */
    std::array<OpenGL::IRenderer<OpenGL::ILightingShader>*, 2> getSubRenderers() const;

    std::unique_ptr<IRearLinkRenderer> rearLinkRenderer;
    std::unique_ptr<IQRPinRenderer> qrPinRenderer;

    JUCE_DECLARE_NON_COPYABLE (SpeakerRenderer)
};
