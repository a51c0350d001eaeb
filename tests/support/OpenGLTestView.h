#pragma once

#include "tests/support/CountingBasicShader.h"
#include "view/opengl/BasicShader.h"
#include "view/opengl/OpenGLComponent.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace GLTest
{
    /**
        An OpenGL view for tests and benchmarks, set up the way an array view sets itself up:
        it makes a basic shader (wrapped in a CountingBasicShader) when the context is created,
        hands it to the renderers it owns, and draws them every frame in pixel units of its own
        viewport (x right, y up, origin bottom left, z from -10 to 10).

        Set the hooks and add renderers before the host is shown. The hooks and the renderers
        run on the render thread with the view's lock held.
    */
    class OpenGLTestView : public OpenGL::OpenGLComponent
    {
    public:
        using BasicRenderer = OpenGL::IRenderer<OpenGL::IBasicShader>;

        explicit OpenGLTestView (juce::Colour clearColour = juce::Colours::white)
        {
            setColour (clearColourId, clearColour);
        }

        ~OpenGLTestView() override = default;

        /** Takes ownership of a renderer drawn after onRender, in the order added. */
        template <typename RendererType>
        RendererType& addRenderer (std::unique_ptr<RendererType> renderer)
        {
            const juce::ScopedLock sl (renderLock);
            auto& result = *renderer;
            renderers.push_back (std::move (renderer));
            return result;
        }

        /** Called after the basic shader is made, before the renderers see the new context. */
        std::function<void (OpenGLTestView&)> onInitialise;
        /** Called each frame with the basic program current and set up, before the renderers draw. */
        std::function<void (OpenGLTestView&)> onRender;
        /** Called when the context closes, before the renderers release their GL objects. */
        std::function<void (OpenGLTestView&)> onCleanUp;

        /** The view's basic shader; null outside the context's lifetime. */
        std::shared_ptr<CountingBasicShader> basicShader;

        std::atomic<int> framesRendered { 0 };

        juce::Point<int> getGLOrigin() const                 { return glOrigin; }
        juce::Point<int> getRecordedSize() const             { return { width, height }; }
        std::shared_ptr<OpenGL::ILightingShader> getLightingShader() const { return shader; }
        juce::OpenGLContext* getCurrentContext() const       { return currentContext; }
        juce::CriticalSection& getRenderLock() noexcept      { return renderLock; }

        /** Sets the projection the base hands to the lighting shader. Message thread, before the
            host is shown, or under the view's lock.
        */
        void setProjection (const glm::mat4& newProjection)  { projection = newProjection; }

        /** The pixel projection of the basic shader: world units are viewport pixels. */
        glm::mat4 getPixelProjection() const
        {
            return glm::ortho (0.0f, (float) width, 0.0f, (float) height, -10.0f, 10.0f);
        }

    protected:
        void performOpenGLInitialization() override
        {
            basicShader = std::make_shared<CountingBasicShader> (std::make_shared<OpenGL::BasicShader> (*currentContext));

            if (onInitialise)
                onInitialise (*this);

            for (auto& renderer : renderers)
            {
                renderer->setShader (basicShader);
                renderer->newOpenGLContextCreated();
            }
        }

        void performOpenGLRendering() override
        {
            ++framesRendered;

            if (basicShader == nullptr)
                return;

            const auto pixelProjection = getPixelProjection();
            const glm::mat4 identity (1.0f);
            basicShader->useProgram();
            basicShader->setProjectionMatrix4 (glm::value_ptr (pixelProjection));
            basicShader->setModelMatrix4 (glm::value_ptr (identity));

            if (onRender)
                onRender (*this);

            for (auto& renderer : renderers)
                renderer->renderOpenGL();
        }

        void performOpenGLCleanUp() override
        {
            if (onCleanUp)
                onCleanUp (*this);

            for (auto& renderer : renderers)
            {
                renderer->openGLContextClosing();
                renderer->setShader ({});
            }

            basicShader.reset();
        }

    private:
        std::vector<std::unique_ptr<BasicRenderer>> renderers;

        JUCE_DECLARE_NON_COPYABLE (OpenGLTestView)
    };
}
