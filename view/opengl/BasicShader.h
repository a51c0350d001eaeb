#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/ShaderBase.h"

#include <memory>

namespace OpenGL
{
    /**
        The flat colour-or-texture program (GLSL 3.30 core) behind IBasicShader; its vertices are
        the five floats of PathVertex, the position at location 0 and the texture coordinates at
        location 1. The lifecycle and threading are ShaderBase's.
    */
    class BasicShader : public ShaderBase<IBasicShader>
    {
    public:
        /** Builds the program for the context from the class's own sources; a test may give
            others to exercise a failed link.
        */
        explicit BasicShader (juce::OpenGLContext& context, const char* vertexSource = VertexShader,
                              const char* fragmentSource = FragmentShader);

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

    private:
        /** The uniforms, in the order of their names given to the base. */
        enum UniformIndex
        {
            colourUniform,
            modelMatrixUniform,
            projectionUniform,
            readTextureUniform,
            textureInUniform
        };

        JUCE_DECLARE_NON_COPYABLE (BasicShader)
    };
}
