#include "view/opengl/OpenGLComponentHost.h"

using namespace juce::gl;

namespace OpenGL
{
    OpenGLComponentHost::OpenGLComponentHost()
    {
        // The context is set up and attached before anything else is added to the host.
        openGLContext.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
        openGLContext.setMultisamplingEnabled (true);
        openGLContext.setComponentPaintingEnabled (true);
        openGLContext.setContinuousRepainting (false);
        openGLContext.setPixelFormat (juce::OpenGLPixelFormat());
        openGLContext.setRenderer (this);
        openGLContext.attachTo (*this);
    }

    OpenGLComponentHost::~OpenGLComponentHost()
    {
        stopRenderingViews();
    }

    void OpenGLComponentHost::resized()
    {
        const juce::ScopedLock sl (hostLock);

        componentResized();

        // The framework's origin is top left, OpenGL's bottom left.
        for (auto* component : components)
        {
            const auto bounds = component->getBoundsInParent();
            component->glOrigin = { bounds.getX(), getHeight() - component->getHeight() - bounds.getY() };
        }
    }

    void OpenGLComponentHost::componentResized()
    {
    }

    void OpenGLComponentHost::newOpenGLContextCreated()
    {
        for (auto* component : components)
            component->newOpenGLContextCreated();
    }

    void OpenGLComponentHost::openGLContextClosing()
    {
        for (auto* component : components)
            component->openGLContextClosing();
    }

    void OpenGLComponentHost::renderOpenGL()
    {
        const juce::ScopedLock sl (hostLock);

        // The framework has set the viewport to the whole framebuffer.
        GLint viewport[4] = {};
        glGetIntegerv (GL_VIEWPORT, viewport);
        const juce::Rectangle<int> framebufferArea (viewport[0], viewport[1], viewport[2], viewport[3]);
        const auto framebufferResized = framebufferArea != lastFramebufferArea;
        lastFramebufferArea = framebufferArea;

        glClearColor (1.0f, 1.0f, 1.0f, 1.0f);
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        for (auto* component : components)
            component->renderOpenGL();

        // The software renderer may still draw the first frame after a resize into a window
        // buffer of the old size, cutting the picture off: the scenes kept from it are drawn
        // again in one more frame.
        if (framebufferResized)
        {
            for (auto* component : components)
                component->invalidateScene();

            openGLContext.triggerRepaint();
        }
    }

    void OpenGLComponentHost::addComponent (OpenGLComponent* component)
    {
        components.addIfNotAlreadyThere (component);
    }

    void OpenGLComponentHost::stopRenderingViews()
    {
        // Detaching stops the render thread, which closes the context for the views first.
        if (openGLContext.isAttached())
            openGLContext.detach();

        components.clear();
    }
}
