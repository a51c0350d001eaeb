/*
 * Builds the centre-of-gravity marker from two owned paths, a disc and a pair of quarters, whose
 * geometry is filled once at construction. Each OpenGL context callback is passed on to both
 * paths. The shader is handed to the paths when a context is created and taken back after they
 * close. Drawing puts the disc first, so the quarters land on top of it.
 */
#include "view/CenterOfGravityRenderer.h"

namespace
{
    // A quarter turn in radians (pi / 2), used for the wedge angles.
    constexpr float quarterTurn = 1.5707964f;
}

CenterOfGravityRenderer::CenterOfGravityRenderer()
    : CenterOfGravityRenderer (std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()),
                               std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()))
{
}

CenterOfGravityRenderer::CenterOfGravityRenderer (std::unique_ptr<OpenGL::IPath> quadrants, std::unique_ptr<OpenGL::IPath> disc)
    : quadrantPath (std::move (quadrants))
    , discPath (std::move (disc))
{
    quadrantPath->setColour (juce::Colours::white);
    discPath->setColour (juce::Colours::darkcyan);
    quadrantPath->clear();
    // Clearing first means the geometry below is the paths' only content, even if injected paths
    // arrive already filled.
    discPath->clear();

    discPath->addEllipse (0.0f, 0.0f, radius, radius);

    // The quarters are slightly smaller, so the disc shows as a thin ring around them.
    const auto quarterRadius = 0.95f * radius;
    // The header places the two quarters at 90 to 180 degrees and at 0 to -90 degrees, leaving the
    // other two quarters of the disc showing.
    quadrantPath->addWedge (0.0f, 0.0f, quarterRadius, quarterRadius, quarterTurn, quarterTurn);
    quadrantPath->addWedge (0.0f, 0.0f, quarterRadius, quarterRadius, 0.0f, -quarterTurn);
}

CenterOfGravityRenderer::~CenterOfGravityRenderer()
{
    discPath.reset();
    quadrantPath.reset();
}

void CenterOfGravityRenderer::newOpenGLContextCreated()
{
    quadrantPath->setShader (shader);
    discPath->setShader (shader);
    quadrantPath->newOpenGLContextCreated();
    discPath->newOpenGLContextCreated();
}

void CenterOfGravityRenderer::renderOpenGL()
{
    // The order matters: the disc is drawn first, so the later quarters cover it and only the
    // outer ring and the two empty quarters stay dark cyan.
    discPath->renderOpenGL();
    quadrantPath->renderOpenGL();
}

void CenterOfGravityRenderer::openGLContextClosing()
{
    for (auto* path : { quadrantPath.get(), discPath.get() })
    {
        path->openGLContextClosing();
        // The shader is cleared only after each path has handled the closing context.
        path->setShader (nullptr);
    }
}
