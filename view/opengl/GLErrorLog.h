#pragma once

#include <juce_opengl/juce_opengl.h>

namespace OpenGL
{
    /**
        Writes one line through juce::Logger for every code that nextError returns before it
        returns GL_NO_ERROR: "***** openGL error <decimal code> <tag>". IRenderer::checkGLError
        drains glGetError with it; the error source is a parameter because a driver may hold only
        one pending error at a time.
    */
    template <typename NextError>
    void writeGLErrorsToLog (const char* tag, NextError&& nextError)
    {
        for (GLenum code = nextError(); code != juce::gl::GL_NO_ERROR; code = nextError())
            juce::Logger::writeToLog ("***** openGL error " + juce::String ((unsigned int) code) + " " + tag);
    }
}
