/*
 * Wraps a real LineArrayRenderer and passes each ILineArrayRenderer call straight to it. A test
 * subclass can therefore override one virtual method to watch or alter it, while the rest behave
 * as they do in the program. The inner renderer is held by value and built from the controller,
 * and optionally from given parts.
 */
#pragma once

#include "view/LineArrayRenderer.h"

#include <memory>

/**
    An array renderer that hands every call to the system's LineArrayRenderer it owns, for the
    view tests that watch or change what reaches it: a test overrides only what it looks at.
*/
class ForwardingArrayRenderer : public ILineArrayRenderer
{
public:
    explicit ForwardingArrayRenderer (std::shared_ptr<ILineArrayController> controller)
        : inner (std::move (controller))
    {
    }

    /* For tests that build the inner renderer from parts of their own. */
    ForwardingArrayRenderer (std::shared_ptr<ILineArrayController> controller, LineArrayRenderer::Parts parts)
        : inner (std::move (controller), std::move (parts))
    {
    }

    void newOpenGLContextCreated() override                                  { inner.newOpenGLContextCreated(); }
    void renderOpenGL() override                                             { inner.renderOpenGL(); }
    void openGLContextClosing() override                                     { inner.openGLContextClosing(); }
    void releaseResourcesAsync() override                                    { inner.releaseResourcesAsync(); }
    void setShader (std::shared_ptr<OpenGL::ILightingShader> s) override     { inner.setShader (std::move (s)); }
    void setModelRepository (std::shared_ptr<OpenGL::ModelRepository> r) override { inner.setModelRepository (std::move (r)); }
    void setRenderingScale (float scale) override                            { inner.setRenderingScale (scale); }
    void setBasicShader (std::shared_ptr<OpenGL::IBasicShader> s) override   { inner.setBasicShader (std::move (s)); }
    void setDiagnosticMode (bool on) override                                { inner.setDiagnosticMode (on); }
    int getModuleAtPoint (const juce::Point<float>& p) const override        { return inner.getModuleAtPoint (p); }
    void setVisibleArea (const juce::Rectangle<float>& area) override        { inner.setVisibleArea (area); }

protected:
    /* Protected so that a subclass can call the real method after recording or changing its
       arguments. */
    LineArrayRenderer inner;
};
