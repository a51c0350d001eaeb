/*
 * Draws the rig each frame by chaining model matrices: renderFrame places the flybar or ground
 * frame on top of the basic shader's starting model matrix and returns that placement, and
 * renderModules walks the modules from it, each matrix built from the one before and, in the
 * diagnostic mode, collecting force arrows. The centre-of-gravity marker and the arrows are then
 * drawn, and the starting matrix is put back. Part models go through the lighting shader; the
 * chain, marker and arrows go through the basic shader. renderOpenGL draws nothing until both
 * shaders are present, and getModuleAtPoint inverts the flybar placement for hit tests.
 */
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
    // Degrees to radians in single precision; both helpers below use it.
    constexpr float radiansPerDegree = 0.017453292f;
    const glm::vec3 zAxis (0.0f, 0.0f, 1.0f);

    // glm::rotate post-multiplies, so the turn happens in m's local frame and any translation
    // applied afterwards is turned with it.
    glm::mat4 rotateZ (const glm::mat4& m, float degrees)
    {
        return glm::rotate (m, degrees * radiansPerDegree, zAxis);
    }

    /** A point of the x-y plane turned counter-clockwise about the origin; z stays. */
    glm::vec3 turnedAboutZ (const glm::vec3& p, float degrees)
    {
        // For example, (10, 0, z) turned 90 degrees gives (0, 10, z), up to float rounding.
        const auto angle = degrees * radiansPerDegree;
        return { p.x * std::cos (angle) - p.y * std::sin (angle), p.x * std::sin (angle) + p.y * std::cos (angle), p.z };
    }
}

// The delegating constructor calls this with its own copy of the controller and hands it to the
// flybar renderer, so that renderer shares the same controller as this one.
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

// No member of parts may be null: the body dereferences chainPath and vectorRenderer, and the
// other methods dereference the rest without checks.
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

// Only the basic-shader overlays receive this shader; the part renderers get the lighting shader
// in newOpenGLContextCreated.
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

// The flag is read during each frame: arrows are recorded in renderModules and drawn in
// renderOpenGL only while it is set.
void LineArrayRenderer::setDiagnosticMode (bool shouldShowForces)
{
    diagnosticMode = shouldShowForces;
}

void LineArrayRenderer::newOpenGLContextCreated()
{
    // Hands the stored basic shader to the overlays again so they hold it before they set
    // themselves up for the new context.
    setBasicShader (basicShader);

    chainPath->newOpenGLContextCreated();
    centerOfGravityRenderer->newOpenGLContextCreated();
    vectorRenderer->newOpenGLContextCreated();

    // The part renderers get the lighting shader here, because setBasicShader reaches only the
    // overlays.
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
    // Each overlay's shader is cleared only after that overlay has closed, so it still holds its
    // shader during its own closing.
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
    // While either shader is missing, the frame draws nothing and leaves the model matrix
    // untouched.
    if (shader == nullptr || basicShader == nullptr)
        return;

    const auto type = controller->getType();

    glm::mat4 base;
    // The view's matrix is the base of every placement. It is read once and restored at the end
    // because the overlays overwrite it.
    basicShader->getModelMatrix4 (glm::value_ptr (base), sizeof (base));

    // The frame comes first because the module placements derive from its matrix; the marker and
    // arrows come later so they are drawn over the modules.
    const auto frame = renderFrame (type, base);
    const auto forceArrows = renderModules (type, frame);
    renderCenterOfGravity (frame);

    if (diagnosticMode)
        renderForceArrows (forceArrows);

    basicShader->setModelMatrix4 (glm::value_ptr (base));
}

glm::mat4 LineArrayRenderer::renderFrame (LineArrayType type, const glm::mat4& base)
{
    glm::mat4 frame;

    if (type == LineArrayType::groundStack)
    {
        // The ground frame turns about the origin; it hangs from no chain.
        frame = rotateZ (base, controller->getFrameAngle());
        // The lighting program must be current before its model matrix is set.
        shader->useProgram();
        shader->setModelMatrix4 (glm::value_ptr (frame));
        groundFrameRenderer->renderOpenGL();
        return frame;
    }

    // The first chain draws at the base matrix, so its foot sits at the origin, the pick point.
    chainPath->renderOpenGL();

    // The flybar's turn is module 1's aim less its angle when its top is level; an aim of -5 and a
    // level angle of 3 give -8 degrees.
    const auto frameAngle = controller->getAimingAngle (1) - controller->getSpeakerAngleWhenTopIsParallelToFloor (1);

    if (type == LineArrayType::frontBack)
    {
        // The second chain stands on the rear end of the flybar, turned with it.
        glm::vec3 rearEnd (0.0f);
        frameAssemblyRenderer->getBackHangingConnection (rearEnd);

        // The rotation is applied only to the offset, not to the matrix, so the second chain stays
        // vertical like the first.
        const auto secondChain = glm::translate (base, turnedAboutZ (rearEnd, frameAngle));
        basicShader->setModelMatrix4 (glm::value_ptr (secondChain));
        chainPath->renderOpenGL();
    }

    // The flybar turns about the current hole, which stays at the origin under the chain.
    const auto holeDistance = controller->getFlybarPickPointDistance (-1);
    // Read right to left on a point: shift by -holeDistance, then turn, then base. With
    // holeDistance 12, the flybar point at x = 12 lands on the origin whatever the angle.
    frame = glm::translate (rotateZ (base, frameAngle), glm::vec3 (-holeDistance, 0.0f, 0.0f));
    shader->useProgram();
    shader->setModelMatrix4 (glm::value_ptr (frame));
    frameAssemblyRenderer->renderOpenGL();
    return frame;
}

LineArrayRenderer::ForceArrows LineArrayRenderer::renderModules (LineArrayType type, const glm::mat4& frame)
{
    const auto groundStack = (type == LineArrayType::groundStack);

    // Module 1's connection point on the frame's connection point; the modules follow, each
    // chained to the one before it.
    shader->useProgram();

    glm::vec3 frameConnection (0.0f), firstConnection (0.0f);
    controller->getFrontSpeakerAssemblyConnection (frameConnection);
    controller->getFrontSpeakerConnection (1, firstConnection);

    auto module = glm::translate (frame, frameConnection);

    // Only a ground stack turns module 1 by minus its level angle about the frame connection
    // point; a flown module 1 takes the flybar's turn unchanged.
    if (groundStack)
        module = rotateZ (module, -controller->getSpeakerAngleWhenTopIsParallelToFloor (1));

    // This shift comes last so that module 1's own connection point maps onto the frame connection
    // point.
    module = glm::translate (module, -firstConnection);

    ForceArrows forceArrows;

    for (int k = 1; k <= controller->getNumberOfModules(); ++k)
    {
        if (k >= 2)
        {
            const auto splay = (float) controller->getSplayAngle (k);

            // A stacked module turns by +splay and then moves to the previous module's connection.
            // A flown module has already moved there at the end of the last pass and turns by
            // -splay.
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

        // Culled modules still advance the chain and still record arrows, so later placements and
        // the diagnostic arrows do not depend on visibility.
        if (mayShow (k, module))
            speakerRenderer->render (controller.get(), k, drawRearLink, groundStack);

        if (diagnosticMode)
            recordForceArrows (k, module, forceArrows);

        // Ground stacks make this move at the start of the next pass instead, after the splay
        // turn.
        if (! groundStack)
        {
            glm::vec3 nextConnection (0.0f);
            controller->getSpeakerConnection (k, nextConnection);
            module = glm::translate (module, nextConnection);
        }
    }

    return forceArrows;
}

void LineArrayRenderer::recordForceArrows (int module, const glm::mat4& placement, ForceArrows& forceArrows) const
{
    // Each arrow stands on its link's connection point, in the world's orientation.
    const auto tilt = controller->getAimingAngle (module) - controller->getSpeakerAngleWhenTopIsParallelToFloor (module);

    glm::vec3 frontConnection (0.0f), frontForce (0.0f), rearForce (0.0f), toRear (0.0f);
    controller->getFrontSpeakerConnection (module, frontConnection);
    controller->getForceVectors (module, frontForce, rearForce);
    controller->getOffsetFromFrontConnectionToRearConnection (module, toRear, false);

    // Both force vectors are drawn negated. Entries are pushed in module order, so index k-1 of
    // each list belongs to module k.
    forceArrows.front.push_back ({ -frontForce, rotateZ (glm::translate (placement, frontConnection), -tilt) });
    forceArrows.rear.push_back ({ -rearForce, rotateZ (glm::translate (placement, frontConnection + toRear), -tilt) });
}

void LineArrayRenderer::renderCenterOfGravity (const glm::mat4& frame)
{
    // The centre of gravity is in frame coordinates, so the marker turns with the frame.
    glm::vec3 centerOfGravity (0.0f);
    controller->getCenterOfGravity (centerOfGravity);

    // The basic program is made current again because the module pass left the lighting program in
    // use.
    basicShader->useProgram();
    const auto marker = glm::translate (frame, centerOfGravity);
    basicShader->setModelMatrix4 (glm::value_ptr (marker));
    centerOfGravityRenderer->renderOpenGL();
}

void LineArrayRenderer::renderForceArrows (const ForceArrows& forceArrows)
{
    // All front arrows are drawn before the rear ones, with the colour switched once per list.
    for (const auto* arrows : { &forceArrows.front, &forceArrows.rear })
    {
        vectorRenderer->setColor (arrows == &forceArrows.front ? frontForceColour : rearForceColour);

        for (const auto& arrow : *arrows)
        {
            // This leaves the model matrix at the last arrow's placement; renderOpenGL restores it
            // afterwards.
            basicShader->setModelMatrix4 (glm::value_ptr (arrow.placement));
            vectorRenderer->render (arrow.vector);
        }
    }
}

void LineArrayRenderer::setVisibleArea (const juce::Rectangle<float>& area)
{
    visibleArea = area;
}

bool LineArrayRenderer::mayShow (int module, const glm::mat4& placement) const
{
    // A default rectangle is empty, so culling stays off until a non-empty area is set.
    if (visibleArea.isEmpty())
        return true;

    juce::Rectangle<float> bounds;
    controller->getBoundingRect (module, bounds);
    bounds = bounds.expanded (cullingMargin);

    // The extremes start at the opposite limits, so the first placed corner sets all four and the
    // result is the axis-aligned box of the placed corners.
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

    // The minimum y is passed as the top so that width and height stay non-negative when y grows
    // upward.
    const auto placed = juce::Rectangle<float>::leftTopRightBottom (left, bottom, right, top);
    return placed.intersects (visibleArea);
}

int LineArrayRenderer::getModuleAtPoint (const juce::Point<float>& point) const
{
    // The inverse of the flybar's placement: undo the frame's turn, then the shift to the hole.
    const auto turned = turnedAboutZ ({ point.x, point.y, 0.0f }, -controller->getFrameAngle());
    const auto holeDistance = controller->getFlybarPickPointDistance (-1);

    // With holeDistance 12 and no turn, the view's origin (the pick point) becomes (12, 0) in the
    // frame, the current hole.
    return controller->getModuleAtPoint ({ holeDistance + turned.x, turned.y });
}
