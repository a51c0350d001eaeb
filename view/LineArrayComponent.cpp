#include "view/LineArrayComponent.h"

#include "model/AttributeNumberReader.h"
#include "view/LineArrayRenderer.h"
#include "view/ModulePopupText.h"
#include "view/opengl/BasicShader.h"
#include "view/opengl/SharedShader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <charconv>
#include <optional>

const juce::Identifier LineArrayComponent::PIXELS_PER_INCH_PERSISTENCE_NAME ("pixelsPerInch");
const juce::Identifier LineArrayComponent::USER_OFFSET_PERSISTENCE_NAME ("userOffset");
const juce::Identifier LineArrayComponent::SINGLEPICKPOINT_VIEWDATA_PPI_PERSISTENCE_NAME ("singlePickPoint_PPI");
const juce::Identifier LineArrayComponent::SINGLEPICKPOINT_VIEWDATA_OFFSET_PERSISTENCE_NAME ("singlePickPoint_userOffset");
const juce::Identifier LineArrayComponent::FRONTBACK_VIEWDATA_PPI_PERSISTENCE_NAME ("frontBack_PPI");
const juce::Identifier LineArrayComponent::FRONTBACK_VIEWDATA_OFFSET_PERSISTENCE_NAME ("frontBack_userOffset");
const juce::Identifier LineArrayComponent::GROUNDSTACK_VIEWDATA_PPI_PERSISTENCE_NAME ("groundStack_PPI");
const juce::Identifier LineArrayComponent::GROUNDSTACK_VIEWDATA_OFFSET_PERSISTENCE_NAME ("groundStack_userOffset");

namespace
{
    constexpr int persistenceVersion = 2;

    /** The camera keeps the saved camera of each array type under the type's stored value. */
    constexpr int cameraTypeKey (LineArrayType type) noexcept
    {
        return static_cast<int> (type);
    }

    static_assert (cameraTypeKey (LineArrayType::groundStack) == LineArrayCamera::groundStackType,
                   "the camera limits the ground stack's view by its key");

    struct PerTypeAttributes
    {
        LineArrayType type;
        const juce::Identifier& zoom;
        const juce::Identifier& offset;
    };

    const PerTypeAttributes perTypeAttributes[] = {
        { LineArrayType::singlePickPoint, LineArrayComponent::SINGLEPICKPOINT_VIEWDATA_PPI_PERSISTENCE_NAME, LineArrayComponent::SINGLEPICKPOINT_VIEWDATA_OFFSET_PERSISTENCE_NAME },
        { LineArrayType::frontBack, LineArrayComponent::FRONTBACK_VIEWDATA_PPI_PERSISTENCE_NAME, LineArrayComponent::FRONTBACK_VIEWDATA_OFFSET_PERSISTENCE_NAME },
        { LineArrayType::groundStack, LineArrayComponent::GROUNDSTACK_VIEWDATA_PPI_PERSISTENCE_NAME, LineArrayComponent::GROUNDSTACK_VIEWDATA_OFFSET_PERSISTENCE_NAME },
    };

    /** Offsets are read into the camera's range, within which its pans and zooms cannot
        overflow an int.
    */
    constexpr juce::int64 largestRestoredOffset = LineArrayCamera::largestOffset;

    /** Reads an offset "x, y" (one number is both coordinates), each limited to
        +/- largestRestoredOffset; nothing when a coordinate lies outside the int range.
    */
    std::optional<juce::Point<int>> readOffset (const juce::String& text)
    {
        const auto lastComma = text.lastIndexOfChar (',');
        const auto x = AttributeNumberReader::readInteger (text);
        const auto y = AttributeNumberReader::readInteger (lastComma < 0 ? text : text.substring (lastComma + 1));

        if (! x.has_value() || ! y.has_value())
            return std::nullopt;

        const auto limit = [] (int v) { return (int) juce::jlimit (-largestRestoredOffset, largestRestoredOffset, (juce::int64) v); };
        return juce::Point<int> (limit (*x), limit (*y));
    }

    /** The offset of an attribute when it is present and readable, else the given fallback. */
    juce::Point<int> readOffsetAttribute (const juce::XmlElement& element, const juce::Identifier& name, juce::Point<int> fallback)
    {
        if (! element.hasAttribute (name.toString()))
            return fallback;

        return readOffset (element.getStringAttribute (name)).value_or (fallback);
    }

    /** A zoom as the float widened to double, in general notation with up to 20 significant
        digits: 2, 10 and 3.5 are written as such. std::to_chars writes what printf's "%.20g"
        writes in the C locale, whatever the locale in use, so a decimal comma never reaches a
        project file.
    */
    juce::String writeZoom (float zoom)
    {
        char text[64];
        const auto written = std::to_chars (text, text + sizeof (text), (double) zoom, std::chars_format::general, 20);
        return juce::String (text, (size_t) (written.ptr - text));
    }

    /** The zoom of an attribute when it is present and usable, else the given fallback. */
    float readZoom (const juce::XmlElement& element, const juce::Identifier& name, float fallback)
    {
        const auto zoom = (float) AttributeNumberReader::readDoubleAttribute (element, name, fallback);
        return LineArrayCamera::isUsableZoom (zoom) ? zoom : fallback;
    }

}

//==============================================================================
LineArrayComponent::LineArrayComponent (std::shared_ptr<ILineArrayController> lineArrayController, bool shouldShowGrid, StartingMode mode)
    : LineArrayComponent (lineArrayController, shouldShowGrid, mode, std::make_unique<LineArrayRenderer> (lineArrayController))
{
}

LineArrayComponent::LineArrayComponent (std::shared_ptr<ILineArrayController> lineArrayController, bool shouldShowGrid, StartingMode mode,
                                        std::unique_ptr<ILineArrayRenderer> arrayRenderer)
    : PersistentObjectBase (persistenceVersion)
    , renderer (std::move (arrayRenderer))
    , controller (std::move (lineArrayController))
    , showGrid (shouldShowGrid)
    , camera (mode == closeUp)
{
    setColour (clearColourId, juce::Colours::blanchedalmond);

    // The scene is drawn again only when it changes: the model (the rigging panel repaints the
    // view), the camera, the grid, the mode or the size.
    setKeepsRenderedScene (true);

    if (showGrid)
        grid = std::make_unique<LineArrayGrid>();
}

LineArrayComponent::~LineArrayComponent()
{
    // A module pop-up still showing belongs to nobody else.
    for (auto i = getNumChildComponents(); --i >= 0;)
        if (auto* bubble = dynamic_cast<juce::BubbleMessageComponent*> (getChildComponent (i)))
            delete bubble;
}

//==============================================================================
void LineArrayComponent::setupTransformationMatrices (bool keepVerticalRange)
{
    const juce::ScopedLock lock (renderLock);

    camera.setSize (width, height);

    if (camera.update (keepVerticalRange, cameraTypeKey (controller->getType())))
        applyCamera();
}

void LineArrayComponent::applyCamera()
{
    modelMatrix = glm::mat4 (1.0f);
    projection = glm::ortho (camera.getViewLeft(), camera.getViewRight(), camera.getViewBottom(), camera.getViewTop(), -100.0f, 100.0f);
    renderer->setVisibleArea (juce::Rectangle<float>::leftTopRightBottom (camera.getViewLeft(), camera.getViewBottom(),
                                                                          camera.getViewRight(), camera.getViewTop()));
    invalidateScene();
}

void LineArrayComponent::recalculateView()
{
    const juce::ScopedLock lock (renderLock);

    camera.switchToType (cameraTypeKey (controller->getType()));
    setupTransformationMatrices (false);

    if (showGrid)
        setupGridPaths();

    repaint();
}

void LineArrayComponent::resized()
{
    OpenGL::OpenGLComponent::resized();

    if (width != 0 && height != 0)
    {
        setupTransformationMatrices (camera.isInitialised());

        if (showGrid)
            setupGridPaths();
    }
}

void LineArrayComponent::setupGridPaths()
{
    const juce::ScopedLock lock (renderLock);

    // Without a camera there is no rectangle to cover; the first camera brings the grid.
    if (grid == nullptr || ! camera.isInitialised())
        return;

    invalidateScene();
    grid->rebuild (camera, desktopScale);
}

void LineArrayComponent::followDesktopScale (double renderingScale)
{
    const auto scale = (float) renderingScale;

    // Also false for NaN.
    if (! (scale > 0.0f) || scale == desktopScale)
        return;

    desktopScale = scale;

    // The frame being drawn shows the new labels, so the scene it keeps is already up to date.
    if (grid != nullptr && camera.isInitialised())
        grid->rebuild (camera, desktopScale);
}

void LineArrayComponent::setModelRepository (std::shared_ptr<OpenGL::ModelRepository> repository)
{
    modelRepository = repository;
    renderer->setModelRepository (std::move (repository));
}

//==============================================================================
void LineArrayComponent::performOpenGLInitialization()
{
    checkGLError ("LineArrayComponent::performOpenGLInitialization entrance");

    basicShader = OpenGL::getSharedShader<OpenGL::BasicShader> (*currentContext);

    if (grid != nullptr)
    {
        grid->setShader (basicShader);
        grid->newOpenGLContextCreated();
    }

    renderer->setShader (shader);
    renderer->setBasicShader (basicShader);
    renderer->newOpenGLContextCreated();

    basicShader->useProgram();
    basicShader->setProjectionMatrix4 (glm::value_ptr (projection));

    checkGLError ("LineArrayComponent::performOpenGLInitialization exit");
}

void LineArrayComponent::performOpenGLCleanUp()
{
    basicShader.reset();

    if (grid != nullptr)
    {
        grid->openGLContextClosing();
        grid->setShader (nullptr);
    }

    renderer->openGLContextClosing();
    renderer->setShader (nullptr);
}

void LineArrayComponent::performOpenGLRendering()
{
    using namespace juce::gl;

    checkGLError ("LineArrayComponent::performOpenGLRendering entrance");

    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable (GL_MULTISAMPLE);
    glDisable (GL_DEPTH_TEST);

    if (basicShader != nullptr)
    {
        basicShader->useProgram();
        basicShader->setModelMatrix4 (glm::value_ptr (modelMatrix));
        basicShader->setProjectionMatrix4 (glm::value_ptr (projection));

        if (grid != nullptr)
        {
            // The desktop scale is known only once the window is on a display, and changes when
            // it moves to another; the viewport follows the context's, and so do the labels.
            if (currentContext != nullptr)
                followDesktopScale (currentContext->getRenderingScale());

            grid->renderOpenGL();
        }

        renderer->renderOpenGL();
    }

    checkGLError ("LineArrayComponent::performOpenGLRendering exit");
}

//==============================================================================
void LineArrayComponent::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        const juce::ScopedLock lock (renderLock);
        camera.beginPan();
    }

    if (diagnosticMode && event.mods.isLeftButtonDown())
        showModulePopup (event);
}

void LineArrayComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;

    const juce::ScopedLock lock (renderLock);

    camera.panBy (event.getOffsetFromDragStart());
    setupTransformationMatrices (false);

    if (showGrid)
        setupGridPaths();

    repaint();
}

void LineArrayComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    using Keys = juce::ModifierKeys;

    if (! event.mods.testFlags (Keys::shiftModifier) || ! event.mods.testFlags (Keys::ctrlModifier)
        || ! event.mods.testFlags (Keys::leftButtonModifier))
        return;

    diagnosticMode = ! diagnosticMode;

    {
        const juce::ScopedLock lock (renderLock);
        renderer->setDiagnosticMode (diagnosticMode);
        invalidateScene();
    }

    repaint();
}

void LineArrayComponent::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const juce::ScopedLock lock (renderLock);

    const auto direction = wheel.isReversed ? 1.0f : -1.0f;
    const auto factor = 1.0f + (wheel.deltaY * direction * 0.1f) / -0.2f;

    if (! camera.zoomAbout (factor, { event.x, event.y }, cameraTypeKey (controller->getType())))
        return;

    applyCamera();

    if (showGrid)
        setupGridPaths();

    repaint();
}

void LineArrayComponent::showModulePopup (const juce::MouseEvent& event)
{
    const auto module = renderer->getModuleAtPoint (camera.viewToWorld (event.mouseDownPosition));

    if (module < 1)
        return;

    glm::vec3 front (0.0f), rear (0.0f);
    controller->getForceVectors (module, front, rear);

    juce::AttributedString text;
    text.append (ModulePopupText::make (module, controller->getTotalWeight (module), front, rear));

    auto* bubble = new juce::BubbleMessageComponent();
    bubble->setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::lightslategrey);
    addChildComponent (bubble);

    const juce::Rectangle<int> target ((int) event.mouseDownPosition.x, (int) event.mouseDownPosition.y, 1, 1);
    bubble->showAt (target, text, 0, true, true);
}

//==============================================================================
juce::String LineArrayComponent::getElementName() const
{
    return "LineArrayComponent";
}

void LineArrayComponent::persist (juce::XmlElement* element) const
{
    if (element == nullptr)
        return;

    element->setAttribute (PIXELS_PER_INCH_PERSISTENCE_NAME, writeZoom (camera.getPixelsPerInch()));
    element->setAttribute (USER_OFFSET_PERSISTENCE_NAME, camera.getUserOffset().toString());

    for (const auto& attributes : perTypeAttributes)
    {
        const auto viewData = camera.getSavedViewData (cameraTypeKey (attributes.type));
        element->setAttribute (attributes.zoom, writeZoom (viewData.pixelsPerInch));
        element->setAttribute (attributes.offset, viewData.userOffset.toString());
    }
}

void LineArrayComponent::restore (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const juce::ScopedLock lock (renderLock);

    camera.setPixelsPerInch (readZoom (*element, PIXELS_PER_INCH_PERSISTENCE_NAME, camera.getPixelsPerInch()));

    const auto offset = readOffsetAttribute (*element, USER_OFFSET_PERSISTENCE_NAME, camera.getUserOffset());
    camera.setUserOffset (offset);

    for (const auto& attributes : perTypeAttributes)
    {
        auto& viewData = camera.getViewData (cameraTypeKey (attributes.type));
        const auto zoomFallback = element->hasAttribute (attributes.zoom.toString()) ? viewData.pixelsPerInch : camera.getPixelsPerInch();
        viewData.pixelsPerInch = readZoom (*element, attributes.zoom, zoomFallback);
        viewData.userOffset = readOffsetAttribute (*element, attributes.offset, offset);
    }

    setupTransformationMatrices (false);

    if (showGrid)
        setupGridPaths();

    repaint();
}
