#pragma once

#include <juce_opengl/juce_opengl.h>

namespace OpenGL
{
    /** Small pieces of GL object handling shared by the toolkit's shaders, paths and labels.
        Render thread, with a context current.
    */
    namespace GLHelpers
    {
        /** The name of a GL object that is not created yet: all 32 bits set. */
        constexpr GLuint notCreated = 0xffffffffu;

        /** Creates buffer if it is not created yet, binds it to target and uploads bytes of data
            for GL_DYNAMIC_DRAW. The buffer stays bound.
        */
        inline void uploadBuffer (GLenum target, GLuint& buffer, const void* data, size_t numBytes)
        {
            if (buffer == notCreated)
                juce::gl::glGenBuffers (1, &buffer);

            juce::gl::glBindBuffer (target, buffer);
            juce::gl::glBufferData (target, (GLsizeiptr) numBytes, data, juce::gl::GL_DYNAMIC_DRAW);
        }

        /** Compiles both stages into program and links it; true only when both compiled and the
            link succeeded. addShader leaves out a stage that does not compile, and the other stage
            alone would still link into a program that draws garbage without any error, so a
            missing stage counts as a failed link: the caller then makes no uniform handles and
            the program, when used, raises the GL error that the views log.
        */
        inline bool compileAndLink (juce::OpenGLShaderProgram& program, const char* vertexSource, const char* fragmentSource)
        {
            const auto vertexCompiled = program.addShader (vertexSource, juce::gl::GL_VERTEX_SHADER);
            const auto fragmentCompiled = program.addShader (fragmentSource, juce::gl::GL_FRAGMENT_SHADER);

            if (vertexCompiled && fragmentCompiled)
                return program.link();

            // The program object exists, unlinked, as after a failed link.
            program.getProgramID();
            return false;
        }
    }
}
