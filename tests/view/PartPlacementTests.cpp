#include "tests/view/PartRendererTestSupport.h"
#include "view/CrossbarRenderer.h"
#include "view/FrameAssemblyRenderer.h"
#include "view/GroundFrameRenderer.h"
#include "view/QRPinRenderer.h"
#include "view/RearLinkRenderer.h"
#include "view/SpeakerRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

// The part models, taken through the transforms the renderers use, lie where the rig's geometry
// says: the parts fill their bounding rectangles, the pins sit in the holes of the parts they
// join, the rear links join the modules they link and the crossbars cross the flybar at their
// pick points.

using namespace PartTest;
using OpenGL::ModelRepository;

namespace
{
    glm::mat4 rotationZ (float degrees)
    {
        return glm::rotate (glm::mat4 (1.0f), degrees * 0.017453292f, glm::vec3 (0, 0, 1));
    }

    glm::mat4 translation (const glm::vec3& v)
    {
        return glm::translate (glm::mat4 (1.0f), v);
    }

    glm::vec2 xy (const glm::vec3& v)
    {
        return { v.x, v.y };
    }

    //==============================================================================================
    struct BoundsCase
    {
        const char* part;
        ModelId model;
        LineArrayType type;
        int element;

        friend std::ostream& operator<< (std::ostream& out, const BoundsCase& c) { return out << c.part; }
    };

    class PartBounds : public ::testing::TestWithParam<BoundsCase>
    {
    };

    TEST_P (PartBounds, FillTheirBoundingRectangleWithinHalfAnInch)
    {
        const auto& c = GetParam();
        const auto controller = makeController (c.type);
        const auto local = c.model == ModelRepository::speakerModel
                             ? SpeakerRenderer::getLocalTransform (controller->getSpeakerAngleWhenTopIsParallelToFloor (1))
                             : c.model == ModelRepository::arrayFrameModel ? FrameAssemblyRenderer::getLocalTransform()
                                                                           : GroundFrameRenderer::getLocalTransform();
        juce::Rectangle<float> rect;
        controller->getBoundingRect (c.element, rect);
        ASSERT_FALSE (rect.isEmpty());

        const Bounds bounds (placedVertices (shippedModel (c.model), local));

        EXPECT_NEAR (bounds.min.x, rect.getX(), 0.5f);
        EXPECT_NEAR (bounds.max.x, rect.getRight(), 0.5f);
        EXPECT_NEAR (bounds.min.y, rect.getY(), 0.5f);
        EXPECT_NEAR (bounds.max.y, rect.getBottom(), 0.5f);
        // Seen from the side: the part is wide, standing on both sides of the reference plane.
        EXPECT_LT (bounds.min.z, -10.0f);
        EXPECT_GT (bounds.max.z, 10.0f);
    }

    INSTANTIATE_TEST_SUITE_P (Parts, PartBounds,
                              ::testing::Values (BoundsCase { "Module", ModelRepository::speakerModel, LineArrayType::singlePickPoint, 1 },
                                                 BoundsCase { "Flybar", ModelRepository::arrayFrameModel, LineArrayType::singlePickPoint, 0 },
                                                 BoundsCase { "GroundFrame", ModelRepository::groundStackFrameModel, LineArrayType::groundStack, 0 }),
                              [] (const auto& info) { return std::string (info.param.part); });

    //==============================================================================================
    TEST (FlybarPlacement, HasAHoleOnEveryPickPointAndOnTheModuleConnections)
    {
        const auto controller = makeController();
        const auto flybar = placedVertices (shippedModel (ModelRepository::arrayFrameModel), FrameAssemblyRenderer::getLocalTransform());

        for (int hole = 0; hole < controller->getTotalNumberOfPickPoints(); ++hole)
        {
            const glm::vec2 point (controller->getFlybarPickPointDistance (hole), 0.0f);
            EXPECT_TRUE (hasRoundFeatureAt (flybar, point)) << "hole " << hole << " at " << describe (point);
        }

        // Module 1 hangs from the flybar by its front connection and by its rear link at the
        // largest splay angle.
        glm::vec3 front, rear;
        controller->getFrontSpeakerAssemblyConnection (front);
        controller->getOffsetFromFrontConnectionToRearConnection (1, rear, true);
        EXPECT_TRUE (hasRoundFeatureAt (flybar, xy (front))) << describe (xy (front));
        EXPECT_TRUE (hasRoundFeatureAt (flybar, xy (front + rear))) << describe (xy (front + rear));
    }

    TEST (FlybarPlacement, CrossbarsCrossTheFlybarOnTheirPickPoints)
    {
        const auto flybarModel = placedVertices (shippedModel (ModelRepository::arrayFrameModel), FrameAssemblyRenderer::getLocalTransform());
        const Bounds flybar (flybarModel);

        for (auto type : { LineArrayType::singlePickPoint, LineArrayType::frontBack })
        {
            const auto controller = makeController (type);

            for (float aimingAngle : { -12.0f, -6.0f, -3.9f, 0.0f, 4.0f })
            {
                controller->setAimingAngle (aimingAngle);
                const auto [first, second] = FrameAssemblyRenderer::getCrossbarPositions (*controller);

                for (auto distance : { first, second })
                {
                    const auto crossbar = placedVertices (shippedModel (ModelRepository::beamWithPinsModel),
                                                          translation ({ distance, 0, 0 }) * CrossbarRenderer::getLocalTransform());
                    const Bounds bounds (crossbar);
                    const glm::vec2 pickPoint (distance, 0.0f);

                    EXPECT_TRUE (hasRoundFeatureAt (crossbar, pickPoint)) << "no pin at " << describe (pickPoint);
                    EXPECT_TRUE (hasRoundFeatureAt (flybarModel, pickPoint)) << "no hole at " << describe (pickPoint);
                    EXPECT_NEAR (bounds.centreXY().x, distance, 0.01f);
                    EXPECT_LT (bounds.min.z, flybar.min.z);
                    EXPECT_GT (bounds.max.z, flybar.max.z);
                }
            }
        }
    }

    //==============================================================================================
    // Two neighbouring modules with all their parts, placed as the array renderer chains them:
    // module k at the identity and its neighbour k + 1 below it (hanging) or above it (stacked).
    struct PlacedModule
    {
        std::vector<glm::vec3> module;
        std::vector<glm::vec3> rearLink;
        std::vector<std::vector<glm::vec3>> pins; // with the rear link, the splay-angle pin first
    };

    PlacedModule placeModule (const ILineArrayController& controller, int k, const glm::mat4& place, bool groundStack)
    {
        const auto parts = SpeakerRenderer::getPlacements (&controller, k, true, groundStack);
        PlacedModule placed;
        placed.module = placedVertices (shippedModel (ModelRepository::speakerModel), place * parts.module);
        placed.rearLink = placedVertices (shippedModel (ModelRepository::rearLinkModel), place * parts.rearLink * RearLinkRenderer::getLocalTransform());

        for (const auto& pin : parts.pins)
            placed.pins.push_back (placedVertices (shippedModel (ModelRepository::quickReleasePinModel), place * pin * QRPinRenderer::getLocalTransform()));

        return placed;
    }

    // The pin's shaft is what lies behind its handle, which stands on the rigging plane.
    glm::vec2 shaftCentre (const std::vector<glm::vec3>& pin, float& width)
    {
        std::vector<glm::vec3> shaft;

        for (const auto& p : pin)
            if (p.z < SpeakerRenderer::riggingPlaneOffset + 0.9f - 0.01f)
                shaft.push_back (p);

        const Bounds bounds (shaft);
        width = std::max (bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y);
        return bounds.centreXY();
    }

    // Module k (2) at the identity and module k + 1 chained to it with the given splay angle:
    // below it in a hanging array, above it in a ground stack.
    struct ModulePair
    {
        ModulePair (LineArrayType type, int splay)
            : controller (makeController (type))
        {
            const bool groundStack = type == LineArrayType::groundStack;
            ok = controller->setSplayAngle (k + 1, splay);
            controller->getSpeakerConnection (k, connection);
            const auto next = groundStack ? rotationZ ((float) splay) * translation (connection)
                                          : translation (connection) * rotationZ ((float) -splay);
            first = placeModule (*controller, k, glm::mat4 (1.0f), groundStack);
            second = placeModule (*controller, k + 1, next, groundStack);
        }

        static constexpr int k = 2;
        std::shared_ptr<ILineArrayController> controller;
        bool ok = false;
        glm::vec3 connection;
        PlacedModule first, second;
    };

    // The splay-angle pin goes through the module's rear plate and the link that turns with it.
    void expectSplayPinInModuleAndLink (const PlacedModule& module)
    {
        float width = 0;
        const auto pin = shaftCentre (module.pins[0], width);
        EXPECT_LT (width, 0.4f) << "a pin stands across the rigging plane";
        EXPECT_TRUE (hasRoundFeatureAt (module.module, pin)) << "splay-angle pin outside the module's hole at " << describe (pin);
        EXPECT_TRUE (hasRoundFeatureAt (module.rearLink, pin)) << "splay-angle pin outside the link's hole at " << describe (pin);
    }

    class ModuleJoints : public ::testing::TestWithParam<int>
    {
    };

    TEST_P (ModuleJoints, HangingPinsSitInTheHolesOfThePartsTheyJoin)
    {
        const ModulePair pair (LineArrayType::frontBack, GetParam());
        ASSERT_TRUE (pair.ok);
        const auto& upper = pair.first;
        const auto& lower = pair.second;
        ASSERT_EQ (lower.pins.size(), 3u);

        expectSplayPinInModuleAndLink (lower);

        float width = 0;
        const auto frontPin = shaftCentre (lower.pins[1], width);
        EXPECT_TRUE (hasRoundFeatureAt (lower.module, frontPin)) << "front pin outside the front lug at " << describe (frontPin);
        EXPECT_NEAR (glm::distance (frontPin, xy (pair.connection)), 0.0f, 0.01f) << "the modules do not meet at the front";

        // The rear pin holds the link's upper end in the rear-bottom lug of the module above.
        const auto rearPin = shaftCentre (lower.pins[2], width);
        EXPECT_TRUE (hasRoundFeatureAt (lower.rearLink, rearPin)) << "rear pin outside the link's pivot at " << describe (rearPin);
        EXPECT_TRUE (hasRoundFeatureAt (upper.module, rearPin)) << "rear pin outside the upper module's lug at " << describe (rearPin);
    }

    TEST_P (ModuleJoints, StackedPinsSitInTheHolesOfThePartsTheyJoin)
    {
        const ModulePair pair (LineArrayType::groundStack, GetParam());
        ASSERT_TRUE (pair.ok);
        const auto& lower = pair.first;
        const auto& upper = pair.second;

        // The rear link drawn with the lower module is set by the upper module's splay angle.
        expectSplayPinInModuleAndLink (lower);

        // The upper module stands with its front-bottom connection on the lower's front-top lug.
        float width = 0;
        const auto upperFront = shaftCentre (upper.pins[1], width);
        EXPECT_TRUE (hasRoundFeatureAt (lower.module, upperFront)) << "front pin outside the lower front lug at " << describe (upperFront);

        // The upper module's rear pin sits in its own rear-bottom lug and in the link's pivot.
        const auto upperRear = shaftCentre (upper.pins[2], width);
        EXPECT_TRUE (hasRoundFeatureAt (upper.module, upperRear)) << "rear pin outside the rear-bottom lug at " << describe (upperRear);
        EXPECT_TRUE (hasRoundFeatureAt (lower.rearLink, upperRear)) << "the link does not reach the module above at " << describe (upperRear);

        const auto lowerRear = shaftCentre (lower.pins[2], width);
        EXPECT_TRUE (hasRoundFeatureAt (lower.module, lowerRear)) << "rear pin outside the rear-bottom lug at " << describe (lowerRear);
    }

    INSTANTIATE_TEST_SUITE_P (SplayAngles, ModuleJoints, ::testing::Values (0, 2, 4, 6, 8, 10, 12, 14, 16, 20),
                              [] (const auto& info) { return "splay" + std::to_string (info.param); });

    TEST (ModulePlacement, TheFirstModuleHangsFromTheFlybarsLugs)
    {
        const auto controller = makeController (LineArrayType::frontBack);
        ASSERT_TRUE (controller->setSplayAngle (1, 20));
        const auto flybar = placedVertices (shippedModel (ModelRepository::arrayFrameModel), FrameAssemblyRenderer::getLocalTransform());

        glm::vec3 a, c1;
        controller->getFrontSpeakerAssemblyConnection (a);
        controller->getFrontSpeakerConnection (1, c1);
        const auto first = placeModule (*controller, 1, translation (a) * translation (-c1), false);

        float width = 0;
        for (size_t pin : { 1u, 2u })
        {
            const auto centre = shaftCentre (first.pins[pin], width);
            EXPECT_TRUE (hasRoundFeatureAt (flybar, centre)) << "pin outside the flybar's lug at " << describe (centre);
        }
    }
}
