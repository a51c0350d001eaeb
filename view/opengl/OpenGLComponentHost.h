#pragma once

#include "view/opengl/OpenGLComponent.h"

namespace OpenGL
{
    /**
        The component that owns the OpenGL context and renders, once per frame, the views
        registered with it.

        The context (OpenGL 3.2 core profile, multisampling, component painting on, continuous
        repainting off) is attached to the host at construction; the framework creates it once
        the host is showing with a non-zero size. A frame is rendered on demand, whenever the
        host or a component inside it is repainted: the host clears the whole framebuffer to
        white, then each view draws in its own rectangle, in registration order.

        Locks, always in this order: the message-manager lock (held by the framework around a
        frame), hostLock, a view's lock, then its paths and labels. The context callbacks take no
        host lock.

        A derived class whose members own the registered views must call stopRenderingViews() at
        the start of its own destructor, before its views die.
    */
    class OpenGLComponentHost : public juce::Component,
                                public juce::OpenGLRenderer
    {
    public:
        /** Configures and attaches the context. Message thread. */
        OpenGLComponentHost();

        /** Stops rendering the views (stopRenderingViews()). */
        ~OpenGLComponentHost() override;

        /** Lays out the children through componentResized(), then turns each view's bounds into
            its bottom-left glOrigin. Message thread.
        */
        void resized() override;

        /** Hook for the derived class's layout, called by resized() under hostLock; empty here. */
        virtual void componentResized();

        /** Passes the context's creation on to each view in registration order. Render thread. */
        void newOpenGLContextCreated() override;

        /** Passes the context's closing on to each view in registration order. Render thread. */
        void openGLContextClosing() override;

        /** Clears the framebuffer to white and renders each view in registration order, holding
            hostLock. After a frame at a new framebuffer size it requests one more, in which the
            views that keep their scenes draw them again. Render thread.
        */
        void renderOpenGL() override;

        /** Registers a view to be rendered, unless it is already registered; there is no removal.
            The view must be a direct child of the host and outlive the context's attachment.
            Message thread, before the host is first shown; takes no lock.
        */
        void addComponent (OpenGLComponent* component);

    protected:
        /** Detaches the context, which makes the render thread close it for the views and stop,
            then forgets the views; nothing is drawn afterwards. A derived class whose members own
            the views calls it first in its destructor, as the host's own destructor does. Message
            thread; waits for the render thread.
        */
        void stopRenderingViews();

        juce::CriticalSection hostLock;
        juce::OpenGLContext openGLContext;

        /** The registered views in registration order; not owned. */
        juce::Array<OpenGLComponent*> components;

    private:
        /** The whole framebuffer of the last frame; render thread. */
        juce::Rectangle<int> lastFramebufferArea;

        JUCE_DECLARE_NON_COPYABLE (OpenGLComponentHost)
    };
}
