/*
 * Renders one view inside its host's shared OpenGL context: the context callbacks make and drop
 * the lighting shader, and renderOpenGL() limits the viewport and scissor to the view's area, then
 * either copies back a kept scene from sceneBuffer or draws afresh through drawScene() and the
 * derived view's hooks. sceneIsCurrent is atomic because invalidateScene() may clear it from the
 * message thread during a frame. Once keptSceneFailed is set, every later frame draws.
 * SceneInvalidator, installed as the cached component image, turns a whole-view repaint into
 * invalidateScene().
 */
#include "view/opengl/OpenGLComponent.h"

#include "view/opengl/LightingShader.h"
#include "view/opengl/SharedShader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
        /** Tells the view when it is repainted as a whole and paints it as if it had no cached
            image; every repaint still goes on to the host, which renders the frame.
        */
        class SceneInvalidator : public juce::CachedComponentImage
        {
        public:
            explicit SceneInvalidator (OpenGLComponent& viewToWatch) : view (viewToWatch) {}

            void paint (juce::Graphics& g) override   { view.paintEntireComponent (g, false); }

            // A whole-view repaint marks the scene out of date, so the next frame draws it again.
            bool invalidateAll() override
            {
                view.invalidateScene();
                return true;
            }

            // A part of the view: a pop-up over it, not a change of the scene.
            bool invalidate (const juce::Rectangle<int>&) override   { return true; }

            void releaseResources() override {}

        private:
            OpenGLComponent& view;
        };
    }

    OpenGLComponent::OpenGLComponent()
    {
        setOpaque (true);
    }

    OpenGLComponent::~OpenGLComponent() = default;

    void OpenGLComponent::paint (juce::Graphics&)
    {
    }

    void OpenGLComponent::resized()
    {
        width = getWidth();
        height = getHeight();
    }

    juce::Rectangle<int> OpenGLComponent::getViewportRectangle (juce::Point<int> origin, int viewWidth, int viewHeight,
                                                                double scale) noexcept
    {
        // Left and bottom round down and right and top round up, so every partly covered pixel is
        // included: origin (10, 20) and size 101 x 50 at scale 1.5 give x 15, y 30, width 152 (167
        // - 15) and height 75.
        const auto left = std::floor (origin.x * scale);
        const auto bottom = std::floor (origin.y * scale);
        const auto right = std::ceil (origin.x * scale + viewWidth * scale);
        const auto top = std::ceil (origin.y * scale + viewHeight * scale);

        return { (int) left, (int) bottom, (int) (right - left), (int) (top - bottom) };
    }

    void OpenGLComponent::setKeepsRenderedScene (bool shouldKeep)
    {
        keepsRenderedScene = shouldKeep;
        // The component takes ownership of the new invalidator and drops the previous one, and
        // false installs none; the invalidation that follows makes the next frame draw in either
        // mode.
        setCachedComponentImage (shouldKeep ? new SceneInvalidator (*this) : nullptr);
        invalidateScene();
    }

    void OpenGLComponent::invalidateScene() noexcept
    {
        sceneIsCurrent = false;
    }

    void OpenGLComponent::newOpenGLContextCreated()
    {
        const juce::ScopedLock sl (renderLock);
        checkGLError ("OpenGLComponent::newOpenGLContextCreated entrance");
        // A new context has no kept scene, so its first frame draws.
        invalidateScene();

        glEnable (GL_DEPTH_TEST);
        currentContext = juce::OpenGLContext::getCurrentContext();

        if (currentContext != nullptr)
        {
            setShader (getSharedShader<LightingShader> (*currentContext));

            const glm::vec3 lightAmbient (0.2f), lightDiffuse (0.75f), lightSpecular (1.0f);
            shader->useProgram();
            shader->setLightAmbientColorVec3 (glm::value_ptr (lightAmbient));
            shader->setLightDiffuseColorVec3 (glm::value_ptr (lightDiffuse));
            shader->setLightSpecularColorVec3 (glm::value_ptr (lightSpecular));
            // The projection is sent here and again in every frame, since the derived view may
            // change it in resized().
            shader->setProjectionMatrix4 (glm::value_ptr (projection));

            // Besides keeping repainting on demand, this requests the first frame.
            currentContext->setContinuousRepainting (continuousRepaint);
        }

        checkGLError ("OpenGLComponent::newOpenGLContextCreated pre performOpenGLInitialization");
        performOpenGLInitialization();
    }

    void OpenGLComponent::openGLContextClosing()
    {
        const juce::ScopedLock sl (renderLock);

        // The derived view's clean-up runs first, while the context and shader are still there;
        // the scene is then marked out of date so a later context starts by drawing.
        performOpenGLCleanUp();
        sceneBuffer.release();
        invalidateScene();
        currentContext = nullptr;
        setShader ({});
    }

    void OpenGLComponent::renderOpenGL()
    {
        const juce::ScopedLock sl (renderLock);
        checkGLError ("OpenGLComponent::renderOpenGL entrance");

        // Without a context the scale is 1, so the area stays in component pixels.
        const auto scale = currentContext != nullptr ? currentContext->getRenderingScale() : 1.0;
        const auto area = getViewportRectangle (glOrigin, width, height, scale);
        glViewport (area.getX(), area.getY(), area.getWidth(), area.getHeight());

        // The scissor state is saved so the host's setting is restored at the end, while the
        // scissor keeps this view's clear inside its own rectangle.
        const auto scissorWasEnabled = glIsEnabled (GL_SCISSOR_TEST) == GL_TRUE;
        glEnable (GL_SCISSOR_TEST);
        glScissor (area.getX(), area.getY(), area.getWidth(), area.getHeight());

        // Cleared before the drawing, so that a change during it counts for the next frame.
        const auto mustDraw = ! keepsRenderedScene || keptSceneFailed.load() || ! sceneIsCurrent.exchange (true)
                              || ! sceneBuffer.holds (area.getWidth(), area.getHeight());

        // A copy the driver refuses leaves the host's white: this frame draws the scene instead.
        // The entrance check has drained the error queue, and nothing since can raise an error.
        const auto copiedBack = ! mustDraw && keepOrGiveUp (sceneBuffer.copyBack (area), "copying back the kept scene");

        // Draws when the scene must be drawn or the copy back failed; after a failure keepOrGiveUp
        // has already set keptSceneFailed, so the scene is not kept again below.
        if (! copiedBack)
        {
            drawScene();

            if (keepsRenderedScene && ! keptSceneFailed.load())
            {
                // An empty area has nothing to keep; marking the scene out of date makes the first
                // non-empty frame draw and keep it.
                if (area.isEmpty())
                {
                    invalidateScene();
                }
                else
                {
                    // The drawing's own errors are logged as such, not taken for the copy's.
                    checkGLError ("OpenGLComponent::renderOpenGL post performOpenGLRendering");
                    // A failed keep is logged and ends keeping, but this frame's drawing stays on
                    // screen.
                    keepOrGiveUp (sceneBuffer.keep (area), "keeping the scene");
                }
            }
        }

        if (! scissorWasEnabled)
            glDisable (GL_SCISSOR_TEST);
    }

    bool OpenGLComponent::keepOrGiveUp (const juce::Result& copy, const char* step)
    {
        if (copy.wasOk())
            return true;

        // Drawing in every frame is slower but always right; once is enough to know it.
        keptSceneFailed = true;
        // No later frame uses the buffer, since keptSceneFailed makes mustDraw true from now on.
        sceneBuffer.release();
        juce::Logger::writeToLog ("***** " + copy.getErrorMessage() + " OpenGLComponent::renderOpenGL while " + step
                                  + "; the view draws its scene in every frame from now on");
        return false;
    }

    void OpenGLComponent::drawScene()
    {
        // The colour's 8-bit components are scaled to 0..1, and the clear, limited by the scissor
        // to this view's rectangle, also clears depth and stencil.
        const auto clearColour = findColour (clearColourId);
        glClearColor (clearColour.getRed() / 255.0f, clearColour.getGreen() / 255.0f,
                      clearColour.getBlue() / 255.0f, clearColour.getAlpha() / 255.0f);
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        if (shader != nullptr)
        {
            // With the default divisor of 2 the eye sits at z = 1.75, looking towards (0, 0, -1)
            // with y up; a larger divisor moves it closer.
            const auto eyeDistance = 3.5f / viewDistanceDivisor;
            const glm::vec3 eye (0.0f, 0.0f, eyeDistance);
            const auto view = glm::lookAt (eye, glm::vec3 (0.0f, 0.0f, -1.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
            const glm::mat4 identity (1.0f);
            const glm::vec3 lightPosition (212.132f, 212.132f, 300.0f);

            shader->useProgram();
            shader->setViewMatrix4 (glm::value_ptr (view));
            shader->setViewPositionVec3 (glm::value_ptr (eye));
            shader->setProjectionMatrix4 (glm::value_ptr (projection));
            // The model matrix starts each frame as the identity, which Model::Draw composes with
            // each mesh's transform.
            shader->setModelMatrix4 (glm::value_ptr (identity));
            shader->setLightPosVec3 (glm::value_ptr (lightPosition));
        }

        checkGLError ("OpenGLComponent::renderOpenGL pre performOpenGLRendering");
        // The hook runs after the clear, whether or not there is a shader.
        performOpenGLRendering();
    }

    void OpenGLComponent::releaseResourcesAsync()
    {
    }

    void OpenGLComponent::performOpenGLInitialization()
    {
    }

    void OpenGLComponent::performOpenGLCleanUp()
    {
    }

    void OpenGLComponent::performOpenGLRendering()
    {
    }
}
