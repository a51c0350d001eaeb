#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/ShaderBase.h"

#include <memory>

namespace OpenGL
{
    /**
        The Phong program (GLSL 3.30 core) behind ILightingShader. Its own vertex layout is a bare
        position at location 0; the part meshes bring their own vertex arrays with all five
        attributes. The lifecycle and threading are ShaderBase's.
    */
    class LightingShader : public ShaderBase<ILightingShader>
    {
    public:
        /** Builds the program for the context from the class's own sources; a test may give
            others to exercise a failed link.
        */
        explicit LightingShader (juce::OpenGLContext& context, const char* vertexSource = VertexShader,
                                 const char* fragmentSource = FragmentShader);

        void setModelMatrix4 (const float* matrix) const override;
        void setProjectionMatrix4 (const float* matrix) override;
        void setViewMatrix4 (const float* matrix) override;
        void setLightPosVec3 (const float* position) override;
        void setLightAmbientColorVec3 (const float* colour) override;
        void setLightDiffuseColorVec3 (const float* colour) override;
        void setLightSpecularColorVec3 (const float* colour) override;
        void setAmbientColorVec3 (const float* colour) const override;
        void setDiffuseColorVec3 (const float* colour) const override;
        void setSpecularColorVec3 (const float* colour) const override;
        void setUseTexture (bool useTexture) const override;
        void setViewPositionVec3 (const float* position) override;
        void setShininess (float shininess) const override;

        static const char VertexShader[];
        static const char FragmentShader[];

    private:
        /** The uniforms, in the order of their names given to the base. */
        enum UniformIndex
        {
            modelUniform,
            projectionUniform,
            viewUniform,
            normalMatrixUniform,
            lightPositionUniform,
            lightAmbientUniform,
            lightDiffuseUniform,
            lightSpecularUniform,
            materialAmbientUniform,
            materialDiffuseUniform,
            materialSpecularUniform,
            useTextureUniform,
            viewPosUniform,
            materialShininessUniform
        };

        JUCE_DECLARE_NON_COPYABLE (LightingShader)
    };
}
