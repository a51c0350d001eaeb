#pragma once

#include "model/ILineArrayController.h"
#include "view/ICenterOfGravityRenderer.h"
#include "view/IFrameAssemblyRenderer.h"
#include "view/IGroundFrameRenderer.h"
#include "view/ILineArrayRenderer.h"
#include "view/ISpeakerRenderer.h"
#include "view/IVectorRenderer.h"
#include "view/opengl/IPath.h"

#include <memory>
#include <vector>

/**
    Draws the whole rig of one array view in every frame, reading all geometry afresh from the
    controller: the hoist chain bar above the pick point (a second one at the rear end of the
    flybar for the front-back type), the flybar or the ground frame turned to the frame angle,
    every module chained to the one before it by its splay angle, the centre-of-gravity marker
    and, in the diagnostic mode, one arrow per front and rear link force (green and orange).

    It tells each part renderer where to draw by setting the shader's model matrix before calling
    it, on top of the basic shader's model matrix at the start of the frame, which it sets back
    at the end. Nothing is cached between frames; modules outside the view's visible area are
    not drawn.
*/
class LineArrayRenderer : public ILineArrayRenderer
{
public:
    /** The renderers that draw the parts of the rig. */
    struct Parts
    {
        std::unique_ptr<OpenGL::IPath> chainPath;
        std::unique_ptr<ICenterOfGravityRenderer> centerOfGravityRenderer;
        std::unique_ptr<ISpeakerRenderer> speakerRenderer;
        std::unique_ptr<IFrameAssemblyRenderer> frameAssemblyRenderer;
        std::unique_ptr<IGroundFrameRenderer> groundFrameRenderer;
        std::unique_ptr<IVectorRenderer> vectorRenderer;
    };

    /** Makes the renderer with the system's part renderers over the controller. Message thread. */
    explicit LineArrayRenderer (std::shared_ptr<ILineArrayController> controller);

    /** Makes the renderer with the given part renderers, which it owns and sets up. */
    LineArrayRenderer (std::shared_ptr<ILineArrayController> controller, Parts parts);

    ~LineArrayRenderer() override;

    /** Hands the shaders to the overlays and the part renderers, which then set themselves up
        for the new context. Render thread.
    */
    void newOpenGLContextCreated() override;

    /** Draws one frame of the scene. The view has set the basic shader's model matrix and
        projection, switched depth testing off and alpha blending on. Render thread.
    */
    void renderOpenGL() override;

    /** Passes the closing on and takes the shaders back from everything it owns. Render thread. */
    void openGLContextClosing() override;

    /** Stores the repository and hands it to the ground-frame, flybar and module renderers. */
    void setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository) override;

    /** Nothing to release: the owned renderers release their objects when the context closes. */
    void releaseResourcesAsync() override {}

    void setBasicShader (std::shared_ptr<OpenGL::IBasicShader> shader) override;
    void setDiagnosticMode (bool shouldShowForces) override;

    /** Turns the view point into the frame's frame of reference (undoing the frame's turn and
        the flybar's shift to the current hole) and asks the controller's hit test.
    */
    int getModuleAtPoint (const juce::Point<float>& point) const override;

    /** Leaves out, from the next frame on, the modules whose bounding rectangle (widened by
        cullingMargin for the rear link and the pins that reach towards the next module) lies
        wholly outside the given world rectangle; an empty rectangle draws every module.
    */
    void setVisibleArea (const juce::Rectangle<float>& area) override;

    /** How far a module's drawing may reach beyond its bounding rectangle, in inches: its rear
        link reaches into the next module.
    */
    static constexpr float cullingMargin = 20.0f;

    /** The per-pound length of a force arrow, in inches. */
    static constexpr float forceScale = 0.02f;

    /** The width of a force arrow, in inches. */
    static constexpr float forceArrowWidth = 0.5f;

private:
    std::shared_ptr<ILineArrayController> controller;
    std::shared_ptr<OpenGL::IBasicShader> basicShader;
    std::unique_ptr<OpenGL::IPath> chainPath;
    std::unique_ptr<ICenterOfGravityRenderer> centerOfGravityRenderer;
    std::unique_ptr<ISpeakerRenderer> speakerRenderer;
    std::unique_ptr<IFrameAssemblyRenderer> frameAssemblyRenderer;
    std::unique_ptr<IGroundFrameRenderer> groundFrameRenderer;
    bool diagnosticMode = false;
    std::unique_ptr<IVectorRenderer> vectorRenderer;
    juce::Colour frontForceColour { juce::Colours::green };
    juce::Colour rearForceColour { juce::Colours::orange };
    juce::Rectangle<float> visibleArea;

    /** One force arrow of the diagnostic mode: the vector to draw and where its foot stands. */
    struct ForceArrow
    {
        glm::vec3 vector;
        glm::mat4 placement;
    };

    /** The force arrows of one frame, the front ones and the rear ones in module order. */
    struct ForceArrows
    {
        std::vector<ForceArrow> front;
        std::vector<ForceArrow> rear;
    };

    /** Draws the flybar with its chain (two for the front-back type) or the ground frame, turned
        to the frame angle, and returns the frame's placement.
    */
    glm::mat4 renderFrame (LineArrayType type, const glm::mat4& base);

    /** Draws module 1 on the frame's connection point and every further module chained to the
        one before it; in the diagnostic mode returns the force arrows of every module.
    */
    ForceArrows renderModules (LineArrayType type, const glm::mat4& frame);

    /** Records the front and rear force arrows of module k, placed by the given matrix. */
    void recordForceArrows (int module, const glm::mat4& placement, ForceArrows& forceArrows) const;

    /** Draws the centre-of-gravity marker, which turns with the frame. */
    void renderCenterOfGravity (const glm::mat4& frame);

    /** Draws the force arrows over everything else, the front ones green, the rear ones orange. */
    void renderForceArrows (const ForceArrows& forceArrows);

    /** Whether module k, placed by the given matrix, may show in the visible area. */
    bool mayShow (int module, const glm::mat4& placement) const;

    static Parts makeParts (std::shared_ptr<ILineArrayController> controller);

    JUCE_DECLARE_NON_COPYABLE (LineArrayRenderer)
};
