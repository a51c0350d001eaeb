#pragma once

#include "view/opengl/GLErrorLog.h"

#include <juce_opengl/juce_opengl.h>

#include <memory>

namespace OpenGL
{
    class ModelRepository;

    /**
        The interface of everything that draws into the shared OpenGL context: the views, the
        paths, the labels and every part renderer. T is the shader interface the renderer draws
        with (ILightingShader or IBasicShader).

        The three callbacks of juce::OpenGLRenderer run on the render thread with the context
        current; an owner passes them on to the renderers it owns. The setters are plain stores
        that take no lock; derived renderers that need one override them.
    */
    template <typename T>
    class IRenderer : public juce::OpenGLRenderer
    {
    public:
        ~IRenderer() override = default;

        void newOpenGLContextCreated() override = 0;
        void renderOpenGL() override = 0;
        void openGLContextClosing() override = 0;

        /** Replaces the shader this renderer draws with; an empty pointer stops drawing. */
        virtual void setShader (std::shared_ptr<T> newShader)                       { shader = std::move (newShader); }

        /** Replaces the repository of part models (unused by paths and labels). */
        virtual void setModelRepository (std::shared_ptr<ModelRepository> repository) { modelRepository = std::move (repository); }

        /** Stores a factor that a renderer may apply to its own drawing (the labels' text images). */
        virtual void setRenderingScale (float newScale)                             { renderingScale = newScale; }

        /** Asks the renderer to give up its GL objects without needing a current context; it may
            be called on any thread and makes no GL call.
        */
        virtual void releaseResourcesAsync() = 0;

        /** Drains the OpenGL error queue, writing one line per error through juce::Logger:
            "***** openGL error <decimal code> <tag>". Writes nothing when there is no error.
            Render thread, with the context current.
        */
        static void checkGLError (const char* tag)
        {
            writeGLErrorsToLog (tag, [] { return juce::gl::glGetError(); });
        }

    protected:
        IRenderer() = default;

        std::shared_ptr<T> shader;
        std::shared_ptr<ModelRepository> modelRepository;
        float renderingScale = 1.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE (IRenderer)
    };
}
