#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "tests/support/OpenGLTestFixture.h"
#include "view/CenterOfGravityRenderer.h"
#include "view/FrameAssemblyRenderer.h"
#include "view/GroundFrameRenderer.h"
#include "view/LineArrayComponent.h"
#include "view/SpeakerRenderer.h"
#include "view/VectorRenderer.h"
#include "view/opengl/ModelRepository.h"
#include "BundledModels.h"
#include "ForwardingArrayRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>
#include <vector>

// Leaving out the modules outside the visible area must change no pixel: the real rig, drawn
// from the part models in a real view, is compared frame against frame with and without culling.
namespace
{
    using GLTest::FramebufferPixels;

    /** The system's module renderer, noting where each module of a frame is drawn. */
    class PlacedModules : public SpeakerRenderer
    {
    public:
        void render (const ILineArrayController* controller, int module, bool drawRearLink, bool groundStack) override
        {
            glm::mat4 placement (1.0f);
            shader->getModelMatrix4 (glm::value_ptr (placement), sizeof (placement));
            placements[module] = placement;
            SpeakerRenderer::render (controller, module, drawRearLink, groundStack);
        }

        std::map<int, glm::mat4> placements;
    };

    /** The system's array renderer, drawing the modules with the given renderer, with culling
        that the test switches on and off.
    */
    class SwitchedCulling : public ForwardingArrayRenderer
    {
    public:
        SwitchedCulling (std::shared_ptr<ILineArrayController> controller, std::unique_ptr<ISpeakerRenderer> modules)
            : ForwardingArrayRenderer (controller, makeParts (controller, std::move (modules)))
        {
        }

        void setVisibleArea (const juce::Rectangle<float>& area) override { visibleArea = area; }

        void renderOpenGL() override
        {
            inner.setVisibleArea (culling ? visibleArea : juce::Rectangle<float>());
            ForwardingArrayRenderer::renderOpenGL();
        }

        /** What the view shows, as it told the renderer: x right, y up, inches. */
        juce::Rectangle<float> visibleArea;
        bool culling = true;

    private:
        static LineArrayRenderer::Parts makeParts (std::shared_ptr<ILineArrayController> controller, std::unique_ptr<ISpeakerRenderer> modules)
        {
            LineArrayRenderer::Parts parts;
            parts.chainPath.reset (OpenGL::IPath::createInstance());
            parts.centerOfGravityRenderer = std::make_unique<CenterOfGravityRenderer>();
            parts.speakerRenderer = std::move (modules);
            parts.frameAssemblyRenderer = std::make_unique<FrameAssemblyRenderer> (std::move (controller));
            parts.groundFrameRenderer = std::make_unique<GroundFrameRenderer>();
            parts.vectorRenderer = std::make_unique<VectorRenderer>();
            return parts;
        }
    };

    /** A rig: its type, its number of modules, the splay angle of every module after the first
        and module 1's aiming angle (the lowest or the highest the rig takes).
    */
    struct CullingCase
    {
        const char* name;
        LineArrayType type;
        int modules;
        int splayAngle;
        bool highestAimingAngle;
    };

    std::ostream& operator<< (std::ostream& stream, const CullingCase& c) { return stream << c.name; }

    // The close-up view as the rigging panel has it: 60 x 20 inches at 10 pixels per inch.
    const juce::Rectangle<int> viewBounds (20, 20, 600, 200);
    constexpr float pixelsPerInch = 10.0f;

    class ArrayViewCulling : public GLTest::OpenGLTestFixture,
                             public ::testing::WithParamInterface<CullingCase>
    {
    protected:
        void SetUp() override
        {
            const auto& c = GetParam();
            ASSERT_TRUE (controller->setType (c.type));
            ASSERT_TRUE (controller->setNumberOfModules (c.modules));

            for (int k = 2; k <= c.modules; ++k)
                ASSERT_TRUE (controller->setSplayAngle (k, c.splayAngle));

            ASSERT_TRUE (controller->setAimingAngle (c.highestAimingAngle ? controller->getMaximumAimingAngle()
                                                                          : controller->getMinimumAimingAngle()));

            auto placed = std::make_unique<PlacedModules>();
            modules = placed.get();
            auto switched = std::make_unique<SwitchedCulling> (controller, std::move (placed));
            renderer = switched.get();
            view = &host->createView<LineArrayComponent> (viewBounds, controller, false, LineArrayComponent::closeUp, std::move (switched));
            // Without the part models every frame would be the same, culled or not.
            ASSERT_TRUE (bundledModelFolder().getChildFile (OpenGL::ModelRepository::getFileName (OpenGL::ModelRepository::speakerModel)).existsAsFile()) << bundledModelFolder().getFullPathName();
            view->setModelRepository (std::make_shared<OpenGL::ModelRepository> (bundledModelFolder()));
            view->recalculateView();
            ASSERT_TRUE (showHost (viewBounds.getRight() + 20, viewBounds.getBottom() + 20));
        }

        /** Moves the camera, through the view's own restore, so that the visible area's left and
            top edges come as near the given ones as the camera's limits allow.
        */
        void moveCamera (float left, float top)
        {
            // The pan offset in use, which the camera's limits may have moved from the one asked for.
            juce::XmlElement element (view->getElementName());
            view->persist (&element);
            const auto current = element.getStringAttribute (LineArrayComponent::USER_OFFSET_PERSISTENCE_NAME);
            const juce::Point<int> inUse (current.getIntValue(), current.fromLastOccurrenceOf (",", false, false).getIntValue());

            const auto& shown = renderer->visibleArea;
            const auto offset = inUse + juce::Point<float> ((left - shown.getX()) * pixelsPerInch,
                                                            (top - shown.getBottom()) * pixelsPerInch).roundToInt();
            element.setAttribute (LineArrayComponent::PIXELS_PER_INCH_PERSISTENCE_NAME, (double) pixelsPerInch);
            element.setAttribute (LineArrayComponent::USER_OFFSET_PERSISTENCE_NAME, offset.toString());
            view->restore (&element);
        }

        /** Draws a frame with culling switched on or off; returns its pixels and how many modules
            it drew.
        */
        FramebufferPixels drawFrame (bool culling, int& modulesDrawn)
        {
            renderer->culling = culling;
            modules->placements.clear();
            view->repaint();
            auto pixels = host->captureFrame();
            modulesDrawn = (int) modules->placements.size();
            return pixels;
        }

        /** Each module's bounding rectangle where the rig puts it, in the view's inches. */
        std::map<int, juce::Rectangle<float>> placedModuleRectangles()
        {
            int drawn = 0;
            drawFrame (false, drawn);
            std::map<int, juce::Rectangle<float>> placed;

            for (const auto& [module, placement] : modules->placements)
            {
                juce::Rectangle<float> bounds;
                controller->getBoundingRect (module, bounds);
                std::vector<float> xs, ys;

                for (const auto& corner : { bounds.getTopLeft(), bounds.getTopRight(), bounds.getBottomLeft(), bounds.getBottomRight() })
                {
                    const auto p = placement * glm::vec4 (corner.x, corner.y, 0.0f, 1.0f);
                    xs.push_back (p.x);
                    ys.push_back (p.y);
                }

                placed[module] = juce::Rectangle<float>::leftTopRightBottom (*std::min_element (xs.begin(), xs.end()), *std::min_element (ys.begin(), ys.end()),
                                                                             *std::max_element (xs.begin(), xs.end()), *std::max_element (ys.begin(), ys.end()));
            }

            return placed;
        }

        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        SwitchedCulling* renderer = nullptr;
        PlacedModules* modules = nullptr;
        LineArrayComponent* view = nullptr;
    };

    /** Where the view's left and top edges stand, in inches (y up). */
    struct CameraPlace
    {
        float left, top;
        juce::String what;
    };

    /** Places that put each edge of the view across a module's rectangle, just outside it (so
        that only the parts that reach beyond the rectangle may show) and just beyond the culling
        margin from it, for the first, a middle and the last module.
    */
    std::vector<CameraPlace> placesAround (const std::map<int, juce::Rectangle<float>>& modules, float width, float height)
    {
        std::vector<CameraPlace> places;
        const auto last = (int) modules.size();

        for (const auto module : { 1, (last + 1) / 2, last })
        {
            const auto& r = modules.at (module);
            const auto c = r.getCentre();

            for (const auto& [gap, where] : { std::pair<float, const char*> { 0.0f, "across" },
                                             { 0.5f, "just outside" },
                                             { LineArrayRenderer::cullingMargin + 0.5f, "beyond the margin of" } })
            {
                const auto name = "module " + juce::String (module) + " " + where + " the ";

                // How far the module's centre lies outside a vertical and a horizontal edge.
                const auto outX = gap > 0.0f ? gap + r.getWidth() / 2 : 0.0f;
                const auto outY = gap > 0.0f ? gap + r.getHeight() / 2 : 0.0f;

                places.push_back ({ c.x + outX, c.y + height / 2, name + "left edge" });
                places.push_back ({ c.x - outX - width, c.y + height / 2, name + "right edge" });
                places.push_back ({ c.x - width / 2, c.y + outY + height, name + "bottom edge" });
                places.push_back ({ c.x - width / 2, c.y - outY, name + "top edge" });
            }
        }

        return places;
    }

    TEST_P (ArrayViewCulling, ACulledFrameIsTheUnculledFramePixelForPixel)
    {
        const auto rectangles = placedModuleRectangles();
        ASSERT_EQ ((int) rectangles.size(), GetParam().modules);

        const auto width = viewBounds.getWidth() / pixelsPerInch;
        const auto height = viewBounds.getHeight() / pixelsPerInch;
        auto places = placesAround (rectangles, width, height);

        // Front-back: the rear chain alone, the front chain just past the view's right edge.
        if (GetParam().type == LineArrayType::frontBack)
            places.push_back ({ -0.5f - width, 20.0f, "the second chain alone" });

        int culled = 0;

        for (const auto& place : places)
        {
            moveCamera (place.left, place.top);

            int drawnCulled = 0, drawnUnculled = 0;
            const auto culledFrame = drawFrame (true, drawnCulled);
            const auto unculledFrame = drawFrame (false, drawnUnculled);
            ASSERT_TRUE (culledFrame.isValid() && unculledFrame.isValid());
            ASSERT_EQ (drawnUnculled, GetParam().modules);

            int different = 0;
            for (size_t i = 0; i < culledFrame.rgba.size(); ++i)
                different += culledFrame.rgba[i] != unculledFrame.rgba[i] ? 1 : 0;

            EXPECT_EQ (different, 0) << place.what << ", view " << renderer->visibleArea.toString() << ", "
                                     << drawnCulled << " of " << drawnUnculled << " modules drawn";
            culled += drawnUnculled - drawnCulled;
        }

        EXPECT_GT (culled, 0) << "no place left a module out";
    }

    INSTANTIATE_TEST_SUITE_P (
        Rigs, ArrayViewCulling,
        ::testing::Values (CullingCase { "SinglePickPointCurledRoundAtTheLargestSplay", LineArrayType::singlePickPoint, 24, 20, true },
                           CullingCase { "SinglePickPointStraightAtTheLowestAim", LineArrayType::singlePickPoint, 16, 0, false },
                           CullingCase { "FrontBack", LineArrayType::frontBack, 16, 8, true },
                           CullingCase { "GroundStackCurledBack", LineArrayType::groundStack, 8, 20, true }),
        [] (const auto& info) { return std::string (info.param.name); });
}
