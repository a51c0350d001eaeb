#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/ShaderBase.h"

#include <memory>

namespace OpenGL
{
    /**
        The flat colour-or-texture program (GLSL 3.30 core) behind IBasicShader.

        Construct it on the render thread with the current context
        (juce::OpenGLContext::getCurrentContext()) and hand it at once to a shared pointer; destroy
        it on the render thread while that context is current. The uniform handles exist only when
        the program linked.
    */
    class BasicShader : public ShaderBase<IBasicShader>
    {
    public:
        explicit BasicShader (juce::OpenGLContext& context);
        ~BasicShader() override;

        void enableVertexAttributes() override;
        void disableVertexAttributes() override;

        void setColour (const juce::Colour& colour) override;
        void setModelMatrix4 (const float* matrix) override;
        void setProjectionMatrix4 (const float* matrix) override;
        void setUseTexture (bool useTexture) override;
        void setTextureId (int textureUnit) override;

        static const char VertexShader[];
        static const char FragmentShader[];

        /** The attribute locations fixed by the vertex program's layout qualifiers. */
        static constexpr int positionAttributeLocation = 0;
        static constexpr int textureCoordinateAttributeLocation = 1;

    protected:
        /** Builds the program from the given sources; lets a test exercise a failed link. */
        BasicShader (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource);

    private:
        std::unique_ptr<Uniform> colourUniform;
        std::unique_ptr<Uniform> modelMatrixUniform;
        std::unique_ptr<Uniform> projectionUniform;
        std::unique_ptr<Uniform> readTextureUniform;
        std::unique_ptr<Uniform> textureInUniform;

        JUCE_DECLARE_NON_COPYABLE (BasicShader)
    };
}
