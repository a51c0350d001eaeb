#pragma once

#include "view/IVectorRenderer.h"
#include "view/opengl/IPath.h"

#include <memory>

/**
    The force arrow of the array view's diagnostic mode.

    In its own coordinates the unit arrow points from the origin along (0, -1): the tail is a bar
    of width 1 from the origin to y = -1 and the head a triangle whose apex is the tip (0, -1).
    Each draw scales the tail to the tail width and to the drawn length less the head, puts the
    head's apex at the drawn length (or shrinks the head to fill a length shorter than the head)
    and turns the whole arrow onto the direction, all on top of the shader's current model
    matrix, which it sets back afterwards.

    A vector of length zero has no direction and draws nothing.
*/
class VectorRenderer : public IVectorRenderer
{
public:
    /** Makes the arrow with two paths from OpenGL::IPath::createInstance(). */
    VectorRenderer();

    /** Makes the arrow on the given tail and head paths, which it owns and fills. */
    VectorRenderer (std::unique_ptr<OpenGL::IPath> tail, std::unique_ptr<OpenGL::IPath> head);

    ~VectorRenderer() override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    /** Nothing to release: the paths release their objects when the context closes. */
    void releaseResourcesAsync() override {}

    void setScalingFactor (float factor) override;
    void setColor (juce::Colour colour) override;
    void setArrowHeadDimensions (float headLength, float headWidth) override;
    void setTailWidth (float width) override;
    void setLength (float length) override;
    void setDirection (glm::vec3 direction) override;
    void setDirectionAndLength (glm::vec3 vector) override;
    void render (glm::vec3 vector) override;

private:
    juce::Point<float> arrowTip { 0.0f, -1.0f };
    glm::vec3 referenceDirection { 0.0f, -1.0f, 0.0f };
    std::unique_ptr<OpenGL::IPath> tailPath;
    std::unique_ptr<OpenGL::IPath> headPath;
    glm::vec3 direction { 0.0f, -1.0f, 0.0f };
    float tailWidth = 1.0f;
    float headLength = 1.0f;
    float headWidth = 2.0f;
    float length = 1.0f;
    float scalingFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (VectorRenderer)
};
