#pragma once

#include "view/ICenterOfGravityRenderer.h"
#include "view/opengl/IPath.h"

#include <memory>

/**
    The centre-of-gravity marker: a dark cyan disc of radius 1.5 inches under two white quarters
    of 0.95 times that radius, the upper-left one (90 to 180 degrees) and the lower-right one
    (0 to -90 degrees). The geometry is made once, at construction, on the message thread.
*/
class CenterOfGravityRenderer : public ICenterOfGravityRenderer
{
public:
    /** Makes the marker with two paths from OpenGL::IPath::createInstance(). */
    CenterOfGravityRenderer();

    /** Makes the marker on the given quarter and disc paths, which it owns and fills. */
    CenterOfGravityRenderer (std::unique_ptr<OpenGL::IPath> quadrants, std::unique_ptr<OpenGL::IPath> disc);

    ~CenterOfGravityRenderer() override;

    /** Hands the marker's basic shader to both paths and passes the callback on. */
    void newOpenGLContextCreated() override;

    /** Draws the disc, then the quarters over it, at the shader's current model matrix. */
    void renderOpenGL() override;

    /** Passes the callback on and takes the shader back from both paths. */
    void openGLContextClosing() override;

    /** Nothing to release: the paths release their objects when the context closes. */
    void releaseResourcesAsync() override {}

    /** The disc's radius in inches. */
    static constexpr float discRadius = 1.5f;

private:
    std::unique_ptr<OpenGL::IPath> quadrantPath;
    std::unique_ptr<OpenGL::IPath> discPath;
    float radius = discRadius;

    JUCE_DECLARE_NON_COPYABLE (CenterOfGravityRenderer)
};
