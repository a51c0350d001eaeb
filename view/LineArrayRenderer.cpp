#include "view/LineArrayRenderer.h"

#include "view/CenterOfGravityRenderer.h"
#include "view/FrameAssemblyRenderer.h"
#include "view/GroundFrameRenderer.h"
#include "view/SpeakerRenderer.h"
#include "view/VectorRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    constexpr float radiansPerDegree = 0.017453292f;
    const glm::vec3 zAxis (0.0f, 0.0f, 1.0f);

    glm::mat4 rotateZ (const glm::mat4& m, float degrees)
    {
        return glm::rotate (m, degrees * radiansPerDegree, zAxis);
    }

    /** One force arrow of the diagnostic mode: the vector to draw and where its foot stands. */
    struct ForceArrow
    {
        glm::vec3 vector;
        glm::mat4 placement;
    };
}

LineArrayRenderer::Parts LineArrayRenderer::makeParts (std::shared_ptr<ILineArrayController> controller)
{
    Parts parts;
    parts.chainPath.reset (OpenGL::IPath::createInstance());
    parts.centerOfGravityRenderer = std::make_unique<CenterOfGravityRenderer>();
    parts.speakerRenderer = std::make_unique<SpeakerRenderer>();
    parts.frameAssemblyRenderer = std::make_unique<FrameAssemblyRenderer> (std::move (controller));
    parts.groundFrameRenderer = std::make_unique<GroundFrameRenderer>();
    parts.vectorRenderer = std::make_unique<VectorRenderer>();
    return parts;
}

LineArrayRenderer::LineArrayRenderer (std::shared_ptr<ILineArrayController> lineArrayController)
    : LineArrayRenderer (lineArrayController, makeParts (lineArrayController))
{
}

LineArrayRenderer::LineArrayRenderer (std::shared_ptr<ILineArrayController> lineArrayController, Parts parts)
    : controller (std::move (lineArrayController))
    , chainPath (std::move (parts.chainPath))
    , centerOfGravityRenderer (std::move (parts.centerOfGravityRenderer))
    , speakerRenderer (std::move (parts.speakerRenderer))
    , frameAssemblyRenderer (std::move (parts.frameAssemblyRenderer))
    , groundFrameRenderer (std::move (parts.groundFrameRenderer))
    , vectorRenderer (std::move (parts.vectorRenderer))
{
    // A bar 0.4 inch wide from the pick point up to 100 inches.
    chainPath->clear();
    chainPath->addRectangle (-0.2f, 100.0f, 0.2f, 0.0f);
    chainPath->setColour (juce::Colours::crimson);

    // Every force arrow is a plain bar: no visible head.
    vectorRenderer->setScalingFactor (forceScale);
    vectorRenderer->setTailWidth (forceArrowWidth);
    vectorRenderer->setArrowHeadDimensions (0.0f, 0.0f);
}

LineArrayRenderer::~LineArrayRenderer() = default;

void LineArrayRenderer::setBasicShader (std::shared_ptr<OpenGL::IBasicShader> newShader)
{
    basicShader = std::move (newShader);
    chainPath->setShader (basicShader);
    centerOfGravityRenderer->setShader (basicShader);
    vectorRenderer->setShader (basicShader);
}

void LineArrayRenderer::setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository)
{
    modelRepository = repository;
    groundFrameRenderer->setModelRepository (repository);
    frameAssemblyRenderer->setModelRepository (repository);
    speakerRenderer->setModelRepository (repository);
}

void LineArrayRenderer::setDiagnosticMode (bool shouldShowForces)
{
    diagnosticMode = shouldShowForces;
}

void LineArrayRenderer::newOpenGLContextCreated()
{
    setBasicShader (basicShader);

    chainPath->newOpenGLContextCreated();
    centerOfGravityRenderer->newOpenGLContextCreated();
    vectorRenderer->newOpenGLContextCreated();

    for (auto* partRenderer : { static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (frameAssemblyRenderer.get()),
                                static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (groundFrameRenderer.get()),
                                static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (speakerRenderer.get()) })
    {
        partRenderer->setShader (shader);
        partRenderer->newOpenGLContextCreated();
    }
}

void LineArrayRenderer::openGLContextClosing()
{
    basicShader.reset();

    for (auto* overlay : { static_cast<OpenGL::IRenderer<OpenGL::IBasicShader>*> (chainPath.get()),
                           static_cast<OpenGL::IRenderer<OpenGL::IBasicShader>*> (centerOfGravityRenderer.get()),
                           static_cast<OpenGL::IRenderer<OpenGL::IBasicShader>*> (vectorRenderer.get()) })
    {
        overlay->openGLContextClosing();
        overlay->setShader (nullptr);
    }

    for (auto* partRenderer : { static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (speakerRenderer.get()),
                                static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (frameAssemblyRenderer.get()),
                                static_cast<OpenGL::IRenderer<OpenGL::ILightingShader>*> (groundFrameRenderer.get()) })
    {
        partRenderer->openGLContextClosing();
        partRenderer->setShader (nullptr);
    }
}

void LineArrayRenderer::renderOpenGL()
{
    if (shader == nullptr || basicShader == nullptr)
        return;

    const auto type = controller->getType();
    const auto groundStack = (type == LineArrayType::groundStack);

    glm::mat4 base;
    basicShader->getModelMatrix4 (glm::value_ptr (base), sizeof (base));

    // The flybar or the ground frame, turned about the pick point at the origin.
    glm::mat4 frame;
    const auto levelAngle = controller->getSpeakerAngleWhenTopIsParallelToFloor (1);

    if (groundStack)
    {
        frame = rotateZ (base, controller->getFrameAngle());
        shader->useProgram();
        shader->setModelMatrix4 (glm::value_ptr (frame));
        groundFrameRenderer->renderOpenGL();
    }
    else
    {
        chainPath->renderOpenGL();

        const auto frameAngle = controller->getAimingAngle (1) - levelAngle;

        if (type == LineArrayType::frontBack)
        {
            // The second chain stands on the rear end of the flybar, turned with it.
            glm::vec3 rearEnd (0.0f);
            frameAssemblyRenderer->getBackHangingConnection (rearEnd);

            const auto angle = frameAngle * radiansPerDegree;
            const glm::vec3 turned (rearEnd.x * std::cos (angle) - rearEnd.y * std::sin (angle),
                                    rearEnd.x * std::sin (angle) + rearEnd.y * std::cos (angle),
                                    rearEnd.z);
            const auto secondChain = glm::translate (base, turned);
            basicShader->setModelMatrix4 (glm::value_ptr (secondChain));
            chainPath->renderOpenGL();
        }

        // The flybar turns about the current hole, which stays at the origin under the chain.
        const auto holeDistance = controller->getFlybarPickPointDistance (-1);
        frame = glm::translate (rotateZ (base, frameAngle), glm::vec3 (-holeDistance, 0.0f, 0.0f));
        shader->useProgram();
        shader->setModelMatrix4 (glm::value_ptr (frame));
        frameAssemblyRenderer->renderOpenGL();
    }

    // Module 1's connection point on the frame's connection point; the modules follow, each
    // chained to the one before it.
    shader->useProgram();

    glm::vec3 frameConnection (0.0f), firstConnection (0.0f);
    controller->getFrontSpeakerAssemblyConnection (frameConnection);
    controller->getFrontSpeakerConnection (1, firstConnection);

    auto module = glm::translate (frame, frameConnection);

    if (groundStack)
        module = rotateZ (module, -levelAngle);

    module = glm::translate (module, -firstConnection);

    std::vector<ForceArrow> frontArrows, rearArrows;

    for (int k = 1; k <= controller->getNumberOfModules(); ++k)
    {
        if (k >= 2)
        {
            const auto splay = (float) controller->getSplayAngle (k);

            if (groundStack)
            {
                glm::vec3 previousConnection (0.0f);
                controller->getSpeakerConnection (k - 1, previousConnection);
                module = glm::translate (rotateZ (module, splay), previousConnection);
            }
            else
            {
                module = rotateZ (module, -splay);
            }
        }

        shader->setModelMatrix4 (glm::value_ptr (module));

        // The top module of a ground stack has nothing above it to link to.
        const auto drawRearLink = ! (groundStack && k == controller->getNumberOfModules());

        if (mayShow (k, module))
            speakerRenderer->render (controller.get(), k, drawRearLink, groundStack);

        if (diagnosticMode)
        {
            // Each arrow stands on its link's connection point, in the world's orientation.
            const auto tilt = controller->getAimingAngle (k) - controller->getSpeakerAngleWhenTopIsParallelToFloor (k);

            glm::vec3 frontConnection (0.0f), frontForce (0.0f), rearForce (0.0f), toRear (0.0f);
            controller->getFrontSpeakerConnection (k, frontConnection);
            controller->getForceVectors (k, frontForce, rearForce);
            controller->getOffsetFromFrontConnectionToRearConnection (k, toRear, false);

            frontArrows.push_back ({ -frontForce, rotateZ (glm::translate (module, frontConnection), -tilt) });
            rearArrows.push_back ({ -rearForce, rotateZ (glm::translate (module, frontConnection + toRear), -tilt) });
        }

        if (! groundStack)
        {
            glm::vec3 nextConnection (0.0f);
            controller->getSpeakerConnection (k, nextConnection);
            module = glm::translate (module, nextConnection);
        }
    }

    // The centre of gravity is in frame coordinates, so the marker turns with the frame.
    glm::vec3 centerOfGravity (0.0f);
    controller->getCenterOfGravity (centerOfGravity);

    basicShader->useProgram();
    const auto marker = glm::translate (frame, centerOfGravity);
    basicShader->setModelMatrix4 (glm::value_ptr (marker));
    centerOfGravityRenderer->renderOpenGL();

    if (diagnosticMode)
    {
        for (const auto* arrows : { &frontArrows, &rearArrows })
        {
            vectorRenderer->setColor (arrows == &frontArrows ? frontForceColour : rearForceColour);

            for (const auto& arrow : *arrows)
            {
                basicShader->setModelMatrix4 (glm::value_ptr (arrow.placement));
                vectorRenderer->render (arrow.vector);
            }
        }
    }

    basicShader->setModelMatrix4 (glm::value_ptr (base));
}

void LineArrayRenderer::setVisibleArea (const juce::Rectangle<float>& area)
{
    visibleArea = area;
}

bool LineArrayRenderer::mayShow (int module, const glm::mat4& placement) const
{
    if (visibleArea.isEmpty())
        return true;

    juce::Rectangle<float> bounds;
    controller->getBoundingRect (module, bounds);
    bounds = bounds.expanded (cullingMargin);

    auto left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    auto bottom = left, top = right;

    for (const auto& corner : { bounds.getTopLeft(), bounds.getTopRight(), bounds.getBottomLeft(), bounds.getBottomRight() })
    {
        const auto p = placement * glm::vec4 (corner.x, corner.y, 0.0f, 1.0f);
        left = std::min (left, p.x);
        right = std::max (right, p.x);
        bottom = std::min (bottom, p.y);
        top = std::max (top, p.y);
    }

    const auto placed = juce::Rectangle<float>::leftTopRightBottom (left, bottom, right, top);
    return placed.intersects (visibleArea);
}

int LineArrayRenderer::getModuleAtPoint (const juce::Point<float>& point) const
{
    // The inverse of the flybar's placement: undo the frame's turn, then the shift to the hole.
    const auto angle = -controller->getFrameAngle() * radiansPerDegree;
    const auto holeDistance = controller->getFlybarPickPointDistance (-1);

    const juce::Point<float> inFrame (holeDistance + point.x * std::cos (angle) - point.y * std::sin (angle),
                                      point.x * std::sin (angle) + point.y * std::cos (angle));
    return controller->getModuleAtPoint (inFrame);
}
