/*
 * Checks that LineArrayController answers, changes, notifies and persists exactly as the shared
 * LineArray it is built on. Queries and changes sit in tables where a macro compiles one
 * expression twice, once against the controller interface and once against the model interface,
 * and results are rendered to strings so that any result type compares with one EXPECT_EQ. A
 * parameterized suite runs every query at a spread of indices under four model configurations. The
 * change table is applied in order through a controller to one array and directly to another, and
 * return values, state and listener records are compared after each step. Further tests cover
 * registering a listener twice and removing it through a const reference, and the controller
 * standing in for the model in a persistent tree.
 */
#include "LineArrayTestSupport.h"
#include "RecordingListener.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "model/PersistentObjectBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    // Each describe overload renders one result type as a string, so results of any type compare
    // with a single EXPECT_EQ and print readably when they differ.
    juce::String describe (int v) { return juce::String (v); }
    // Nine decimal places keep small float differences visible instead of rounding them away in
    // the comparison.
    juce::String describe (float v) { return juce::String (v, 9); }
    // The enum is rendered through its underlying int.
    juce::String describe (LineArrayType v) { return juce::String ((int) v); }
    // Lists render as comma-joined values, so an empty list renders as an empty string on both
    // sides.
    juce::String describe (const juce::Array<int>& v)
    {
        juce::StringArray items;
        for (const int i : v)
            items.add (juce::String (i));
        return items.joinIntoString (",");
    }
    // Three floats separated by spaces, each at the float precision above.
    juce::String describe (const glm::vec3& v) { return describe (v.x) + " " + describe (v.y) + " " + describe (v.z); }
    juce::String describe (const juce::Rectangle<float>& v) { return v.toString(); }

    /** Fills an output argument that starts as a marker, so that "left untouched" shows. */
    template <typename Query>
    juce::String filled (Query&& query)
    {
        // When a query writes nothing, both sides render "7 8 9", so "left untouched" only matches
        // when the controller and the model both leave it untouched.
        glm::vec3 v (7.0f, 8.0f, 9.0f);
        query (v);
        return describe (v);
    }

    /** One query, asked of the controller and of the model alike: the names are the same. */
    struct Query
    {
        const char* name;
        std::function<juce::String (const ILineArrayController&, int)> ofController;
        std::function<juce::String (const ILineArray&, int)> ofModel;
    };

// Each expansion yields two lambdas whose parameter is named target but typed differently, so the
// same text compiles against both interfaces. A query that is missing, or spelled differently, on
// either interface fails to build. The index is marked maybe_unused because some queries take no
// index.
#define SAME_QUERY(name, expression)                                                  \
    Query                                                                             \
    {                                                                                 \
        name, [] (const ILineArrayController& target, [[maybe_unused]] int i) { return expression; }, \
            [] (const ILineArray& target, [[maybe_unused]] int i) { return expression; }              \
    }

    // Every entry is evaluated at each argument of the forwarding test, so an index-free query is
    // simply repeated.
    const Query queries[] = {
        SAME_QUERY ("getSplayAngle", describe (target.getSplayAngle (i))),
        SAME_QUERY ("getValidSplayAngles", describe (target.getValidSplayAngles (i))),
        SAME_QUERY ("getAimingAngle", describe (target.getAimingAngle (i))),
        SAME_QUERY ("getInitialAimingAngle", describe (target.getInitialAimingAngle (i))),
        SAME_QUERY ("getMinimumAimingAngle", describe (target.getMinimumAimingAngle())),
        SAME_QUERY ("getMaximumAimingAngle", describe (target.getMaximumAimingAngle())),
        SAME_QUERY ("getTotalNumberOfPickPoints", describe (target.getTotalNumberOfPickPoints())),
        SAME_QUERY ("getType", describe (target.getType())),
        SAME_QUERY ("getNumberOfModules", describe (target.getNumberOfModules())),
        SAME_QUERY ("getFlybarPickPointDistance", describe (target.getFlybarPickPointDistance (i))),
        SAME_QUERY ("getSpeakerAngleWhenTopIsParallelToFloor", describe (target.getSpeakerAngleWhenTopIsParallelToFloor (i))),
        SAME_QUERY ("getCenterOfGravity", filled ([&] (glm::vec3& v) { target.getCenterOfGravity (v); })),
        SAME_QUERY ("getSpeakerConnection", filled ([&] (glm::vec3& v) { target.getSpeakerConnection (i, v); })),
        SAME_QUERY ("getFrontSpeakerConnection", filled ([&] (glm::vec3& v) { target.getFrontSpeakerConnection (i, v); })),
        SAME_QUERY ("getFrontSpeakerAssemblyConnection", filled ([&] (glm::vec3& v) { target.getFrontSpeakerAssemblyConnection (v); })),
        SAME_QUERY ("getOffsetFromFrontConnectionToRearConnection", filled ([&] (glm::vec3& v) { target.getOffsetFromFrontConnectionToRearConnection (i, v, false); })),
        SAME_QUERY ("getOffsetFromFrontConnectionToRearConnectionAtLargest", filled ([&] (glm::vec3& v) { target.getOffsetFromFrontConnectionToRearConnection (i, v, true); })),
        SAME_QUERY ("getOffsetFromFrontTopConnectionToSplayAnglePin", filled ([&] (glm::vec3& v) { target.getOffsetFromFrontTopConnectionToSplayAnglePin (i, v); })),
        SAME_QUERY ("getForceVectors", filled ([&] (glm::vec3& front)
                                               {
                                                   // Rear starts as (1,1,1) so that a call that leaves
                                                   // it unset still yields a known value.
                                                   glm::vec3 rear (1.0f);
                                                   target.getForceVectors (i, front, rear);
                                                   // Both outputs fold into one vector: front plus 1000
                                                   // times rear. For example, front (1,2,0) and rear
                                                   // (0,-1,0) give (1,-998,0), so a difference in
                                                   // either output changes the rendered string.
                                                   front += 1000.0f * rear;
                                               })),
        SAME_QUERY ("getModuleAtPoint", describe (target.getModuleAtPoint ({ -5.0f, -1.5f * (float) i }))),
        SAME_QUERY ("getBoundingRect", [&] {
            // The rectangle starts at (1,2,3,4) so that an untouched output renders identically on
            // both sides.
            juce::Rectangle<float> r (1.0f, 2.0f, 3.0f, 4.0f);
            target.getBoundingRect (i, r);
            return describe (r);
        }()),
        SAME_QUERY ("getFrameAngle", describe (target.getFrameAngle())),
        SAME_QUERY ("getTotalWeight", describe (target.getTotalWeight (i))),
        SAME_QUERY ("getMaxRearLinkStress", describe (target.getMaxRearLinkStress())),
        SAME_QUERY ("getMaxRearLinkStressLimit", describe (target.getMaxRearLinkStressLimit())),
        SAME_QUERY ("getMaxRearLinkStressDesignFactor", describe (target.getMaxRearLinkStressDesignFactor())),
        SAME_QUERY ("getMaxFrontLinkStress", describe (target.getMaxFrontLinkStress())),
        SAME_QUERY ("getMaxFrontLinkStressLimit", describe (target.getMaxFrontLinkStressLimit())),
        SAME_QUERY ("getMaxFrontLinkStressDesignFactor", describe (target.getMaxFrontLinkStressDesignFactor())),
        SAME_QUERY ("getFlybarForce", describe (target.getFlybarForce())),
        SAME_QUERY ("getPullupForce", describe (target.getPullupForce())),
        SAME_QUERY ("getNetDesignFactor", describe (target.getNetDesignFactor())),
    };

#undef SAME_QUERY

    using Configuration = std::function<void (ILineArray&)>;

    // The name feeds both PrintTo and the instantiation's name generator.
    struct ControllerState
    {
        const char* name;
        Configuration configure;

        friend void PrintTo (const ControllerState& c, std::ostream* os) { *os << c.name; }
    };
}

namespace
{
    // The model is declared before the controller, so it is constructed first and is ready when
    // the controller receives it.
    class LineArrayControllerForwarding : public ::testing::TestWithParam<ControllerState>
    {
    protected:
        // Configuration runs after the controller already holds the model. Matching answers
        // therefore require the controller to see later changes to the shared object.
        void SetUp() override { GetParam().configure (*model); }

        std::shared_ptr<LineArray> model = std::make_shared<LineArray>();
        LineArrayController controller { model };
    };
}

// The arguments cover negative, zero, in-range values and values past each configured count
// (default 8, 12, 3, 0), so out-of-range answers are compared as well.
TEST_P (LineArrayControllerForwarding, EveryQueryAnswersWhatTheModelAnswers)
{
    for (const auto& query : queries)
        for (const int argument : { -1, 0, 1, 3, 8, 9, 12, 31, 32 })
            EXPECT_EQ (query.ofController (controller, argument), query.ofModel (*model, argument)) << query.name << " (" << argument << ")";
}

// The controller's name for this query differs from the model's, so it cannot go through the
// same-expression table.
TEST_P (LineArrayControllerForwarding, GetFlybarPickPointIsTheHoleForAnAngle)
{
    for (const float angle : { -20.0f, -7.0f, -3.9f, 0.0f, 4.5f, 30.0f })
        EXPECT_EQ (controller.getFlybarPickPoint (angle), model->getFlybarPickPointForGivenAngle (angle)) << angle;
}

// Test names take the state's name, so a failure reports for example
// "States/LineArrayControllerForwarding.EveryQueryAnswersWhatTheModelAnswers/Empty".
INSTANTIATE_TEST_SUITE_P (
    States, LineArrayControllerForwarding,
    ::testing::Values (ControllerState { "Default", [] (ILineArray&) {} },
                       ControllerState { "SinglePickPointOf12", [] (ILineArray& a) { a.setNumberOfModules (12); } },
                       ControllerState { "GroundStackOf3", [] (ILineArray& a)
                                         {
                                             a.setType (LineArrayType::groundStack);
                                             a.setNumberOfModules (3);
                                         } },
                       ControllerState { "Empty", [] (ILineArray& a) { a.setNumberOfModules (0); } }),
    [] (const auto& info) { return std::string (info.param.name); });

namespace
{
    /** One change, made through the controller on one array and directly on another. */
    struct Change
    {
        const char* name;
        std::function<bool (ILineArrayController&)> throughController;
        std::function<bool (ILineArray&)> onModel;
    };

// The stringized expression becomes the entry's name and the SCOPED_TRACE text.
#define SAME_CHANGE(expression)                                               \
    Change                                                                    \
    {                                                                         \
        #expression, [] (ILineArrayController& target) { return expression; }, \
            [] (ILineArray& target) { return expression; }                    \
    }

    // Both arrays receive the entries in sequence, so each step starts from the state earlier
    // steps left. For example, setSplayAngle (11, 0) runs after the count has been raised to 12,
    // and the type changes follow module-count changes.
    const Change changes[] = {
        SAME_CHANGE (target.setNumberOfModules (-1)),
        SAME_CHANGE (target.setNumberOfModules (12)),
        SAME_CHANGE (target.setSplayAngle (3, 18)),
        SAME_CHANGE (target.setSplayAngle (0, 4)),
        SAME_CHANGE (target.setSplayAngle (11, 0)),
        SAME_CHANGE (target.setAimingAngle (1.5f)),
        SAME_CHANGE (target.setType (LineArrayType::groundStack)),
        SAME_CHANGE (target.setNumberOfModules (9)),
        SAME_CHANGE (target.setAimingAngle (-2.0f)),
        SAME_CHANGE (target.setType (LineArrayType::frontBack)),
        SAME_CHANGE (target.setNumberOfModules (0)),
        SAME_CHANGE (target.setType (LineArrayType::singlePickPoint)),
    };

#undef SAME_CHANGE
}

// The controller drives model while reference is changed directly. Both start default-constructed,
// so any divergence comes from the controller.
TEST (LineArrayController, EveryChangeIsTheModelsChange)
{
    auto model = std::make_shared<LineArray>();
    LineArrayController controller (model);
    LineArray reference;

    RecordingListener throughController, direct;
    controller.addLineArrayChangedListener (&throughController);
    // The direct listener goes straight onto the reference model's list, which is the record that
    // registration through the controller must reproduce.
    reference.getListenerList().add (&direct);

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        EXPECT_EQ (change.throughController (controller), change.onModel (reference));
        EXPECT_EQ (describeState (*model), describeState (reference));
        // Calls accumulate over the loop, so each comparison covers the whole notification history
        // up to that step.
        EXPECT_EQ (throughController.calls, direct.calls);
    }
}

// A listener added twice is expected to record a single change only once.
TEST (LineArrayController, RegistersAListenerOnceAndRemovesIt)
{
    auto model = std::make_shared<LineArray>();
    LineArrayController controller (model);

    RecordingListener listener;
    controller.addLineArrayChangedListener (&listener);
    controller.addLineArrayChangedListener (&listener);
    // The change is made on the model itself, so the listener registered through the controller is
    // expected to hear model notifications directly.
    ASSERT_TRUE (model->setType (LineArrayType::frontBack));
    EXPECT_EQ (listener.calls, (Calls { "type" }));

    // The renderers hold the controller through a const pointer; removal is open to them too.
    const ILineArrayController& readOnly = controller;
    readOnly.removeLineArrayChangedListener (&listener);
    ASSERT_TRUE (model->setType (LineArrayType::groundStack));
    // After removal a further change adds nothing, so the record still holds only the first
    // "type".
    EXPECT_EQ (listener.calls, (Calls { "type" }));
}

namespace
{
    /** Stands for the rigging panel: a persistent parent that registers the controller. */
    class Parent : public PersistentObjectBase
    {
    public:
        // Persist and restore do nothing, so the parent writes no content of its own and the
        // element holds only what its children write.
        Parent() : PersistentObjectBase (1) {}
        juce::String getElementName() const override { return "Parent"; }
        void persist (juce::XmlElement*) const override {}
        void restore (const juce::XmlElement*) override {}
    };
}

// With ten modules set, the persisted element must show ten child elements, one per module.
TEST (LineArrayController, StandsForTheModelInThePersistentTree)
{
    auto model = std::make_shared<LineArray>();
    ASSERT_TRUE (model->setNumberOfModules (10));
    auto controller = std::make_shared<LineArrayController> (model);

    Parent parent;
    parent.registerPersistentChild (controller);
    // The controller reports the model's element name rather than a name of its own.
    EXPECT_EQ (controller->getElementName(), "LineArray");

    juce::XmlElement element ("Parent");
    parent.persistAll (&element);

    ASSERT_EQ (element.getNumChildElements(), 1);
    const auto* child = element.getFirstChildElement();
    EXPECT_EQ (child->getTagName(), "LineArray");
    // Attribute order is checked: version must be the first attribute written.
    EXPECT_EQ (child->getAttributeName (0), "version");
    EXPECT_EQ (child->getIntAttribute ("version"), 3);
    EXPECT_EQ (child->getIntAttribute ("modules"), 10);
    EXPECT_EQ (child->getNumChildElements(), 10);

    // And the restore reaches the model.
    auto otherModel = std::make_shared<LineArray>();
    auto otherController = std::make_shared<LineArrayController> (otherModel);
    Parent otherParent;
    otherParent.registerPersistentChild (otherController);
    // Restore goes through a second controller into a fresh model. describeState equality shows
    // that the persisted element carried the whole state through the controller.
    otherParent.restoreAll (&element);

    EXPECT_EQ (describeState (*otherModel), describeState (*model));
}
