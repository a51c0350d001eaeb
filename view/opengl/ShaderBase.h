#pragma once

#include "view/opengl/GLHelpers.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace OpenGL
{
    /**
        What the toolkit's shaders share: the GLSL program built from a vertex and a fragment
        source for the context that was current, made current by useProgram(); one handle per
        uniform that the derived class names, made only when the program linked (a send to a
        uniform without a handle makes no GL call); the client-side copy of the last model matrix
        sent, which getModelMatrix4() reads back without asking OpenGL (the identity before the
        first, and after a failed link); and the program's vertex layout, which
        enableVertexAttributes() describes to the bound vertex array.

        Interface is the shader interface that the derived class implements (IBasicShader or
        ILightingShader). Construct a shader on the render thread with the current context
        (juce::OpenGLContext::getCurrentContext()) and hand it at once to a shared pointer; use it
        there and destroy it there while that context is current (the handles go before the
        program).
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

        /** Describes the layout to the bound vertex array and enables the attributes; nothing
            without a current context.
        */
        void enableVertexAttributes() override
        {
            if (juce::OpenGLContext::getCurrentContext() == nullptr)
                return;

            for (const auto& a : vertexAttributes)
            {
                juce::gl::glVertexAttribPointer (a.location, a.size, juce::gl::GL_FLOAT, juce::gl::GL_FALSE, a.stride,
                                                 reinterpret_cast<const void*> (a.offset));
                juce::gl::glEnableVertexAttribArray (a.location);
            }
        }

        /** Disables the attributes; nothing without a current context. */
        void disableVertexAttributes() override
        {
            if (juce::OpenGLContext::getCurrentContext() == nullptr)
                return;

            for (const auto& a : vertexAttributes)
                juce::gl::glDisableVertexAttribArray (a.location);
        }

    protected:
        using Uniform = juce::OpenGLShaderProgram::Uniform;

        /** One float attribute of the vertex layout: its location, its number of floats, the
            distance between vertices and its offset in a vertex, in bytes.
        */
        struct VertexAttribute
        {
            GLuint location;
            GLint size;
            GLsizei stride;
            std::size_t offset;
        };

        /** Compiles both sources and links them (GLHelpers::compileAndLink); only if that
            succeeds, makes a handle for each uniform name in the given order, so that a derived
            class reaches a uniform by the index of its name. A name the linked program lacks
            gets location -1, which OpenGL ignores.
        */
        ShaderBase (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource,
                    std::initializer_list<VertexAttribute> attributes, std::initializer_list<const char*> uniformNames)
            : shaderProgram (context)
            , vertexAttributes (attributes)
        {
            if (GLHelpers::compileAndLink (shaderProgram, vertexSource, fragmentSource))
                for (const auto* name : uniformNames)
                    uniforms.push_back (std::make_unique<Uniform> (shaderProgram, name));
        }

        /** The handle of the uniform whose name had this index, or null after a failed link. */
        const Uniform* getUniform (int index) const noexcept
        {
            return index >= 0 && index < (int) uniforms.size() ? uniforms[(size_t) index].get() : nullptr;
        }

        /** Sends the matrix to the model-matrix uniform and keeps it as the current one; does
            neither without the uniform.
        */
        void sendModelMatrix (int uniform, const float* matrix) const
        {
            if (const auto* u = getUniform (uniform))
            {
                currentModelMatrix = glm::make_mat4 (matrix);
                u->setMatrix4 (matrix, 1, juce::gl::GL_FALSE);
            }
        }

        void sendMatrix4 (int uniform, const float* matrix) const
        {
            if (const auto* u = getUniform (uniform))
                u->setMatrix4 (matrix, 1, juce::gl::GL_FALSE);
        }

        void sendVector3 (int uniform, const float* vector) const
        {
            if (const auto* u = getUniform (uniform))
                u->set (vector[0], vector[1], vector[2]);
        }

        void sendInt (int uniform, GLint value) const
        {
            if (const auto* u = getUniform (uniform))
                u->set (value);
        }

        void sendFloat (int uniform, GLfloat value) const
        {
            if (const auto* u = getUniform (uniform))
                u->set (value);
        }

    private:
        juce::OpenGLShaderProgram shaderProgram;
        const std::vector<VertexAttribute> vertexAttributes;
        std::vector<std::unique_ptr<Uniform>> uniforms;
        mutable glm::mat4 currentModelMatrix { 1.0f };

        JUCE_DECLARE_NON_COPYABLE (ShaderBase)
    };
}
