#include "view/LineArrayComponent.h"

#include "view/LineArrayRenderer.h"
#include "view/ModulePopupText.h"
#include "view/opengl/BasicShader.h"
#include "view/opengl/SharedShader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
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
        const auto x = PersistentObjectBase::readInteger (text);
        const auto y = PersistentObjectBase::readInteger (lastComma < 0 ? text : text.substring (lastComma + 1));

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
        digits: 2, 10 and 3.5 are written as such.
    */
    juce::String writeZoom (float zoom)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.20g", (double) zoom);
        return text;
    }

    /** The zoom of an attribute when it is present and usable, else the given fallback. */
    float readZoom (const juce::XmlElement& element, const juce::Identifier& name, float fallback)
    {
        const auto zoom = (float) PersistentObjectBase::readDoubleAttribute (element, name, fallback);
        return LineArrayCamera::isUsableZoom (zoom) ? zoom : fallback;
    }

    /** Calls f with first, first + step, ... while the value lies within limit (at or below it
        for a positive step, at or above it for a negative one). The values are computed from a
        count rather than summed, so that a range far from the origin, where adding the step to
        a float changes nothing, still ends; no screen needs more than maximumSteps lines.
    */
    template <typename Function>
    void forEachStep (float first, float limit, float step, Function&& f)
    {
        constexpr int maximumSteps = 100000;

        for (int i = 0; i < maximumSteps; ++i)
        {
            const auto value = first + (float) i * step;

            if (step > 0.0f ? value > limit : value < limit)
                break;

            f (value);
        }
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
    , labelFont (17.0f, juce::Font::bold)
    , renderer (std::move (arrayRenderer))
    , controller (std::move (lineArrayController))
    , showGrid (shouldShowGrid)
    , startingMode (mode)
    , camera (mode == closeUp)
{
    setColour (clearColourId, juce::Colours::blanchedalmond);

    // The scene is drawn again only when it changes: the model (the rigging panel repaints the
    // view), the camera, the grid, the mode or the size.
    setKeepsRenderedScene (true);

    if (showGrid)
    {
        gridPath.reset (OpenGL::IPath::createInstance());
        minorGridPath.reset (OpenGL::IPath::createInstance());
        gridPath->setColour (juce::Colours::black);
        minorGridPath->setColour (juce::Colours::lightblue);
    }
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

    if (camera.update (keepVerticalRange, (int) controller->getType()))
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

    camera.switchToType ((int) controller->getType());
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
    if (gridPath == nullptr || minorGridPath == nullptr || ! camera.isInitialised())
        return;

    invalidateScene();
    gridPath->clear();
    minorGridPath->clear();

    while (! labels.isEmpty())
        spareLabels.add (labels.removeAndReturn (labels.size() - 1));

    const auto left = camera.getViewLeft();
    const auto right = camera.getViewRight();
    const auto top = camera.getViewTop();
    const auto bottom = camera.getViewBottom();

    gridPath->startNewSubPath (0.0f, top, 0.0f);
    gridPath->lineTo (0.0f, bottom, 0.0f);

    forEachStep (std::trunc (left / 10.0f) * 10.0f, right, 10.0f, [&] (float x)
    {
        minorGridPath->startNewSubPath (x, top, 0.0f);
        minorGridPath->lineTo (x, bottom, 0.0f);
    });

    forEachStep (std::trunc (top / 50.0f) * 50.0f + 50.0f, bottom - 50.0f, -50.0f, [&] (float y)
    {
        gridPath->startNewSubPath (left, y, 0.0f);
        gridPath->lineTo (right, y, 0.0f);
        addLabel (juce::String (y), -17.0f, y + 7.0f, -2.0f, y, juce::Justification::bottomRight);
    });

    forEachStep (std::trunc (top / 10.0f) * 10.0f, bottom, -10.0f, [&] (float y)
    {
        minorGridPath->startNewSubPath (left, y, 0.0f);
        minorGridPath->lineTo (right, y, 0.0f);
    });

    // The labels along the pick point's level stand at 30 + 50k inches, each showing its own x.
    forEachStep (std::trunc ((left - 50.0f) / 50.0f) * 50.0f - 50.0f + 30.0f, right + 50.0f, 50.0f, [&] (float x)
    {
        addLabel (juce::String (x), x - 5.0f, 0.0f, x + 5.0f, -7.0f, juce::Justification::centredTop);
    });
}

void LineArrayComponent::addLabel (const juce::String& text, float x1, float y1, float x2, float y2, const juce::Justification& justification)
{
    std::unique_ptr<OpenGL::Label> label;

    if (! spareLabels.isEmpty())
    {
        label.reset (spareLabels.removeAndReturn (spareLabels.size() - 1));
    }
    else
    {
        label = std::make_unique<OpenGL::Label>();
        label->setShader (basicShader);
        label->setReferenceSize (50, 17);
        label->setFont (labelFont);
        label->setTextColour (juce::Colours::black);
    }

    label->setJustificationType (justification);
    label->setText (text);

    // The text image gets sharper as the view zooms in.
    const auto scale = juce::jlimit (1, 20, (int) (camera.getPixelsPerInch() / camera.getDefaultPixelsPerInch()));
    label->setRenderingScale ((float) scale);

    label->setPosition (x1, y1, x2, y2);
    label->composeIfNeeded();
    labels.add (label.release());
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

    if (showGrid)
    {
        for (auto* path : { gridPath.get(), minorGridPath.get() })
        {
            path->setShader (basicShader);
            path->newOpenGLContextCreated();
        }

        for (auto* labelList : { &labels, &spareLabels })
        {
            for (auto* label : *labelList)
            {
                label->setShader (basicShader);
                label->newOpenGLContextCreated();
            }
        }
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

    if (showGrid)
    {
        for (auto* path : { gridPath.get(), minorGridPath.get() })
        {
            path->openGLContextClosing();
            path->setShader (nullptr);
        }

        for (auto* labelList : { &labels, &spareLabels })
        {
            for (auto* label : *labelList)
            {
                label->openGLContextClosing();
                label->setShader (nullptr);
            }
        }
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

        if (showGrid)
        {
            minorGridPath->renderOpenGL();
            gridPath->renderOpenGL();

            for (auto* label : labels)
                label->renderOpenGL();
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

    if (! camera.zoomAbout (factor, { event.x, event.y }, (int) controller->getType()))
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
        const auto viewData = camera.getSavedViewData ((int) attributes.type);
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
        auto& viewData = camera.getViewData ((int) attributes.type);
        const auto zoomFallback = element->hasAttribute (attributes.zoom.toString()) ? viewData.pixelsPerInch : camera.getPixelsPerInch();
        viewData.pixelsPerInch = readZoom (*element, attributes.zoom, zoomFallback);
        viewData.userOffset = readOffsetAttribute (*element, attributes.offset, offset);
    }

    setupTransformationMatrices (false);

    if (showGrid)
        setupGridPaths();

    repaint();
}
