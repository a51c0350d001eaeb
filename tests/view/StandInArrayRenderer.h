#pragma once

#include "view/ILineArrayRenderer.h"

/**
    An array renderer that draws nothing and finds no module, for the view tests that put their
    own scene or records in place of the array's: a test overrides only what it looks at.
*/
class StandInArrayRenderer : public ILineArrayRenderer
{
public:
    void newOpenGLContextCreated() override {}
    void renderOpenGL() override {}
    void openGLContextClosing() override {}
    void releaseResourcesAsync() override {}
    void setBasicShader (std::shared_ptr<OpenGL::IBasicShader>) override {}
    void setDiagnosticMode (bool) override {}
    int getModuleAtPoint (const juce::Point<float>&) const override { return -1; }
};
