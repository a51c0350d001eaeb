#pragma once

#include "view/opengl/GLHelpers.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

namespace OpenGL
{
    /**
        What the toolkit's shaders share: the GLSL program built from a vertex and a fragment
        source for the context that was current, made current by useProgram(); the uniform
        handles, which exist only when the program linked (a setter with a null handle makes no
        GL call); and the client-side copy of the last model matrix sent, which getModelMatrix4()
        reads back without asking OpenGL (the identity before the first, and after a failed link).

        Interface is the shader interface that the derived class implements (IBasicShader or
        ILightingShader). Construct, use and destroy the shader on the render thread with its
        context current; the uniform handles of the derived class go before the program.
    */
    template <typename Interface>
    class ShaderBase : public Interface
    {
    public:
        ~ShaderBase() override = default;

        void useProgram() override
        {
            juce::gl::glUseProgram (shaderProgram.getProgramID());
        }

        GLuint getProgramID() const override
        {
            return shaderProgram.getProgramID();
        }

        void getModelMatrix4 (float* destination, unsigned int numBytes) const override
        {
            std::memcpy (destination, glm::value_ptr (currentModelMatrix),
                         std::min<size_t> (numBytes, sizeof (currentModelMatrix)));
        }

    protected:
        using Uniform = juce::OpenGLShaderProgram::Uniform;

        /** Compiles both sources and links them (GLHelpers::compileAndLink). */
        ShaderBase (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource)
            : shaderProgram (context)
            , linked (GLHelpers::compileAndLink (shaderProgram, vertexSource, fragmentSource))
        {
        }

        /** The handle of the named uniform, or null when the program did not link. A name the
            linked program lacks gets location -1, which OpenGL ignores.
        */
        std::unique_ptr<Uniform> makeUniform (const char* name) const
        {
            return linked ? std::make_unique<Uniform> (shaderProgram, name) : nullptr;
        }

        /** Sends the matrix to the model-matrix uniform and keeps it as the current one; does
            neither without the uniform.
        */
        void sendModelMatrix (const std::unique_ptr<Uniform>& uniform, const float* matrix) const
        {
            if (uniform == nullptr)
                return;

            currentModelMatrix = glm::make_mat4 (matrix);
            uniform->setMatrix4 (matrix, 1, juce::gl::GL_FALSE);
        }

        static void sendMatrix4 (const std::unique_ptr<Uniform>& uniform, const float* matrix)
        {
            if (uniform != nullptr)
                uniform->setMatrix4 (matrix, 1, juce::gl::GL_FALSE);
        }

        static void sendVector3 (const std::unique_ptr<Uniform>& uniform, const float* vector)
        {
            if (uniform != nullptr)
                uniform->set (vector[0], vector[1], vector[2]);
        }

        static void sendInt (const std::unique_ptr<Uniform>& uniform, GLint value)
        {
            if (uniform != nullptr)
                uniform->set (value);
        }

    private:
        juce::OpenGLShaderProgram shaderProgram;
        const bool linked;
        mutable glm::mat4 currentModelMatrix { 1.0f };

        JUCE_DECLARE_NON_COPYABLE (ShaderBase)
    };
}
