/*
 * Draws an arrow from a rectangular tail path and a triangular head path, scaled, turned and
 * placed on top of the shader's model matrix. The setters only store the length, direction, widths
 * and colour, or rebuild the head triangle. renderOpenGL reads all of these at draw time, so the
 * setters may be called in any order. Both paths receive the shader in newOpenGLContextCreated and
 * lose it after closing. render() is setDirectionAndLength followed by renderOpenGL.
 */
#include "view/VectorRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

// Delegates to the two-path constructor with paths it creates itself.
VectorRenderer::VectorRenderer()
    : VectorRenderer (std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()),
                      std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()))
{
}

VectorRenderer::VectorRenderer (std::unique_ptr<OpenGL::IPath> tail, std::unique_ptr<OpenGL::IPath> head)
    : tailPath (std::move (tail))
    , headPath (std::move (head))
{
    // The unit tail. Width and length are applied later as a scale, so the tail never needs
    // rebuilding.
    tailPath->addRectangle (-0.5f, 0.0f, 0.5f, -1.0f);
    // Fills the head path, which is empty until now, with the sizes the fields start with.
    setArrowHeadDimensions (1.0f, 2.0f);
}

VectorRenderer::~VectorRenderer()
{
    headPath.reset();
    tailPath.reset();
}

void VectorRenderer::newOpenGLContextCreated()
{
    // The paths get the shader before their context callbacks, and lose it only after closing.
    tailPath->setShader (shader);
    headPath->setShader (shader);
    tailPath->newOpenGLContextCreated();
    headPath->newOpenGLContextCreated();
}

void VectorRenderer::openGLContextClosing()
{
    tailPath->openGLContextClosing();
    headPath->openGLContextClosing();
    tailPath->setShader (nullptr);
    headPath->setShader (nullptr);
}

void VectorRenderer::renderOpenGL()
{
    const auto drawnLength = length * scalingFactor;

    // A zero, NaN or infinite drawn length draws nothing and leaves the model matrix untouched.
    if (shader == nullptr || ! (drawnLength > 0.0f) || ! std::isfinite (drawnLength))
        return;

    glm::mat4 world;
    shader->getModelMatrix4 (glm::value_ptr (world), sizeof (world));

    // Rounding can carry the cosine just past 1 for a direction almost along the reference.
    auto angle = std::acos (juce::jlimit (-1.0f, 1.0f, glm::dot (referenceDirection, direction)));

    // acos gives only 0 to pi, so the x comparison chooses the sign. For direction (1, 0, 0) the
    // dot is 0 and the angle pi/2 stays positive; turning (0, -1) by +90 degrees about z gives (1,
    // 0). For (-1, 0, 0) the angle becomes -pi/2.
    if (direction.x < referenceDirection.x)
        angle = -angle;

    const auto turned = glm::rotate (world, angle, glm::vec3 (0.0f, 0.0f, 1.0f));
    // Length 5 with factor 2 and head 1 gives a drawn length of 10 and a tail of 9.
    const auto tailLength = juce::jmax (drawnLength - headLength, 0.0f);

    const auto tail = glm::scale (turned, glm::vec3 (tailWidth, tailLength, 1.0f));
    shader->setModelMatrix4 (glm::value_ptr (tail));
    tailPath->renderOpenGL();

    const glm::vec3 tipToOrigin (-arrowTip.x, -arrowTip.y, 0.0f);
    glm::mat4 head;

    if (headLength > drawnLength)
    {
        // The head alone is longer than the arrow: shrink it to fill the whole length.
        const auto shrink = drawnLength / headLength;
        // With drawn 0.5 and head 1, shrink is 0.5 and the offset is zero. The scaled apex then
        // sits at y = -0.5, and the tail has length 0.
        head = glm::translate (glm::scale (turned, glm::vec3 (shrink, shrink, 1.0f)),
                               tipToOrigin - glm::vec3 (0.0f, headLength, 0.0f));
    }
    else
    {
        // Moves the apex from (0, -1) to (0, -drawnLength). With drawn 10 and head 1, the base
        // lands at y = -9, where the tail ends.
        head = glm::translate (turned, tipToOrigin - glm::vec3 (0.0f, drawnLength, 0.0f));
    }

    shader->setModelMatrix4 (glm::value_ptr (head));
    headPath->renderOpenGL();

    // Puts back the caller's matrix.
    shader->setModelMatrix4 (glm::value_ptr (world));
}

void VectorRenderer::setScalingFactor (float factor)
{
    // A negative factor counts by its magnitude, so the arrow never flips.
    scalingFactor = std::abs (factor);
}

void VectorRenderer::setColor (juce::Colour colour)
{
    tailPath->setColour (colour);
    headPath->setColour (colour);
}

void VectorRenderer::setArrowHeadDimensions (float newHeadLength, float newHeadWidth)
{
    // Rebuilds the triangle with its apex at the tip and its base headLength further along +y,
    // headWidth across. headLength is read again at draw time.
    headPath->clear();
    headLength = newHeadLength;
    headWidth = newHeadWidth;

    const auto tip = arrowTip;
    headPath->addTriangle (tip,
                           { tip.x - newHeadWidth / 2.0f, tip.y + newHeadLength },
                           { tip.x + newHeadWidth / 2.0f, tip.y + newHeadLength });
}

void VectorRenderer::setTailWidth (float width)
{
    tailWidth = width;
}

void VectorRenderer::setLength (float newLength)
{
    // Stored as a magnitude; direction alone sets which way the arrow points.
    length = std::abs (newLength);
}

void VectorRenderer::setDirection (glm::vec3 newDirection)
{
    const auto magnitude = std::sqrt (newDirection.x * newDirection.x + newDirection.y * newDirection.y + newDirection.z * newDirection.z);

    // A zero vector has no direction to take; its length of zero draws nothing anyway.
    if (! (magnitude > 0.0f) || ! std::isfinite (magnitude))
        return;

    direction = newDirection * (1.0f / magnitude);
}

void VectorRenderer::setDirectionAndLength (glm::vec3 vector)
{
    // Length is set first. A zero vector then gets length 0 and keeps its old direction, so
    // renderOpenGL returns early.
    setLength (std::sqrt (vector.x * vector.x + vector.y * vector.y + vector.z * vector.z));
    setDirection (vector);
}

void VectorRenderer::render (glm::vec3 vector)
{
    setDirectionAndLength (vector);
    renderOpenGL();
}
