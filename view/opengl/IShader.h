#pragma once

#include <juce_opengl/juce_opengl.h>

namespace OpenGL
{
    /**
        A linked GLSL program of the OpenGL toolkit, as the renderers see it.

        A shader is made on the render thread once the context exists, is shared through
        std::shared_ptr by everything that draws with it, and is destroyed on the render thread
        when the context closes. Every operation runs on the render thread with the shader's
        context current; the callers hold their view's lock.
    */
    class IShader
    {
    public:
        virtual ~IShader() = default;

        /** Makes the program current (glUseProgram). The uniform setters act on the current
            program, so callers call this first. It is called even when the program failed to
            link, which then raises a GL error for the caller's error check to log.
        */
        virtual void useProgram() = 0;

        /** Returns the GL program name; creates the GL program object if none exists yet. */
        virtual GLuint getProgramID() const = 0;

        /** Describes the shader's vertex layout to the currently bound vertex array and enables
            its attributes. Does nothing when no OpenGL context is current on the calling thread.
        */
        virtual void enableVertexAttributes() = 0;

        /** Disables the attributes that enableVertexAttributes() enabled. Does nothing when no
            OpenGL context is current on the calling thread.
        */
        virtual void disableVertexAttributes() = 0;
    };
}
