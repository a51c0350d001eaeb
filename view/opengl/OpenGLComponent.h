#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"
#include "view/opengl/SceneBuffer.h"

#include <glm/glm.hpp>

#include <atomic>

namespace OpenGL
{
    class OpenGLComponentHost;

    /**
        A view drawn into its host's shared OpenGL context, inside its own viewport and scissor
        rectangle.

        The view is a direct child component of an OpenGLComponentHost and registered with it
        (OpenGLComponentHost::addComponent()). For every frame it clears its own rectangle in its
        clearColourId colour, sets up the lighting shader's camera, projection and light, and
        hands the drawing to performOpenGLRendering(). It makes its lighting shader when the
        context is created and drops it when the context closes.

        A view that keeps its rendered scene (setKeepsRenderedScene()) draws it into a buffer of
        its own and copies that into its rectangle, and in later frames only copies it, until the
        scene is invalidated: by a repaint of the whole view (which is how a view is told that
        what it shows has changed), by invalidateScene(), by a new size or rendering scale, or by
        a new context. A repaint of anything else in the host, or of a part of the view (a
        pop-up inside it), does not draw the scene again. When the driver refuses to keep or to
        copy back the scene, the view logs it once and draws its scene in every frame from then
        on, for as long as it lives.

        The context callbacks run on the render thread with the context current, each holding
        renderLock; resized() runs on the message thread. The view is opaque and paints nothing,
        so the OpenGL picture shows through the host's painted layer.
    */
    class OpenGLComponent : public juce::Component,
                            public IRenderer<ILightingShader>
    {
    public:
        /** The colour that fills the view's rectangle before each frame. */
        enum ColourIds
        {
            clearColourId = 0x100
        };

        OpenGLComponent();
        ~OpenGLComponent() override;

        /** Draws nothing: the OpenGL picture shows through. */
        void paint (juce::Graphics&) override;

        /** Records the size in component pixels. A derived view calls it first from its own
            resized() and then sets projection. Message thread.
        */
        void resized() override;

        /** Enables the depth test, makes the lighting shader with its light colours and requests
            the first frame, then calls performOpenGLInitialization(). Render thread.
        */
        void newOpenGLContextCreated() override;

        /** Calls performOpenGLCleanUp(), then forgets the context and drops the lighting shader.
            Render thread, context current.
        */
        void openGLContextClosing() override;

        /** Sets the viewport and the scissor rectangle to the view's area, clears it, sets up the
            lighting shader's camera, then calls performOpenGLRendering(). The scissor test is left
            as it was found. Render thread, called by the host once per frame.
        */
        void renderOpenGL() override;

        /** Nothing to release. */
        void releaseResourcesAsync() override;

        /** Marks the kept scene as out of date, so that the next frame draws it again. Message
            thread, or any thread holding renderLock.
        */
        void invalidateScene() noexcept;

        /** The viewport of a view with its bottom-left corner at origin and the given size in
            component pixels, in framebuffer pixels at the given rendering scale, widened outwards
            to whole pixels.
        */
        static juce::Rectangle<int> getViewportRectangle (juce::Point<int> origin, int width, int height,
                                                          double renderingScale) noexcept;

    protected:
        /** Makes the view keep its rendered scene between frames (see the class description).
            Message thread, before the context is created.
        */
        void setKeepsRenderedScene (bool shouldKeep);

        /** Hooks for a derived view, each called with renderLock held and the context current;
            the defaults do nothing.
        */
        virtual void performOpenGLInitialization();
        virtual void performOpenGLCleanUp();
        virtual void performOpenGLRendering();

        /** The view's lock; it comes after the host's lock and before those of its paths and labels. */
        juce::CriticalSection renderLock;

        /** The context that was current when it was created; null outside its lifetime. */
        juce::OpenGLContext* currentContext = nullptr;

        /** The size in component pixels, recorded by resized(). */
        int width = 0;
        int height = 0;

        /** The eye stands on the positive z axis at 3.5 / viewDistanceDivisor. */
        float viewDistanceDivisor = 2.0f;

        /** Handed to the context when it is created. */
        bool continuousRepaint = false;

        /** The projection sent to the lighting shader every frame; the derived view sets it. */
        glm::mat4 projection { 1.0f };

        /** The bottom-left corner of the viewport in the host's OpenGL coordinates (origin at the
            host's bottom-left corner, y up, component pixels). Written by the host under its lock.
        */
        juce::Point<int> glOrigin;

    private:
        friend class OpenGLComponentHost;

        /** Clears the bound target, sets up the lighting shader and calls performOpenGLRendering(). */
        void drawScene();

        /** True when the kept scene's copy succeeded; otherwise logs why and makes the view draw
            its scene in every frame from then on. Render thread, renderLock held.
        */
        bool keepOrGiveUp (const juce::Result& copy, const char* step);

        bool keepsRenderedScene = false;
        std::atomic<bool> sceneIsCurrent { false };
        std::atomic<bool> keptSceneFailed { false };
        SceneBuffer sceneBuffer;

        JUCE_DECLARE_NON_COPYABLE (OpenGLComponent)
    };
}
