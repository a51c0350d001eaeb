/*
 * Draws one loudspeaker module with its rear link and quick-release pins, from the geometry a
 * line-array controller reports or from fixed defaults when there is no controller. readGeometry
 * gathers the angles and offsets. getPlacements turns them into matrices relative to the module's
 * place. render multiplies each matrix by the shader's current model matrix before drawing the
 * module model or calling a sub-renderer. The two sub-renderers share this renderer's shader and
 * repository, so the context callbacks and setModelRepository pass both on to them.
 */
#include "view/SpeakerRenderer.h"

#include "model/ILineArrayController.h"
#include "view/QRPinRenderer.h"
#include "view/RearLinkRenderer.h"

using namespace PartRendering;

namespace
{
    // A module without controller: module 1 at its level angle, the rear link at splay 0.
    constexpr float defaultLevelAngle = -10.0f;
    const glm::vec3 defaultRearOffset (-9.0f, 0.0f, 0.0f);
    const glm::vec3 defaultFrontConnection (0.0f);
    constexpr int defaultSplayAngle = 0;
    // With the default splay of 0, getPlacements turns the default rear link by 0 - 20 = -20
    // degrees.
    constexpr int defaultLargestSplayAngle = 20;
    const glm::vec3 defaultSplayAnglePin (-8.0f, -2.0f, 0.0f);

    // Holds everything getPlacements needs for one module. Every field starts at its default, so a
    // null controller, or skipped rear-link reads, leave the defaults in place.
    struct ModuleGeometry
    {
        float levelAngle = defaultLevelAngle;
        glm::vec3 rearOffset = defaultRearOffset;            // front to rear connection
        glm::vec3 frontConnection = defaultFrontConnection;
        int splayAngle = defaultSplayAngle;
        int largestSplayAngle = defaultLargestSplayAngle;
        glm::vec3 rearOffsetAtLargestSplay = defaultRearOffset;
        glm::vec3 splayAnglePin = defaultSplayAnglePin;
    };

    // Always reads the level angle of module 1 and the given module's front connection and
    // front-to-rear offset. The splay fields are read only when a rear link is drawn; otherwise
    // they keep defaults that getPlacements never uses.
    ModuleGeometry readGeometry (const ILineArrayController* controller, int module, bool drawRearLink, bool groundStack)
    {
        ModuleGeometry g;

        if (controller == nullptr)
            return g;

        g.levelAngle = controller->getSpeakerAngleWhenTopIsParallelToFloor (1);
        // Reset to zero before the controller fills them, so nothing of the null-controller
        // defaults carries over.
        g.rearOffset = glm::vec3 (0.0f);
        g.frontConnection = glm::vec3 (0.0f);
        controller->getOffsetFromFrontConnectionToRearConnection (module, g.rearOffset, false);
        controller->getFrontSpeakerConnection (module, g.frontConnection);

        if (drawRearLink)
        {
            // In a ground stack the rear link drawn with module k joins it to the module above,
            // whose splay angle sets it.
            const auto linked = groundStack ? module + 1 : module;
            // For module 3 of a ground stack, this reads module 4's splay angle, and below, module
            // 4's splay-angle pin offset.
            g.splayAngle = controller->getSplayAngle (linked);

            const auto validAngles = controller->getValidSplayAngles (module);
            // The last valid angle is taken as the largest. An empty list gives 0, so the link is
            // then turned by the full splay angle.
            g.largestSplayAngle = validAngles.isEmpty() ? 0 : validAngles.getLast();

            g.rearOffsetAtLargestSplay = glm::vec3 (0.0f);
            g.splayAnglePin = glm::vec3 (0.0f);
            // The call with true fills the offset at which the rear link is placed before it is
            // turned.
            controller->getOffsetFromFrontConnectionToRearConnection (module, g.rearOffsetAtLargestSplay, true);
            controller->getOffsetFromFrontTopConnectionToSplayAnglePin (linked, g.splayAnglePin);
        }

        return g;
    }
}

// The module starts with the transform for the default level angle. Both sub-renderers are made
// here and live as long as this renderer.
SpeakerRenderer::SpeakerRenderer()
    : PartModelRenderer (OpenGL::ModelRepository::speakerModel, getLocalTransform (defaultLevelAngle)),
      rearLinkRenderer (std::make_unique<RearLinkRenderer>()),
      qrPinRenderer (std::make_unique<QRPinRenderer>())
{
}

SpeakerRenderer::~SpeakerRenderer() = default;

// Builds Rz(levelAngle) · T(0.5, -6.638, 0) · Ry(90) and then applies the inch scale. Without a
// controller, levelAngle is -10.
glm::mat4 SpeakerRenderer::getLocalTransform (float levelAngle)
{
    const auto levelled = rotatedZ (glm::mat4 (1.0f), levelAngle);
    return scaledToInches (rotatedY (translated (levelled, { 0.5f, -6.638f, 0.0f }), 90.0f));
}

// Static and free of GL calls, so placements can be computed without a context. Every matrix
// except the module's starts from the rigging plane T(0, 0, 10.99).
SpeakerRenderer::Placements SpeakerRenderer::getPlacements (const ILineArrayController* controller, int module,
                                                            bool drawRearLink, bool groundStack)
{
    const auto g = readGeometry (controller, module, drawRearLink, groundStack);
    const auto rigging = translated (glm::mat4 (1.0f), { 0.0f, 0.0f, riggingPlaneOffset });

    Placements p;
    p.module = getLocalTransform (g.levelAngle);

    if (drawRearLink)
    {
        // The angle is taken in whole degrees before it is converted: at the largest splay angle
        // the link is not turned.
        p.hasRearLink = true;
        // With a splay of 5 and a largest of 20, the link is turned by -15 degrees about z and
        // then moved by the offset read at the largest splay.
        p.rearLink = translated (rotatedZ (rigging, (float) (g.splayAngle - g.largestSplayAngle)), g.rearOffsetAtLargestSplay);
        p.pins.push_back (translated (rigging, g.splayAnglePin));
    }

    // The front pin sits at the front connection and the rear pin one rear offset further on. Both
    // are drawn whether or not a rear link is drawn.
    p.pins.push_back (translated (rigging, g.frontConnection));
    p.pins.push_back (translated (rigging, g.frontConnection + g.rearOffset));
    return p;
}

void SpeakerRenderer::newOpenGLContextCreated()
{
    // The base sets up the shader first. Each sub-renderer receives it before its own context
    // callback, so it can use it there.
    PartModelRenderer::newOpenGLContextCreated();

    for (auto* renderer : getSubRenderers())
    {
        renderer->setShader (shader);
        renderer->newOpenGLContextCreated();
    }
}

std::array<OpenGL::IRenderer<OpenGL::ILightingShader>*, 2> SpeakerRenderer::getSubRenderers() const
{
    return { rearLinkRenderer.get(), qrPinRenderer.get() };
}

void SpeakerRenderer::renderOpenGL()
{
    // Draws module 1 with no controller, with the rear link and not ground-stacked, which gives
    // readGeometry's defaults.
    render (nullptr, 1, true, false);
}

void SpeakerRenderer::openGLContextClosing()
{
    PartModelRenderer::openGLContextClosing();

    // Sub-renderers close before their shader is cleared, the reverse of the order in
    // newOpenGLContextCreated.
    for (auto* renderer : getSubRenderers())
    {
        renderer->openGLContextClosing();
        renderer->setShader ({});
    }
}

void SpeakerRenderer::setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository)
{
    // All three renderers get the same repository, from which their constructors name their
    // models.
    PartModelRenderer::setModelRepository (repository);
    rearLinkRenderer->setModelRepository (repository);
    qrPinRenderer->setModelRepository (repository);
}

void SpeakerRenderer::render (const ILineArrayController* controller, int module, bool drawRearLink, bool groundStack)
{
    // Nothing can be drawn without a shader.
    if (shader == nullptr)
        return;

    const ScopedSolidDrawing solid;
    const auto placements = getPlacements (controller, module, drawRearLink, groundStack);
    // The caller's model matrix is the module's place. Each part is drawn at place times its
    // placement.
    const auto place = getModelMatrix (*shader);

    setModelMatrix (*shader, place * placements.module);

    // A missing model skips only the module body; the link and pins are still drawn.
    if (model != nullptr)
        model->Draw (*shader);

    if (placements.hasRearLink)
    {
        setModelMatrix (*shader, place * placements.rearLink);
        rearLinkRenderer->renderOpenGL();
    }

    for (const auto& pin : placements.pins)
    {
        setModelMatrix (*shader, place * pin);
        qrPinRenderer->renderOpenGL();
    }

    // Restores the caller's matrix, so the next draw starts from the same place.
    setModelMatrix (*shader, place);
}
