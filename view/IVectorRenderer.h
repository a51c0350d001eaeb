#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/IRenderer.h"

#include <glm/glm.hpp>

/**
    A flat arrow drawn with the basic shader: a tail bar and a triangular head, scaled and turned
    in every draw to a given vector. The arrow's foot is the origin of the basic shader's current
    model matrix, which the owner sets to the arrow's place; the drawn length is the vector's
    length times the scaling factor.

    The setters are called at construction (message thread) or, like render(), on the render
    thread inside the array view's lock.
*/
class IVectorRenderer : public OpenGL::IRenderer<OpenGL::IBasicShader>
{
public:
    ~IVectorRenderer() override = default;

    /** Sets the drawn length per unit of vector length; a negative factor counts as positive. */
    virtual void setScalingFactor (float factor) = 0;

    /** Sets the colour of the tail and the head. */
    virtual void setColor (juce::Colour colour) = 0;

    /** Rebuilds the head: a triangle headLength long with a base headWidth wide. */
    virtual void setArrowHeadDimensions (float headLength, float headWidth) = 0;

    /** Sets the width of the tail bar. */
    virtual void setTailWidth (float width) = 0;

    /** Sets the vector length to draw; a negative length counts as positive. */
    virtual void setLength (float length) = 0;

    /** Sets the direction to draw in; the vector is normalised. */
    virtual void setDirection (glm::vec3 direction) = 0;

    /** Sets the length to the vector's length and the direction to its direction. */
    virtual void setDirectionAndLength (glm::vec3 vector) = 0;

    /** Draws the given vector at the basic shader's current model matrix. Render thread. */
    virtual void render (glm::vec3 vector) = 0;
};
