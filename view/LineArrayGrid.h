#pragma once

#include "view/LineArrayCamera.h"
#include "view/opengl/IBasicShader.h"
#include "view/opengl/IPath.h"
#include "view/opengl/IRenderer.h"
#include "view/opengl/Label.h"

#include <memory>

/**
    The inch grid of an array view over its visible rectangle: light-blue lines every 10 inches,
    the black vertical axis and black horizontal lines every 50 inches, with the numeric labels
    of those lines left of the axis and labels along the pick point's level at 30 + 50k inches.

    Labels are never destroyed before the grid: a rebuild moves those in use to the spares and
    takes them back as it needs them, so the labels made are the most ever shown at once.

    The owner rebuilds the grid on the message thread, and on the render thread when a frame
    comes at a new desktop scale, and passes on the context callbacks on the render thread,
    holding its own lock for all of them; the paths and labels take theirs after it. The owner's
    render call has made the basic shader current and set its matrices.
*/
class LineArrayGrid : public OpenGL::IRenderer<OpenGL::IBasicShader>
{
public:
    LineArrayGrid();
    ~LineArrayGrid() override;

    /** Lays the lines and labels out anew over the camera's visible rectangle, composing the
        labels' text at a scale that grows with the zoom past the camera's default zoom, in whole
        steps from 1 to 20, times desktopScale: the framebuffer pixels per component pixel of the
        view (1 on an ordinary display, 2 on a HiDPI one), so that the text has a pixel of its
        own for each pixel it covers. The labels' world positions do not depend on it. The camera
        must have a rectangle, and desktopScale must be above 0. Message thread, or render thread
        inside the owner's render call; owner's lock held.
    */
    void rebuild (const LineArrayCamera& camera, float desktopScale);

    /** Hands the shader to the paths and to every label, in use or spare, and passes the new
        context on to them. Render thread.
    */
    void newOpenGLContextCreated() override;

    /** Draws the light-blue lines, then the black ones over them, then the labels in use. */
    void renderOpenGL() override;

    /** Passes the closing on to the paths and to every label and takes the shader back from them. */
    void openGLContextClosing() override;

    /** Nothing to release: the paths and labels release their objects when the context closes. */
    void releaseResourcesAsync() override {}

    /** The labels drawn, and those kept for reuse; for inspection. */
    const juce::OwnedArray<OpenGL::Label>& getLabels() const noexcept       { return labels; }
    const juce::OwnedArray<OpenGL::Label>& getSpareLabels() const noexcept  { return spareLabels; }

private:
    std::unique_ptr<OpenGL::IPath> gridPath;
    std::unique_ptr<OpenGL::IPath> minorGridPath;
    juce::OwnedArray<OpenGL::Label> labels;
    juce::OwnedArray<OpenGL::Label> spareLabels;
    juce::Font labelFont;

    /** Puts a label in use, reusing a spare one if there is one. */
    void addLabel (const juce::String& text, float x1, float y1, float x2, float y2,
                   const juce::Justification& justification, float scale);

    JUCE_DECLARE_NON_COPYABLE (LineArrayGrid)
};
