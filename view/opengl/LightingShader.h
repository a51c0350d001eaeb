#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/ShaderBase.h"

#include <memory>

namespace OpenGL
{
    /**
        The Phong program (GLSL 3.30 core) behind ILightingShader.

        Construct it on the render thread with the current context
        (juce::OpenGLContext::getCurrentContext()) and hand it at once to a shared pointer; destroy
        it on the render thread while that context is current. The uniform handles exist only when
        the program linked.
    */
    class LightingShader : public ShaderBase<ILightingShader>
    {
    public:
        explicit LightingShader (juce::OpenGLContext& context);
        ~LightingShader() override;

        void enableVertexAttributes() override;
        void disableVertexAttributes() override;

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

    protected:
        /** Builds the program from the given sources; lets a test exercise a failed link. */
        LightingShader (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource);

    private:
        std::unique_ptr<Uniform> modelUniform;
        std::unique_ptr<Uniform> projectionUniform;
        std::unique_ptr<Uniform> viewUniform;
        std::unique_ptr<Uniform> normalMatrixUniform;
        std::unique_ptr<Uniform> lightPositionUniform;
        std::unique_ptr<Uniform> lightAmbientUniform;
        std::unique_ptr<Uniform> lightDiffuseUniform;
        std::unique_ptr<Uniform> lightSpecularUniform;
        std::unique_ptr<Uniform> materialAmbientUniform;
        std::unique_ptr<Uniform> materialDiffuseUniform;
        std::unique_ptr<Uniform> materialSpecularUniform;
        std::unique_ptr<Uniform> materialShininessUniform;
        std::unique_ptr<Uniform> viewPosUniform;
        std::unique_ptr<Uniform> useTextureUniform;

        JUCE_DECLARE_NON_COPYABLE (LightingShader)
    };
}
