#pragma once

#include "view/opengl/IShader.h"

namespace OpenGL
{
    /**
        The flat shader: one colour or one texture, no lighting. It draws the 2D overlays of the
        array views (grid, labels, chains, markers, force vectors).

        Its vertices are PathVertex records: position at location 0, texture coordinates at
        location 1, 20 bytes apart. gl_Position is projection x modelMatrix x position; there is
        no view matrix.

        Matrices are 16 floats in column-major order (the layout of glm::mat4). When the program
        failed to link every setter returns without a GL call. Render thread only, with the
        program current (see IShader::useProgram()).
    */
    class IBasicShader : public IShader
    {
    public:
        ~IBasicShader() override = default;

        /** Sets "color" to the colour's four bytes, each divided by 255. */
        virtual void setColour (const juce::Colour& colour) = 0;

        /** Sends the model matrix and keeps a client-side copy of it for getModelMatrix4(). */
        virtual void setModelMatrix4 (const float* matrix) = 0;

        /** Copies the first numBytes bytes (at most 64; callers pass 64) of the last model matrix
            sent, the identity before the first, to destination.
        */
        virtual void getModelMatrix4 (float* destination, unsigned int numBytes) const = 0;

        /** Sends the projection matrix, which maps world coordinates straight to clip space. */
        virtual void setProjectionMatrix4 (const float* matrix) = 0;

        /** Chooses between the texture (true) and the flat colour (false). */
        virtual void setUseTexture (bool useTexture) = 0;

        /** Sets the texture unit that the texture is sampled from. */
        virtual void setTextureId (int textureUnit) = 0;
    };
}
