#pragma once

#include "view/opengl/IBasicShader.h"

#include <atomic>
#include <memory>

namespace GLTest
{
    /**
        A basic shader that passes every call on to a real one and counts the calls that show
        what a renderer sends: enableVertexAttributes() marks an upload of a path's or a label's
        buffers (they record the attribute layout once per upload), setColour() a path's draw.
        Render thread, like the shader it wraps; the counters may be read from any thread.
    */
    class CountingBasicShader : public OpenGL::IBasicShader
    {
    public:
        explicit CountingBasicShader (std::shared_ptr<OpenGL::IBasicShader> shaderToWrap)
            : inner (std::move (shaderToWrap))
        {
        }

        void useProgram() override                         { inner->useProgram(); }
        GLuint getProgramID() const override               { return inner->getProgramID(); }
        void enableVertexAttributes() override             { ++uploads; inner->enableVertexAttributes(); }
        void disableVertexAttributes() override            { inner->disableVertexAttributes(); }
        void setColour (const juce::Colour& colour) override { ++colourSets; inner->setColour (colour); }
        void setModelMatrix4 (const float* matrix) override { inner->setModelMatrix4 (matrix); }
        void getModelMatrix4 (float* destination, unsigned int numBytes) const override { inner->getModelMatrix4 (destination, numBytes); }
        void setProjectionMatrix4 (const float* matrix) override { inner->setProjectionMatrix4 (matrix); }
        void setUseTexture (bool useTexture) override      { inner->setUseTexture (useTexture); }
        void setTextureId (int textureUnit) override       { inner->setTextureId (textureUnit); }

        std::atomic<int> uploads { 0 };
        std::atomic<int> colourSets { 0 };

    private:
        std::shared_ptr<OpenGL::IBasicShader> inner;
    };
}
