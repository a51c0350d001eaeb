#pragma once

#include "model/ILineArrayController.h"
#include "model/LineArrayType.h"
#include "model/PersistentObjectBase.h"
#include "view/ILineArrayRenderer.h"
#include "view/LineArrayCamera.h"
#include "view/LineArrayGrid.h"
#include "view/opengl/IBasicShader.h"
#include "view/opengl/OpenGLComponent.h"

#include <glm/glm.hpp>

#include <memory>

/**
    The side view of the rigged array: the array scene drawn in an orthographic projection, in
    inches, with the pick point at the world origin, x to the front of the modules and y up.

    The view owns its camera (zoom in pixels per inch, pan offset in pixels, the visible world
    rectangle and the projection), an optional inch grid with numeric labels, the array renderer
    and one saved camera per array type, which it swaps when the array type changes and writes
    into the project file. It is panned by dragging with the right mouse button and zoomed about
    the cursor with the wheel; a double-click with shift and control held switches the hidden
    diagnostic mode, which draws the link forces and shows a module's forces on a left click.

    The view is a child of an OpenGL::OpenGLComponentHost and is drawn into its context. Layout,
    mouse handling, model notifications and persistence run on the message thread; the context
    callbacks on the render thread, where a frame at a new rendering scale has the grid's labels
    composed again for it. The view's lock (renderLock) serialises camera and grid updates
    against drawing; it comes after the host's lock and before those of the view's paths and
    labels.
*/
class LineArrayComponent : public OpenGL::OpenGLComponent,
                           public PersistentObjectBase
{
public:
    /** Selects the view's constants; any value other than closeUp takes those of overview. */
    enum StartingMode
    {
        overview = 0,
        closeUp = 1
    };

    /** The saved camera of one array type: pan offset in pixels and zoom in pixels per inch. */
    using ViewData = LineArrayCamera::ViewData;

    static const juce::Identifier PIXELS_PER_INCH_PERSISTENCE_NAME;
    static const juce::Identifier USER_OFFSET_PERSISTENCE_NAME;
    static const juce::Identifier SINGLEPICKPOINT_VIEWDATA_PPI_PERSISTENCE_NAME;
    static const juce::Identifier SINGLEPICKPOINT_VIEWDATA_OFFSET_PERSISTENCE_NAME;
    static const juce::Identifier FRONTBACK_VIEWDATA_PPI_PERSISTENCE_NAME;
    static const juce::Identifier FRONTBACK_VIEWDATA_OFFSET_PERSISTENCE_NAME;
    static const juce::Identifier GROUNDSTACK_VIEWDATA_PPI_PERSISTENCE_NAME;
    static const juce::Identifier GROUNDSTACK_VIEWDATA_OFFSET_PERSISTENCE_NAME;

    /** Makes a view over the controller, with the inch grid or without it, at the mode's default
        zoom and without a pan. No camera exists until the first resize with a non-zero size.
        Message thread.
    */
    LineArrayComponent (std::shared_ptr<ILineArrayController> controller, bool showGrid, StartingMode mode);

    /** Makes a view that draws the rig with the given renderer instead of a LineArrayRenderer. */
    LineArrayComponent (std::shared_ptr<ILineArrayController> controller, bool showGrid, StartingMode mode,
                        std::unique_ptr<ILineArrayRenderer> arrayRenderer);

    /** Releases the renderer, the labels and the paths without any OpenGL call: the host has
        detached its context, and with it run performOpenGLCleanUp(), before the view dies.
    */
    ~LineArrayComponent() override;

    /** Switches to the camera saved for the controller's array type if it has changed, then
        recomputes the camera and the grid and repaints. Called whenever the array type has
        changed. Message thread, under the view's lock.
    */
    void recalculateView();

    /** Hands the model repository to the renderer; the part renderers fetch their models from it
        when the context is created, so it must arrive before. Message thread.
    */
    void setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository) override;

    //==============================================================================
    /** Starts a pan (right button); in the diagnostic mode a left click on a module shows its
        weight and link forces in a bubble.
    */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Pans with the right button: the scene follows the mouse, up to the camera's limits. */
    void mouseDrag (const juce::MouseEvent& event) override;

    /** Shift, control and the left button together switch the diagnostic mode. */
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** Zooms about the point under the cursor. */
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** Computes the first camera from the pan offset at the first non-zero size; afterwards keeps
        the visible vertical range, so the zoom follows the height.
    */
    void resized() override;

    //==============================================================================
    /** "LineArrayComponent". */
    juce::String getElementName() const override;

    /** Writes the current camera and the camera saved for each of the types 1, 2 and 4. */
    void persist (juce::XmlElement* element) const override;

    /** Reads the current camera and the saved ones; a missing attribute keeps the value in use,
        and so does a zoom that is not finite or not above 0.1 and at most 200 pixels per inch.
        The model has been restored first and the view switched to its type.
    */
    void restore (const juce::XmlElement* element) override;

protected:
    void performOpenGLInitialization() override;
    void performOpenGLCleanUp() override;
    void performOpenGLRendering() override;

private:
    friend struct LineArrayComponentInspector;

    std::unique_ptr<LineArrayGrid> grid;
    std::unique_ptr<ILineArrayRenderer> renderer;
    glm::mat4 modelMatrix { 1.0f };
    std::shared_ptr<OpenGL::IBasicShader> basicShader;
    std::shared_ptr<ILineArrayController> controller;
    bool showGrid;
    LineArrayCamera camera;
    bool diagnosticMode = false;

    /** The framebuffer pixels per component pixel for which the grid's labels are composed: 1
        until a frame brings the context's rendering scale, which a view laid out before its
        window is on the desktop cannot know. View's lock.
    */
    float desktopScale = 1.0f;

    /** Recomputes the visible rectangle and the projection (Message thread, view's lock). */
    void setupTransformationMatrices (bool keepVerticalRange);

    /** Rebuilds the grid lines and labels for the visible rectangle at the desktop scale last
        seen (view's lock held).
    */
    void setupGridPaths();

    /** Takes the rendering scale of the frame being drawn as the desktop scale and, when it
        differs from the one the labels were composed for, rebuilds the grid for it; a scale that
        is not above 0 is ignored. Render thread, inside performOpenGLRendering(), view's lock held.
    */
    void followDesktopScale (double renderingScale);

    /** The projection and model matrix of the camera's visible rectangle. */
    void applyCamera();

    /** Shows the weight and link forces of the module under a click in a bubble. */
    void showModulePopup (const juce::MouseEvent& event);

    JUCE_DECLARE_NON_COPYABLE (LineArrayComponent)
};
