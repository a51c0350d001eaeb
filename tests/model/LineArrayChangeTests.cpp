/*
 * Checks how LineArray's setters change the array, and which listener notifications they send and
 * in what order. Each Step wraps one setter as a function returning its bool result, so a
 * parameterised case can describe its set-up and its change as data. apply runs the set-up before
 * a RecordingListener is added, so only the change itself is recorded. The recorded labels are
 * "aim", "splay", "type" and "count N", and describeState gives a comparable snapshot of the whole
 * array. Covered are nested notifications, refused and no-op changes, the ground stack's
 * eight-module limit, restored counts, per-frame aiming angles and emptying the array.
 */
#include "LineArrayTestSupport.h"
#include "RecordingListener.h"
#include "model/LineArray.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using Step = std::function<bool (LineArray&)>;

    constexpr auto single = LineArrayType::singlePickPoint;
    constexpr auto frontBack = LineArrayType::frontBack;
    constexpr auto ground = LineArrayType::groundStack;

    // Each helper captures its arguments by value, so the returned step stays valid after the case
    // table that built it is gone.
    Step count (int n) { return [n] (LineArray& a) { return a.setNumberOfModules (n); }; }
    Step splay (int module, int angle) { return [=] (LineArray& a) { return a.setSplayAngle (module, angle); }; }
    Step aim (float angle) { return [angle] (LineArray& a) { return a.setAimingAngle (angle); }; }
    Step type (LineArrayType t) { return [t] (LineArray& a) { return a.setType (t); }; }

    // ASSERT_TRUE in this void helper returns only from apply, so a refused set-up step is
    // reported as a failure while the calling test carries on.
    void apply (LineArray& array, const std::vector<Step>& steps)
    {
        for (const auto& step : steps)
            ASSERT_TRUE (step (array));
    }
}

//==============================================================================
namespace
{
    struct NotificationCase
    {
        const char* name;
        std::vector<Step> setUp; // before the listener is registered
        Step change;
        // Labels in the order the listener receives them, nested notifications first.
        Calls expected;

        friend void PrintTo (const NotificationCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayNotifications : public ::testing::TestWithParam<NotificationCase>
    {
    };
}

TEST_P (LineArrayNotifications, SendsNestedNotificationsFirst)
{
    const auto& param = GetParam();
    LineArray array;
    apply (array, param.setUp);

    RecordingListener listener;
    // Registered only after the set-up has run, so notifications from the set-up steps are not
    // recorded.
    array.getListenerList().add (&listener);

    EXPECT_TRUE (param.change (array));
    EXPECT_EQ (listener.calls, param.expected);
}

// On the default single pick point, a count or splay change re-snaps the aim and sends "aim"
// before its own label, while front-back sends only the change. A ground stack sends "aim" on a
// count change only when clamping an angle past ±5.8. Aiming on the single pick point sends "aim"
// twice. Switching to ground with more than eight modules nests "count 8" between two "aim"
// labels, and leaving restores the count it cut. Type 3 behaves like front-back.
INSTANTIATE_TEST_SUITE_P (
    Setters, LineArrayNotifications,
    ::testing::Values (
        NotificationCase { "CountSinglePickPointSnaps", {}, count (12), { "aim", "count 12" } },
        NotificationCase { "CountFrontBack", { type (frontBack) }, count (12), { "count 12" } },
        NotificationCase { "CountGroundStackInsideTheLimits", { type (ground), aim (3.0f) }, count (3), { "count 3" } },
        NotificationCase { "CountGroundStackClamps", { type (ground), aim (10.0f) }, count (3), { "aim", "count 3" } },
        NotificationCase { "SplaySinglePickPoint", {}, splay (3, 10), { "aim", "splay" } },
        NotificationCase { "SplayFrontBack", { type (frontBack) }, splay (3, 10), { "splay" } },
        NotificationCase { "SplayOfAModuleOutOfUse", { count (3) }, splay (5, 10), { "splay" } },
        NotificationCase { "AimSinglePickPointSnapsToAHole", {}, aim (0.0f), { "aim", "aim" } },
        NotificationCase { "AimFrontBack", { type (frontBack) }, aim (0.0f), { "aim" } },
        NotificationCase { "AimGroundStack", { type (ground) }, aim (2.0f), { "aim" } },
        NotificationCase { "TypeSingleToFrontBack", {}, type (frontBack), { "type" } },
        NotificationCase { "TypeFrontBackToSingleSnaps", { type (frontBack), aim (0.0f) }, type (single), { "aim", "type" } },
        NotificationCase { "TypeToGroundWith8", {}, type (ground), { "aim", "type" } },
        NotificationCase { "TypeToGroundWith9", { count (9) }, type (ground), { "aim", "count 8", "aim", "type" } },
        NotificationCase { "TypeToGroundWith12", { count (12) }, type (ground), { "aim", "count 8", "aim", "type" } },
        NotificationCase { "TypeFromGroundWith9Saved", { count (9), type (frontBack), type (ground) }, type (frontBack), { "count 9", "aim", "type" } },
        NotificationCase { "TypeFromGroundWithSavedCount", { count (12), type (frontBack), aim (-5.0f), type (ground) }, type (single), { "aim", "count 12", "aim", "aim", "type" } },
        NotificationCase { "TypeFromGroundToFrontBack", { count (12), type (frontBack), aim (-5.0f), type (ground) }, type (frontBack), { "count 12", "aim", "type" } },
        NotificationCase { "TypeThreeActsLikeFrontBack", {}, type (static_cast<LineArrayType> (3)), { "type" } }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    /** A change that must leave the array as it was and send nothing: either refused, or
        accepted because the value is already the current one.
    */
    struct NoChangeCase
    {
        const char* name;
        std::vector<Step> setUp;
        Step change;
        // The setter's expected return: false for a refused value, true for a value equal to the
        // current one.
        bool accepted;

        friend void PrintTo (const NoChangeCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayNoChange : public ::testing::TestWithParam<NoChangeCase>
    {
    };
}

TEST_P (LineArrayNoChange, ChangesNothingAndSendsNothing)
{
    const auto& param = GetParam();
    LineArray array;
    apply (array, param.setUp);
    // Snapshot taken before the listener is added and compared after the change, proving that the
    // array did not move.
    const auto before = describeState (array);

    RecordingListener listener;
    array.getListenerList().add (&listener);

    EXPECT_EQ (param.change (array), param.accepted);
    EXPECT_EQ (describeState (array), before);
    EXPECT_TRUE (listener.calls.empty());
}

// Refused are a negative count, nine modules on a ground stack, splay angles of 18 and -2, module
// 0, and module 9 when eight modules exist. Accepted unchanged are the default count of 8, module
// 3's default splay of 4, the current type, and the current aiming angle. The aiming angle is read
// back from module 1, so the test does not need to know its exact value.
INSTANTIATE_TEST_SUITE_P (
    Cases, LineArrayNoChange,
    ::testing::Values (NoChangeCase { "RefusedNegativeCount", {}, count (-1), false },
                       NoChangeCase { "RefusedGroundStackOfNine", { type (ground) }, count (9), false },
                       NoChangeCase { "RefusedInvalidSplayAngle", {}, splay (3, 18), false },
                       NoChangeCase { "RefusedNegativeSplayAngle", {}, splay (3, -2), false },
                       NoChangeCase { "RefusedModuleZero", {}, splay (0, 4), false },
                       NoChangeCase { "RefusedModulePastTheCreatedOnes", {}, splay (9, 4), false },
                       NoChangeCase { "UnchangedCount", {}, count (8), true },
                       NoChangeCase { "UnchangedSplayAngle", {}, splay (3, 4), true },
                       NoChangeCase { "UnchangedType", {}, type (single), true },
                       NoChangeCase { "UnchangedGroundType", { type (ground) }, type (ground), true },
                       NoChangeCase { "UnchangedAimingAngle", {}, [] (LineArray& a) { return a.setAimingAngle (a.getAimingAngle (1)); }, true },
                       NoChangeCase { "UnchangedFrontBackAimingAngle", { type (frontBack), aim (-2.5f) }, aim (-2.5f), true }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (LineArrayChanges, NestedNotificationsComeBeforeTheRecalculation)
{
    LineArray array;
    // Weight of the default eight modules, used as the baseline.
    const float weightOf8 = array.getTotalWeight (0);

    RecordingListener listener;
    std::vector<float> weightsSeen;
    // Reads the weight at each notification, which shows whether the recalculation has run yet.
    listener.probe = [&] (const std::string&) { weightsSeen.push_back (array.getTotalWeight (0)); };
    array.getListenerList().add (&listener);

    ASSERT_TRUE (array.setNumberOfModules (12));

    ASSERT_EQ (listener.calls, (Calls { "aim", "count 12" }));
    // The nested "aim" notification still sees the weight of eight modules, and only "count 12"
    // sees the four added modules at 63.771 each.
    EXPECT_EQ (weightsSeen[0], weightOf8);
    EXPECT_FLOAT_EQ (weightsSeen[1], weightOf8 + 4 * 63.771f);
}

TEST (LineArrayChanges, ListenersAreCalledFromTheLastRegistered)
{
    LineArray array;
    std::vector<int> order;
    RecordingListener first, second;
    first.probe = [&] (const std::string&) { order.push_back (1); };
    second.probe = [&] (const std::string&) { order.push_back (2); };

    array.getListenerList().add (&first);
    array.getListenerList().add (&second);
    // Setting module 8 to 16 degrees on the single pick point sends "aim" and then "splay", so
    // each listener is called twice.
    ASSERT_TRUE (array.setSplayAngle (8, 16));

    // Each notification walks the list from the last registered listener to the first.
    EXPECT_EQ (order, (std::vector<int> { 2, 1, 2, 1 }));
    EXPECT_EQ (first.calls, (Calls { "aim", "splay" }));
}

TEST (LineArrayChanges, AListenerMayChangeTheArrayFromInsideANotification)
{
    LineArray array;
    RecordingListener listener;
    listener.probe = [&] (const std::string& call)
    {
        // Reacts only to "count 3". The splay change made here sends "aim" and "splay", which do
        // not match, so the listener does not set off itself again.
        if (call == "count 3")
        {
            EXPECT_TRUE (array.setSplayAngle (2, 0));
        }
    };
    array.getListenerList().add (&listener);

    ASSERT_TRUE (array.setNumberOfModules (3));
    // The listener's own change is recorded after the count notification that triggered it.
    EXPECT_EQ (listener.calls, (Calls { "aim", "count 3", "aim", "splay" }));
    EXPECT_EQ (array.getSplayAngle (2), 0);
}

TEST (LineArrayChanges, LoweringAndRaisingTheCountKeepsTheSplayAngles)
{
    LineArray array;
    juce::Array<int> before;
    for (int module = 1; module <= 8; ++module)
        before.add (array.getSplayAngle (module));

    // Lowering the count to 3 takes modules 4 to 8 out of use but keeps their splay angles, so
    // raising it back to 8 brings them back unchanged.
    ASSERT_TRUE (array.setNumberOfModules (3));
    EXPECT_EQ (array.getNumberOfModules(), 3);
    ASSERT_TRUE (array.setNumberOfModules (8));

    for (int module = 1; module <= 8; ++module)
        EXPECT_EQ (array.getSplayAngle (module), before[module - 1]) << module;
}

TEST (LineArrayChanges, CountLimitsByType)
{
    LineArray array;
    // Zero modules and 99 modules are both accepted on a hanging type.
    EXPECT_TRUE (array.setNumberOfModules (0));
    EXPECT_TRUE (array.setNumberOfModules (99));
    EXPECT_EQ (array.getNumberOfModules(), 99);
    EXPECT_TRUE (array.setNumberOfModules (8));

    // Only the ground stack is limited; every other type hangs from the flybar.
    for (const auto hanging : { frontBack, static_cast<LineArrayType> (3) })
    {
        ASSERT_TRUE (array.setType (hanging));
        EXPECT_TRUE (array.setNumberOfModules (12)) << (int) hanging;
        EXPECT_TRUE (array.setNumberOfModules (8));
    }

    ASSERT_TRUE (array.setType (ground));
    // Nine is refused on the ground stack, and eight and zero are still accepted.
    EXPECT_FALSE (array.setNumberOfModules (9));
    EXPECT_TRUE (array.setNumberOfModules (8));
    EXPECT_TRUE (array.setNumberOfModules (0));
}

TEST (LineArrayChanges, SplayAnglesOfModulesOutOfUseCanBeSet)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (3));
    // Module 7 is out of use at count 3 but can still be set. At 0 degrees its aiming angle
    // matches module 6's once it is back in use.
    ASSERT_TRUE (array.setSplayAngle (7, 0));
    ASSERT_TRUE (array.setNumberOfModules (8));

    EXPECT_EQ (array.getSplayAngle (7), 0);
    EXPECT_NEAR (array.getAimingAngle (7), array.getAimingAngle (6), 1.0e-4f);
}

TEST (LineArrayChanges, TheSinglePickPointSnapsTheAimingAngleToAHole)
{
    LineArray array;
    ASSERT_TRUE (array.setAimingAngle (1.0f));

    // The hole chosen for 1 degree. The angle actually set is that hole's initial aiming angle,
    // which lies within 1.5 degrees of the angle asked for but is not equal to it.
    const int hole = array.getFlybarPickPointForGivenAngle (1.0f);
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (hole));
    EXPECT_NE (array.getAimingAngle (1), 1.0f);
    EXPECT_NEAR (array.getAimingAngle (1), array.getInitialAimingAngle (hole), 1.0e-4f);
    EXPECT_NEAR (array.getAimingAngle (1), 1.0f, 1.5f);
}

TEST (LineArrayChanges, OnlyAGeometryChangeClampsAGroundStack)
{
    LineArray array;
    ASSERT_TRUE (array.setType (frontBack));
    ASSERT_TRUE (array.setAimingAngle (40.0f));
    EXPECT_NEAR (array.getAimingAngle (1), 40.0f, 1.0e-4f); // front-back keeps even an angle past the limits

    ASSERT_TRUE (array.setType (ground));
    // -9 is past the ±5.8 limits, yet an aiming change on its own keeps it on a ground stack.
    ASSERT_TRUE (array.setAimingAngle (-9.0f));
    EXPECT_EQ (array.getAimingAngle (1), -9.0f);

    // A splay change is a geometry change, so it clamps -9 to -5.8.
    ASSERT_TRUE (array.setSplayAngle (2, 0));
    EXPECT_EQ (array.getAimingAngle (1), -5.8f);

    ASSERT_TRUE (array.setAimingAngle (9.0f));
    // A count change clamps 9 to 5.8 in the same way.
    ASSERT_TRUE (array.setNumberOfModules (4));
    EXPECT_EQ (array.getAimingAngle (1), 5.8f);
}

TEST (LineArrayChanges, TheGroundStackHoldsEightAndGivesTheHangingCountBack)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (12));
    // Modules 9 to 12 get 2, 4, 6 and 8 degrees, so their return after the ground stack can be
    // checked.
    for (int module = 9; module <= 12; ++module)
        ASSERT_TRUE (array.setSplayAngle (module, 2 * (module - 8)));

    RecordingListener listener;
    array.getListenerList().add (&listener);

    // The cut to 8 is nested between two "aim" notifications, and all of them come before "type".
    ASSERT_TRUE (array.setType (ground));
    EXPECT_EQ (array.getNumberOfModules(), 8);
    EXPECT_EQ (listener.calls, (Calls { "aim", "count 8", "aim", "type" }));

    listener.calls.clear();
    // Leaving the ground stack brings back the 12 modules. Only the first, second and last labels
    // are pinned, leaving the middle labels open.
    ASSERT_TRUE (array.setType (single));
    EXPECT_EQ (array.getNumberOfModules(), 12);
    EXPECT_EQ (listener.calls.front(), "aim");
    EXPECT_EQ (listener.calls[1], "count 12");
    EXPECT_EQ (listener.calls.back(), "type");

    for (int module = 9; module <= 12; ++module)
        EXPECT_EQ (array.getSplayAngle (module), 2 * (module - 8)) << module;
}

TEST (LineArrayChanges, TheGroundStackGivesBackOnlyACountItCut)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (12));
    ASSERT_TRUE (array.setType (ground));
    ASSERT_TRUE (array.setType (single));
    // Setting five modules on the hanging type replaces the twelve that the ground stack
    // remembered.
    ASSERT_TRUE (array.setNumberOfModules (5));

    // Five modules fit on the ground frame: the twelve of the earlier switch are not brought back.
    ASSERT_TRUE (array.setType (ground));
    ASSERT_TRUE (array.setType (single));
    EXPECT_EQ (array.getNumberOfModules(), 5);
}

TEST (LineArrayChanges, AnEqualAimingAngleOnTheOtherFrameStillMovesTheFrame)
{
    // Module 1 at 0 degrees on both frames: the flybar is then turned by 10 degrees, the ground
    // frame not at all, so the switch must move the frame although module 1's angle stays.
    LineArray array;
    ASSERT_TRUE (array.setType (frontBack));
    ASSERT_TRUE (array.setAimingAngle (0.0f));
    RecordingListener listener;
    array.getListenerList().add (&listener);

    ASSERT_TRUE (array.setType (ground));
    EXPECT_EQ (array.getAimingAngle (1), 0.0f);
    EXPECT_EQ (array.getFrameAngle(), 0.0f);
    // Although module 1's angle stays at 0, the switch still sends "aim" before "type".
    EXPECT_EQ (listener.calls, (Calls { "aim", "type" }));

    ASSERT_TRUE (array.setType (frontBack));
    EXPECT_EQ (array.getAimingAngle (1), 0.0f);
    EXPECT_EQ (array.getFrameAngle(), 10.0f);
}

TEST (LineArrayChanges, EachFrameKindKeepsItsAimingAngle)
{
    LineArray array;
    ASSERT_TRUE (array.setType (frontBack));
    ASSERT_TRUE (array.setAimingAngle (-6.0f));

    // Front-back's -6 degrees is kept aside while the ground stack uses its own angle.
    ASSERT_TRUE (array.setType (ground));
    EXPECT_EQ (array.getAimingAngle (1), 0.0f); // the ground stack starts level
    ASSERT_TRUE (array.setAimingAngle (3.0f));

    ASSERT_TRUE (array.setType (frontBack));
    EXPECT_EQ (array.getAimingAngle (1), -6.0f);

    ASSERT_TRUE (array.setType (ground));
    EXPECT_EQ (array.getAimingAngle (1), 3.0f);

    // The single pick point re-snaps the hanging angle to a hole.
    ASSERT_TRUE (array.setType (single));
    // The single pick point chooses its hole from the kept front-back angle of -6 degrees.
    const int hole = array.getFlybarPickPointForGivenAngle (-6.0f);
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (hole));
    EXPECT_NEAR (array.getAimingAngle (1), array.getInitialAimingAngle (hole), 1.0e-4f);
}

TEST (LineArrayChanges, SwitchingBetweenTheHangingTypesKeepsFrameAndCount)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (10));
    const float singleAngle = array.getAimingAngle (1);

    ASSERT_TRUE (array.setType (frontBack));
    EXPECT_EQ (array.getNumberOfModules(), 10);
    // Switching from single to front-back keeps module 1's angle and the count of 10.
    EXPECT_EQ (array.getAimingAngle (1), singleAngle);
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), 0.0f); // front-back rigs from the front end
    // With the pick point at the front end, the test expects the flybar to carry the whole weight
    // given by getTotalWeight (0).
    EXPECT_EQ (array.getFlybarForce(), array.getTotalWeight (0));

    ASSERT_TRUE (array.setAimingAngle (-1.0f));
    ASSERT_TRUE (array.setType (single));
    EXPECT_EQ (array.getNumberOfModules(), 10);
    // On the way back to the single pick point, -1 degree is re-snapped, so module 1 ends at
    // getInitialAimingAngle (-1) rather than at -1.
    EXPECT_NEAR (array.getAimingAngle (1), array.getInitialAimingAngle (-1), 1.0e-4f);
    EXPECT_NE (array.getAimingAngle (1), -1.0f);
}

//==============================================================================
// With no module in use the aiming-angle rule used to pass the frame angle as module 1's aiming
// angle, turning the empty flybar by 10 degrees; typing a new count passes through 0 modules.
namespace
{
    struct EmptyingCase
    {
        const char* name;
        // Steps that leave the array in a state whose frame angle must survive emptying.
        std::vector<Step> setUp;

        friend void PrintTo (const EmptyingCase& c, std::ostream* os) { *os << c.name; }
    };

    class LineArrayEmptying : public ::testing::TestWithParam<EmptyingCase>
    {
    };
}

TEST_P (LineArrayEmptying, NoModulesKeepsTheFrameAngle)
{
    LineArray array;
    apply (array, GetParam().setUp);
    const auto before = describeState (array);
    // The pick-point distance before emptying, which a count of 0 must leave as it is.
    const float pickPoint = array.getFlybarPickPointDistance (-1);

    RecordingListener listener;
    array.getListenerList().add (&listener);

    ASSERT_TRUE (array.setNumberOfModules (0));
    // Emptying sends only the count notification and no "aim".
    EXPECT_EQ (listener.calls, (Calls { "count 0" }));
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), pickPoint);

    ASSERT_TRUE (array.setNumberOfModules (8));
    // Refilling to eight modules must give back exactly the state from before emptying.
    EXPECT_EQ (describeState (array), before);
}

TEST_P (LineArrayEmptying, TypingACountThroughZeroEndsWhereADirectChangeEnds)
{
    LineArray direct, typed;
    apply (direct, GetParam().setUp);
    apply (typed, GetParam().setUp);

    ASSERT_TRUE (direct.setNumberOfModules (5));
    ASSERT_TRUE (typed.setNumberOfModules (0));
    // The route through 0 must end in the same state as a direct change from 8 to 5.
    ASSERT_TRUE (typed.setNumberOfModules (5));

    EXPECT_EQ (describeState (typed), describeState (direct));
}

TEST_P (LineArrayEmptying, ASavedEmptyArrayLoadsBackItsFrameAngle)
{
    LineArray original, fresh;
    apply (original, GetParam().setUp);
    const auto before = describeState (original);

    ASSERT_TRUE (original.setNumberOfModules (0));
    // The empty array is saved under its own element name.
    juce::XmlElement element (original.getElementName());
    original.persistAll (&element);

    // Loaded into the same model, as a Load after the Save does, and into a new one.
    for (auto* loaded : { &original, &fresh })
    {
        SCOPED_TRACE (loaded == &fresh ? "new model" : "same model");
        // Restoring the empty save and then refilling to eight must give back the state from
        // before emptying, whether the model was emptied itself or is new.
        loaded->restoreAll (&element);
        ASSERT_TRUE (loaded->setNumberOfModules (8));
        EXPECT_EQ (describeState (*loaded), before);
    }
}

// Each frame kind is covered, plus the single pick point at a second hole, and front-back with one
// angle far from level and one near it.
INSTANTIATE_TEST_SUITE_P (
    Types, LineArrayEmptying,
    ::testing::Values (EmptyingCase { "SinglePickPoint", {} },
                       EmptyingCase { "SinglePickPointAtAnotherHole", { aim (4.0f) } },
                       EmptyingCase { "FrontBack", { type (frontBack), aim (-9.7f) } },
                       EmptyingCase { "FrontBackNearLevel", { type (frontBack), aim (-1.3f) } },
                       EmptyingCase { "GroundStack", { type (ground), aim (2.5f) } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (LineArrayEmptying, TheDefaultArrayComesBackToHoleFive)
{
    LineArray array;
    ASSERT_TRUE (array.setNumberOfModules (0));
    ASSERT_TRUE (array.setNumberOfModules (8));

    // With no set-up, the default array ends at hole 5, which matches its starting state by the
    // empty-set-up case above; module 1 then aims at about -3.58 degrees.
    EXPECT_EQ (array.getFlybarPickPointDistance (-1), array.getFlybarPickPointDistance (5));
    EXPECT_NEAR (array.getAimingAngle (1), -3.58f, 0.005f);
}
