#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/ILightingShader.h"
#include "view/opengl/IRenderer.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

/**
    The renderer of a whole rig in one array view: the hoist chains, the flybar or the ground
    frame, every module with its rear link and pins, the centre-of-gravity marker and, in the
    diagnostic mode, the link-force arrows. It draws with the lighting shader (the part models)
    and the basic shader (the flat overlays), reading all geometry afresh from the line-array
    controller in every frame.

    The context callbacks and drawing run on the render thread inside the array view's lock;
    setModelRepository(), setDiagnosticMode(), getModuleAtPoint() and setVisibleArea() run on the
    message thread.
*/
class ILineArrayRenderer : public OpenGL::IRenderer<OpenGL::ILightingShader>
{
public:
    ~ILineArrayRenderer() override = default;

    /** Stores the basic shader and hands it to the flat overlays. */
    virtual void setBasicShader (std::shared_ptr<OpenGL::IBasicShader> shader) = 0;

    /** Switches the link-force arrows on or off from the next frame. */
    virtual void setDiagnosticMode (bool shouldShowForces) = 0;

    /** Returns the element under a point of the view given in world inches (pick point at the
        origin, y up): 0 for the frame, a module number from 1, or -1 for nothing.
    */
    virtual int getModuleAtPoint (const juce::Point<float>& point) const = 0;

    /** Tells the renderer which world rectangle (inches) the view shows, so that it may leave
        out the modules that lie wholly outside it; an empty rectangle shows everything. A
        renderer may ignore it. Message thread, under the view's lock.
    */
    virtual void setVisibleArea (const juce::Rectangle<float>&) {}
};
