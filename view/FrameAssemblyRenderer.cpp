/*
 * Draws the flybar model and two crossbars on it, reading the pick-point holes from the line-array
 * controller on every frame. The shader, the model repository and the context callbacks are passed
 * on to the owned crossbar renderer. Each crossbar is placed by translating the owner's model
 * matrix along x, and that matrix is restored after drawing.
 */
#include "view/FrameAssemblyRenderer.h"

#include "model/ILineArrayController.h"
#include "view/CrossbarRenderer.h"

using namespace PartRendering;

FrameAssemblyRenderer::FrameAssemblyRenderer (std::shared_ptr<ILineArrayController> lineArrayController)
    : PartModelRenderer (OpenGL::ModelRepository::arrayFrameModel, getLocalTransform()),
      controller (std::move (lineArrayController)),
      crossbarRenderer (std::make_unique<CrossbarRenderer>())
{
}

FrameAssemblyRenderer::~FrameAssemblyRenderer() = default;

glm::mat4 FrameAssemblyRenderer::getLocalTransform()
{
    return flybarAxesTransform();
}

std::pair<float, float> FrameAssemblyRenderer::getCrossbarPositions (const ILineArrayController& lineArray)
{
    // Index -1 asks for the current hole's distance; index 0 gives the rear end.
    const auto current = lineArray.getFlybarPickPointDistance (-1);
    const auto rearEnd = lineArray.getFlybarPickPointDistance (0);

    if (lineArray.getType() == LineArrayType::singlePickPoint)
    {
        // Integer division picks the middle hole, for example hole 2 of 5 pick points. With that
        // hole at 20 and the current hole at 10, the result is {0, 10}.
        const auto middle = lineArray.getFlybarPickPointDistance (lineArray.getTotalNumberOfPickPoints() / 2);

        // Hanging from a hole to the rear of the middle one, the flybar is carried at its front
        // end and at that hole.
        if (middle > current)
            return { 0.0f, current };
    }

    return { current, rearEnd };
}

void FrameAssemblyRenderer::newOpenGLContextCreated()
{
    PartModelRenderer::newOpenGLContextCreated();

    crossbarRenderer->setShader (shader);
    crossbarRenderer->newOpenGLContextCreated();
}

void FrameAssemblyRenderer::renderOpenGL()
{
    if (shader == nullptr)
        return;

    const ScopedSolidDrawing solid;
    // The owner's placement is saved here, because setModelMatrix below overwrites it for each
    // crossbar.
    const auto place = getModelMatrix (*shader);

    drawModel (*shader, model.get(), getLocalTransform());

    // Without a controller only the flybar itself is drawn.
    if (controller != nullptr)
    {
        const auto [first, second] = getCrossbarPositions (*controller);

        for (auto position : { first, second })
        {
            // The crossbar's local transform matches the flybar's, so a shift along x alone puts
            // it on its hole.
            setModelMatrix (*shader, translated (place, { position, 0.0f, 0.0f }));
            crossbarRenderer->renderOpenGL();
        }
    }

    // Restores the owner's matrix, so whatever is drawn next is not offset by the last crossbar.
    setModelMatrix (*shader, place);
}

void FrameAssemblyRenderer::openGLContextClosing()
{
    PartModelRenderer::openGLContextClosing();
    crossbarRenderer->openGLContextClosing();
    crossbarRenderer->setShader ({});
}

void FrameAssemblyRenderer::setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository)
{
    PartModelRenderer::setModelRepository (repository);
    crossbarRenderer->setModelRepository (repository);
}

void FrameAssemblyRenderer::getBackHangingConnection (glm::vec3& connection) const
{
    // Without a controller the connection is left as the caller passed it.
    if (controller != nullptr)
        connection = glm::vec3 (controller->getFlybarPickPointDistance (0), 0.0f, 0.0f);
}
