// The stand-in game world, asked through its natives as the plug-in asks it: the behaviour the
// plug-in's tests and scenes lean on.

#include "sim/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "host/NativeCall.h"
#include "sim/ChaosGame.h"
#include "sim/GameHash.h"
#include "sim/GameNatives.h"
#include "sim/Sim.h"

namespace {

using sedrin::EntityHandle;
using sedrin::Hash;
using sedrin::Vector3;
using sim::gameHash;
using sim::native;

// A Vector3 out-parameter as the game writes it: each float in the low half of an 8-byte slot.
struct Slots {
    // One 8-byte slot per component, x, y and z in that order. The game fills only the low 4 bytes
    // of each, so the high halves keep what was there before the call; readShapeTest fills them
    // with marker so a test can check that they were left alone.
    std::uint64_t slot[3];

    // Copies the first four bytes of each slot into a float, which on a little-endian machine is
    // the slot's low half. memcpy reads the bits as a float without breaking aliasing rules. The
    // high halves are ignored, so marker bytes left in them never change the result.
    Vector3 value() const {
        float v[3];
        for (int i = 0; i < 3; ++i)
            std::memcpy(&v[i], &slot[i], 4);
        return {v[0], v[1], v[2]};
    }
};

// Asks the game a native as the plug-in asks it, each argument pushed as its type says (a null
// pointer as a pointer), the result read as R.
template <class R = void, class... Args>
R ask(std::uint64_t hash, Args... args) {
    using sedrin::Native;
    // The Native type is built from the arguments as given, except that std::nullptr_t becomes
    // void*. So passing nullptr pushes a pointer slot, as the plug-in would. For example,
    // ask<bool>(h, spot, nullptr) calls through Native<bool, Vector3, void*>{h}.
    return sedrin::call(
        Native<R, std::conditional_t<std::is_null_pointer_v<Args>, void*, Args>...>{hash}, args...);
}

// Its z is the player's root height, the height probes from the player start at. Its x and y are
// large enough that a result missing the spot's offset would show in the comparisons.
constexpr Vector3 spot{100.0f, 200.0f, sim::pedRootHeight};  // far from the world's origin
const Hash leanScenario = gameHash("WORLD_HUMAN_LEAN_BACK_WALL");

// A point at the spot's height, y metres along +y (the way the fixture's player faces) and x
// metres along +x. For example, ahead(0.6f) is {100.0, 200.6, pedRootHeight} and ahead(0.0f,
// -1.0f) is {99.0, 200.0, pedRootHeight}.
Vector3 ahead(float y, float x = 0.0f) {
    return {spot.x + x, spot.y + y, spot.z};
}

// Compares each component separately, so a failure names the axis that is off. The default
// tolerance of 1e-4 covers float rounding in the world's geometry.
void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What GET_SHAPE_TEST_RESULT gave, read from out-parameters filled with a marker beforehand.
struct ShapeTestReading {
    // The tests read status 2 as a result that is ready, 1 as still pending, and 0 as a handle the
    // game does not know or has already forgotten.
    int status = 0;
    // Starts at -1 rather than 0 or 1, so the pending test can tell that nothing was written.
    std::int32_t hit = -1;
    Slots end{};
    Slots normal{};
    // Starts at -1 so that a miss, which the tests expect to write 0, shows as written.
    EntityHandle entity = -1;
};

// Any bit pattern would do here. Only its high 32 bits are compared afterwards, to show that the
// game's write stopped at the low half of each slot.
constexpr std::uint64_t marker = 0xA5A5A5A5A5A5A5A5;

// Passes the addresses of all four out-parameters, so a finished result fills every one. The
// handle comes from one of the START_ natives, and reading it can make the world forget the test
// (see CapsuleStaysPendingForTheFramesSet).
ShapeTestReading readShapeTest(int handle) {
    ShapeTestReading r;
    // hit and entity keep their -1 starting values. Only the vector slots get the marker, because
    // only they can be partly written.
    r.end = r.normal = Slots{{marker, marker, marker}};
    r.status = ask<int>(native("SHAPETEST::GET_SHAPE_TEST_RESULT"), handle, &r.hit, &r.end,
                        &r.normal, &r.entity);
    return r;
}

// The player standing at spot, facing +y.
struct SimWorld : ::testing::Test {
    // Declared first so it is built before the members that refer to it. world is a reference into
    // it, and player is read from it during member initialisation.
    sim::Sim sim;
    sim::World& world = sim.world;
    EntityHandle player = world.playerHandle;

    // Yaw 0 is taken as facing +y, which is what ahead() and the cases below rely on.
    void SetUp() override { world.placePlayer(spot, 0.0f); }
    void addWallAhead(float distance) {
        world.addWall({spot.x - 3.0f, spot.y + distance + 0.1f, 0.0f},
                      {spot.x + 3.0f, spot.y + distance + 0.1f, 0.0f}, 3.0f, 0.2f);
    }
    // Stands the prop on the ground (z 0) at yaw 0, centred distance metres along +y. By default
    // it is a 0.5 by 0.5 m box, 1 m tall, so its near face is 0.25 m closer to the player than
    // distance.
    EntityHandle chairAhead(float distance, const char* model = "p_chair05x",
                            sim::UprightBox shape = sim::restingBox(0.5f, 0.5f, 1.0f)) {
        return world.spawnProp(model, {spot.x, spot.y + distance, 0.0f}, 0.0f, shape);
    }
};

// A line probe for map geometry (flags 1), as the lean's, passes through props.
TEST_F(SimWorld, LineProbeEndsOnTheFirstWallItMeets) {
    // Near face at ahead(0.6f). The cupboard at 0.3 m stands between the player and the wall, so
    // the first case shows that a flags-1 probe goes through it.
    addWallAhead(0.6f);
    // Taller than the player's root, which a line probe from the player runs at.
    chairAhead(0.3f, "p_cupboard01x", sim::restingBox(0.5f, 0.5f, 2.0f));
    struct Case {
        const char* what;
        Vector3 end;
        bool hit;
        Vector3 endCoords;
        Vector3 normal;
        EntityHandle entity;
    };
    // The diagonal end ahead(1,1) runs at 45°, so it crosses the wall's near face at x and y
    // offsets of 0.6 each. A miss expects zeroed end and normal and entity 0, which is also what a
    // hit on map geometry gives as its entity.
    const Case cases[] = {
        {"straight at the wall, past the cupboard", ahead(1.0f), true, ahead(0.6f), {0, -1, 0}, 0},
        {"diagonally at the wall", ahead(1.0f, 1.0f), true, ahead(0.6f, 0.6f), {0, -1, 0}, 0},
        {"away from the wall", ahead(-1.0f), false, {}, {}, 0},
        {"short of the wall", ahead(0.5f), false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arguments after the two ends: flags 1 (map only), no entity ignored (0), and 7.
        const ShapeTestReading r = readShapeTest(
            ask<int>(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"), spot,
                     c.end, 1, 0, 7));
        EXPECT_EQ(r.status, 2) << "line probes are ready at once";
        EXPECT_EQ(r.hit, c.hit ? 1 : 0);
        expectNear(r.end.value(), c.endCoords);
        expectNear(r.normal.value(), c.normal);
        EXPECT_EQ(r.entity, c.entity);
        // Both vectors are checked, hit or miss, so even a miss must write only the low halves.
        for (const Slots& written : {r.end, r.normal}) {
            for (std::uint64_t slot : written.slot)
                EXPECT_EQ(slot >> 32, marker >> 32) << "only the low half of a slot is written";
        }
    }
}

// The capsule's flags 16 leave out map geometry. So the wall at 0.4 m, nearer than the chair, is
// never met, and the chair at 0.8 m is.
TEST_F(SimWorld, CapsuleHitsThePropAheadAndSkipsTheIgnoredOneAndWalls) {
    const EntityHandle chair = chairAhead(0.8f);
    addWallAhead(0.4f);
    const Vector3 end = ahead(1.0f);

    ShapeTestReading r = readShapeTest(
        ask<int>(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), spot, end, 1.0f, 16, player, 4));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.entity, chair);
    // The 1 m sphere around the player already touches the chair's near top edge.
    expectNear(r.end.value(), {spot.x, spot.y + 0.55f, 1.0f}, 1e-3f);

    // Ignoring the chair leaves nothing the flags let the sweep meet, so hit is 0 and the end
    // comes back as an all-zero vector.
    r = readShapeTest(
        ask<int>(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), spot, end, 1.0f, 16, chair, 4));
    EXPECT_EQ(r.hit, 0) << "the ignored chair and the wall are not hit";
    EXPECT_EQ(r.end.value(), Vector3{});

    // The stool's far face is at -0.25 m, nearer than the chair's 0.55 m. Both are within the 1 m
    // radius at the start, and the nearer one is reported.
    const EntityHandle stool = chairAhead(-0.5f, "p_stool01x");
    r = readShapeTest(
        ask<int>(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), spot, end, 1.0f, 16, player, 4));
    EXPECT_EQ(r.entity, stool) << "of two props the sweep starts touching, the nearer";
}

TEST_F(SimWorld, CapsuleStaysPendingForTheFramesSet) {
    chairAhead(0.8f);
    // The capsule's result stays pending for two frames after it starts, counted by the runFrames
    // calls below.
    world.capsulePendingFrames = 2;
    const int handle = ask<int>(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), spot, ahead(1.0f),
                                1.0f, 16, player, 4);

    std::int32_t hit = -1;
    // The out-parameters are null here, yet no error is expected, because a pending call writes
    // nothing. Status 1 means not ready.
    EXPECT_EQ(ask<int>(native("SHAPETEST::GET_SHAPE_TEST_RESULT"), handle, &hit, nullptr, nullptr,
                       nullptr),
              1);
    // After one frame, still pending. The readShapeTest call writes nothing either, which the -1
    // in hit confirms.
    sim.runFrames(1);
    EXPECT_EQ(readShapeTest(handle).status, 1);
    EXPECT_EQ(hit, -1) << "nothing is written while pending";
    // The second frame makes the result ready, and the chair is hit.
    sim.runFrames(1);
    const ShapeTestReading r = readShapeTest(handle);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.hit, 1);
    // A ready result is handed out once. The handle then reads like one the game never issued, as
    // 12345 does below.
    EXPECT_EQ(readShapeTest(handle).status, 0) << "the game forgets a test once read";
    EXPECT_EQ(readShapeTest(12345).status, 0);
}

// A registered prompt on INPUT_CONTEXT_Y, in hold mode with the game's call's hold time of 1 ms:
// completed once the control was held on one frame.
struct SimPrompt : SimWorld {
    // Whichever prompt a test checks, it is the control on which holdControl and releaseControl
    // complete or break the hold.
    const Hash control = gameHash("INPUT_CONTEXT_Y");
    int prompt = 0;

    void SetUp() override {
        SimWorld::SetUp();
        // Opens registration and returns the prompt's handle. The settings below apply to it
        // before REGISTER_END closes it.
        prompt = ask<int>(native("HUD::_UI_PROMPT_REGISTER_BEGIN"));
        ask(native("HUD::_UI_PROMPT_SET_CONTROL_ACTION"), prompt, control);
        // The text goes in as the value VAR_STRING returns for 10, "LITERAL_STRING" and the text.
        // The world then finds the prompt by that text in promptWithText.
        ask(native("HUD::_UI_PROMPT_SET_TEXT"), prompt,
            ask<std::uint64_t>(native("MISC::VAR_STRING"), 10, "LITERAL_STRING", "Lean"));
        // Turns on hold mode. The hold time recorded is the 1 ms IsRecordedAsRegistered expects;
        // no call here sets it.
        ask(native("HUD::_UI_PROMPT_SET_HOLD_MODE"), prompt, 1);
        ask(native("HUD::_UI_PROMPT_REGISTER_END"), prompt);
    }
    bool completed() {
        return ask<bool>(native("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED"), prompt);
    }
};

// Checks what the world recorded from each call in SetUp, found through the text set with
// VAR_STRING.
TEST_F(SimPrompt, IsRecordedAsRegistered) {
    const sim::Prompt* recorded = world.promptWithText("Lean");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->handle, prompt);
    EXPECT_EQ(recorded->control, control);
    EXPECT_TRUE(recorded->holdMode);
    EXPECT_EQ(recorded->holdTimeMs, 1);
    EXPECT_TRUE(recorded->onScreen()) << "the game shows a new prompt until told otherwise";
}

// Completion is worked out on a frame. Disabling the prompt or releasing the control drops it at
// once, while hiding it needs a frame to break the hold.
TEST_F(SimPrompt, HoldCompletesOnlyWhileShownEnabledAndHeld) {
    world.holdControl(control);
    // The control is held, but no frame has run since, so the hold has not counted yet.
    EXPECT_FALSE(completed()) << "no frame has seen the hold";
    sim.runFrames(1);
    EXPECT_TRUE(completed());
    sim.runFrames(10);
    EXPECT_TRUE(completed()) << "stays completed while held";

    // Disabling drops completion at once, with no frame run.
    ask(native("HUD::_UI_PROMPT_SET_ENABLED"), prompt, false);
    EXPECT_FALSE(completed());
    ask(native("HUD::_UI_PROMPT_SET_ENABLED"), prompt, true);
    // While hidden, a frame runs and the hold is broken. Showing the prompt again does not bring
    // completion back until another frame has seen the hold.
    ask(native("HUD::_UI_PROMPT_SET_VISIBLE"), prompt, false);
    sim.runFrames(1);
    EXPECT_FALSE(completed());
    ask(native("HUD::_UI_PROMPT_SET_VISIBLE"), prompt, true);
    EXPECT_FALSE(completed()) << "hiding it broke the hold; it starts over";
    sim.runFrames(1);
    EXPECT_TRUE(completed());

    // Releasing drops completion at once. No frame runs before the check.
    world.releaseControl(control);
    EXPECT_FALSE(completed());
}

// Both prompts share the held control for five frames. The fixture's hold-mode prompt completes
// and the one registered without SET_HOLD_MODE does not.
TEST_F(SimPrompt, WithoutHoldModeNeverCompletes) {
    const int other = ask<int>(native("HUD::_UI_PROMPT_REGISTER_BEGIN"));
    ask(native("HUD::_UI_PROMPT_SET_CONTROL_ACTION"), other, control);
    ask(native("HUD::_UI_PROMPT_REGISTER_END"), other);
    world.holdControl(control);
    sim.runFrames(5);
    EXPECT_TRUE(completed());
    EXPECT_FALSE(ask<bool>(native("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED"), other));
}

TEST_F(SimWorld, ControlsReadPressedWhileHeld) {
    // The control's hash is used as given. Pad 0 is the one the test reads from.
    const Hash moveUp = 0x8FD015D8;
    EXPECT_FALSE(ask<bool>(native("PAD::IS_CONTROL_PRESSED"), 0, moveUp));
    world.holdControl(moveUp);
    EXPECT_TRUE(ask<bool>(native("PAD::IS_CONTROL_PRESSED"), 0, moveUp));
    world.releaseControl(moveUp);
    EXPECT_FALSE(ask<bool>(native("PAD::IS_CONTROL_PRESSED"), 0, moveUp));
}

// In a sequence the ped argument is 0. The ped is named once, in TASK_PERFORM_SEQUENCE, and the
// tasks run in the order added: walk, turn, scenario.
TEST_F(SimWorld, SequenceWalksTurnsAndStartsTheScenarioUntilCleared) {
    std::int32_t sequence = 0;
    ask(native("TASK::OPEN_SEQUENCE_TASK"), &sequence);
    ASSERT_GT(sequence, 0);
    // The walk goes towards ahead(2.0f) at speed 1.0, with a limit of 4000 and then 0.5. The
    // player stops at ahead(1.5f), 0.5 m short of the target.
    ask(native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"), 0, ahead(2.0f), 1.0f, 4000, 0.5f, 0, 0.0f);
    // The target is 10 m behind the player, so after the turn the forward vector is -y, its back
    // to the wall's side.
    ask(native("TASK::TASK_TURN_PED_TO_FACE_COORD"), 0, ahead(-10.0f), 2000);
    // A duration of -1 keeps the scenario running until the ped's tasks are cleared, which the
    // 500-frame wait below checks.
    ask(native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH"), 0, leanScenario, -1, true, true, false,
        true);
    ask(native("TASK::CLOSE_SEQUENCE_TASK"), sequence);
    ask(native("TASK::TASK_PERFORM_SEQUENCE"), player, sequence);
    // Performing the sequence only queues it, so nothing moves before a frame runs.
    EXPECT_EQ(world.player().position, spot) << "tasks start on the next frame";

    sim.runFrames(1);
    EXPECT_NEAR(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), sim::walkingPace, 1e-6f);
    expectNear(ask<Vector3>(native("ENTITY::GET_ENTITY_FORWARD_VECTOR"), player),
               {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_SCENARIO_HASH"), player, leanScenario));

    // runUntil gives the walk and turn up to 200 frames to finish before the scenario starts.
    ASSERT_TRUE(sim.runUntil(
        [&] { return ask<bool>(native("PED::IS_PED_USING_SCENARIO_HASH"), player, leanScenario); },
        200));
    expectNear(ask<Vector3>(native("ENTITY::GET_ENTITY_COORDS"), player, true, false), ahead(1.5f));
    expectNear(ask<Vector3>(native("ENTITY::GET_ENTITY_FORWARD_VECTOR"), player),
               {0.0f, -1.0f, 0.0f});  // turned back to the wall
    EXPECT_EQ(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), 0.0f);
    sim.runFrames(500);
    EXPECT_TRUE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player))
        << "duration -1 lasts until cleared";

    // CLEAR_PED_TASKS ends the scenario at once, with no frame run. Its third argument is true,
    // the value ArgumentsTheGameCannotTakeAreErrorsToldOnce shows this call must pass.
    ask(native("TASK::CLEAR_PED_TASKS"), player, true, true);
    EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player));
    EXPECT_EQ(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), 0.0f);
    // gtest evaluates the streamed front() only when the check fails, that is, when warnings are
    // not empty.
    EXPECT_TRUE(world.warnings().empty()) << world.warnings().front();
}

// The ped is named directly, with no sequence. The limit is 200 ms, which at the 20 ms frames
// TimersCountFromTheValueSet implies is 10 frames of walking out of the 20 run. The player covers
// 0.28 m and stops well short of the 10 m target.
TEST_F(SimWorld, WalkEndsAtItsTimeLimitAndDirectTasksNeedNoSequence) {
    ask(native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"), player, ahead(10.0f), 1.0f, 200, 0.5f, 0,
        0.0f);
    sim.runFrames(20);
    expectNear(world.player().position, ahead(0.28f));  // 10 frames of walking, then it stops
    EXPECT_EQ(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), 0.0f);
}

TEST_F(SimWorld, SequencePoolRunsOutUntilIdsAreCleared) {
    std::int32_t first = 0;
    // Opens and closes one sequence per pool entry until every id is taken. The first id is kept
    // so it can be freed later.
    for (int i = 0; i < sim::sequencePoolSize; ++i) {
        std::int32_t id = 0;
        ask(native("TASK::OPEN_SEQUENCE_TASK"), &id);
        ASSERT_GT(id, 0);
        ask(native("TASK::CLOSE_SEQUENCE_TASK"), id);
        if (i == 0) first = id;
    }
    std::int32_t spare = 0;
    ask(native("TASK::OPEN_SEQUENCE_TASK"), &spare);
    // With the pool full, the id written back is -1 rather than a positive one.
    EXPECT_EQ(spare, -1);

    // CLEAR_SEQUENCE_TASK takes the id by pointer, frees it and writes 0 back. That frees one
    // entry, which the next open takes.
    ask(native("TASK::CLEAR_SEQUENCE_TASK"), &first);
    EXPECT_EQ(first, 0);
    ask(native("TASK::OPEN_SEQUENCE_TASK"), &spare);
    EXPECT_GT(spare, 0);
}

// The chair is turned 90° and the point sits 0.5 m above the chair's origin with a heading of
// 180°. So the sitter lands at the chair's x and y at height 0.5, facing 90 + 180 = 270°, which is
// read back as -90.
TEST_F(SimWorld, ScenarioPointCarriesTheSeatedPlayerAndGoesWithItsProp) {
    const EntityHandle chair = world.spawnProp("p_chair05x", {spot.x, spot.y + 0.8f, 0.0f}, 90.0f);
    const Hash seat = gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC");
    const int point = ask<int>(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY"), chair,
                               seat, Vector3{0.0f, 0.0f, 0.5f}, 180.0f, 0, -1.0f, true);
    ASSERT_GT(point, 0);
    const sim::ScenarioPoint& recorded = *world.scenarioPoint(point);
    EXPECT_EQ(recorded.entity, chair);
    EXPECT_EQ(recorded.scenario, seat);
    EXPECT_EQ(recorded.heading, 180.0f);
    // The -1.0f passed as the seventh argument is kept as its raw float bits.
    EXPECT_EQ(recorded.p7, 0xBF800000u);
    EXPECT_TRUE(ask<bool>(native("TASK::DOES_SCENARIO_POINT_EXIST"), point));
    // Before anyone sits, the point's user reads as 0.
    EXPECT_EQ(ask<EntityHandle>(native("TASK::_GET_PED_USING_SCENARIO_POINT"), point), 0);

    // sitOn seats the player directly through the world, with no walk and no frames run.
    ASSERT_TRUE(world.sitOn(point));
    expectNear(world.player().position, {spot.x, spot.y + 0.8f, 0.5f});
    EXPECT_NEAR(world.player().yaw(), -90.0f, 1e-4f) << "the chair's yaw plus the point's heading";
    EXPECT_TRUE(ask<bool>(native("PED::IS_PED_USING_SCENARIO_HASH"), player, seat));
    EXPECT_EQ(ask<EntityHandle>(native("TASK::_GET_PED_USING_SCENARIO_POINT"), point), player);

    // Removing the chair takes its point with it, ends the player's scenario and puts the player
    // back at spot, all without a frame running.
    world.removeEntity(chair);
    EXPECT_FALSE(ask<bool>(native("TASK::DOES_SCENARIO_POINT_EXIST"), point));
    EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player));
    EXPECT_EQ(world.player().position, spot) << "up where the player stood";
    EXPECT_EQ(world.livingScenarioPoints(), 0);
}

// A point at a spot, as the game's photo mode makes one at the player's feet: the ped told to use
// it walks onto it, turns to its heading and uses its scenario, until the point goes.
TEST_F(SimWorld, PointAtASpotTakesThePedToldToUseIt) {
    const Hash campSit = gameHash("WORLD_PLAYER_CAMP_FIRE_SIT");
    const Vector3 ground{spot.x, spot.y + 0.5f, 0.0f};
    // A point on the ground, not attached to an entity, so made.entity reads 0. Its heading of 90
    // is the yaw the player ends on.
    const int point =
        ask<int>(native("TASK::CREATE_SCENARIO_POINT_HASH"), campSit, ground, 90.0f, 0, 0, true);
    ASSERT_GT(point, 0);
    // Flags 25 and 23 are set and read back, and flag 8 is left unset to show that only the flags
    // set are on.
    ask(native("TASK::_SET_SCENARIO_POINT_FLAG"), point, 25, true);
    ask(native("TASK::_SET_SCENARIO_POINT_FLAG"), point, 23, true);
    const sim::ScenarioPoint& made = *world.scenarioPoint(point);
    EXPECT_EQ(made.entity, 0);
    EXPECT_TRUE(made.flag(25) && made.flag(23) && !made.flag(8));
    // The animation name is kept on the ped as scenarioAnimation once it is seated. The other
    // arguments are passed as shown.
    ask(native("TASK::TASK_USE_SCENARIO_POINT"), player, point, "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A",
        -1, false, true, 0, false, 0.0f, false);

    sim.runFrames(1);
    EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player)) << "walking onto it";
    // The point is 0.5 m ahead. Within 50 frames the player walks there and the scenario starts,
    // with its position exactly the point's.
    ASSERT_TRUE(sim.runUntil(
        [&] { return ask<bool>(native("PED::IS_PED_USING_SCENARIO_HASH"), player, campSit); }, 50));
    EXPECT_EQ(world.player().position, ground);
    EXPECT_NEAR(world.player().yaw(), 90.0f, 1e-4f);
    EXPECT_EQ(ask<EntityHandle>(native("TASK::_GET_PED_USING_SCENARIO_POINT"), point), player);
    EXPECT_EQ(world.player().ped.scenarioPoint, point);
    EXPECT_EQ(world.player().ped.scenarioAnimation, "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A");
    sim.runFrames(100);
    EXPECT_TRUE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player)) << "until it ends";

    // Deleting the point ends the scenario at once. The player stands at the point's x and y at
    // root height, ahead(0.5f), with no exit played.
    ask(native("TASK::_DELETE_SCENARIO_POINT"), point);
    EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), player));
    expectNear(world.player().position, ahead(0.5f));  // up where the player stood
    // A frame later the use-point task is gone from the ped's task list.
    sim.runFrames(1);
    EXPECT_TRUE(world.player().ped.tasks.empty());
    EXPECT_FALSE(world.lastExit) << "no exit played";
    EXPECT_TRUE(world.warnings().empty()) << world.warnings().front();

    // Point 0 names nothing: the task ends at once, and the world warns.
    ask(native("TASK::TASK_USE_SCENARIO_POINT"), player, 0, "", -1, false, true, 0, false, 0.0f,
        false);
    sim.runFrames(1);
    EXPECT_TRUE(world.player().ped.tasks.empty());
    EXPECT_EQ(world.warnings().size(), 1u);
}

// Cleared for an exit (p2 false), a ped sitting at a spot gets up and steps from where it stood:
// towards the directed exit's point, else forwards; cleared at once (p2 true), it stands where it
// stood.
TEST(SimExits, StepTheSitterFromWhereItStood) {
    struct Case {
        const char* what;
        std::optional<sim::ScenarioExit> exit;
        bool p2;
        Vector3 standsAt;
        std::optional<sim::ScenarioExit::Kind> played;
    };
    using Kind = sim::ScenarioExit::Kind;
    // 5 m to the player's -x, the side a directed exit steps towards.
    const Vector3 toTheLeft = ahead(0.0f, -5.0f);
    const Case cases[] = {
        {"directed to the left", sim::ScenarioExit{Kind::Directed, toTheLeft}, false,
         ahead(0.0f, -sim::exitStep), Kind::Directed},
        {"the normal exit", sim::ScenarioExit{Kind::Normal, {}}, false, ahead(sim::exitStep),
         Kind::Normal},
        {"none set", std::nullopt, false, ahead(sim::exitStep), Kind::Normal},
        {"cleared at once", sim::ScenarioExit{Kind::Directed, toTheLeft}, true, spot, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Sim for each case, so lastExit, errors and warnings from one case cannot reach
        // the next.
        sim::Sim game;
        sim::World& here = game.world;
        here.placePlayer(spot, 0.0f);
        const int point = here.createScenarioPointAt(1, {spot.x, spot.y, 0.0f}, 0.0f);
        ASSERT_TRUE(here.sitOn(point));
        if (c.exit && c.exit->kind == Kind::Directed) {
            // While seated, setting a directed exit returns true. The exit is kept until
            // CLEAR_PED_TASKS plays it.
            EXPECT_TRUE(ask<bool>(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"),
                                  here.playerHandle, c.exit->towards));
        } else if (c.exit) {
            ask(native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT"), here.playerHandle);
        }
        // p2 false plays the exit, stepping the ped exitStep from where it stood. p2 true stands
        // it where it stood and plays nothing.
        ask(native("TASK::CLEAR_PED_TASKS"), here.playerHandle, true, c.p2);

        EXPECT_FALSE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), here.playerHandle));
        expectNear(here.player().position, c.standsAt);
        ASSERT_EQ(here.lastExit.has_value(), c.played.has_value());
        if (c.played) {
            EXPECT_EQ(here.lastExit->exit.kind, *c.played);
            EXPECT_EQ(here.lastExit->point, point);
            EXPECT_EQ(here.lastExit->ped, here.playerHandle);
            expectNear(here.lastExit->stoodAt, c.standsAt);
        }
        // The ped's pending exit is used up whether or not it was played.
        EXPECT_FALSE(here.player().ped.exit) << "an exit is played once";
        // Standing, there is no scenario to leave.
        EXPECT_FALSE(ask<bool>(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"),
                               here.playerHandle, toTheLeft));
    }
}

TEST_F(SimWorld, CameraIsBehindThePlayerUntilTurnedAndTheClockIsTheWorlds) {
    world.placePlayer(spot, 45.0f);
    // Until the rotation is set, the camera's yaw follows the player's 45°.
    EXPECT_EQ(ask<Vector3>(native("CAM::GET_GAMEPLAY_CAM_ROT"), 2), (Vector3{0.0f, 0.0f, 45.0f}));
    world.cameraRotation = Vector3{-10.0f, 0.0f, -120.0f};
    EXPECT_EQ(ask<Vector3>(native("CAM::GET_GAMEPLAY_CAM_ROT"), 2),
              (Vector3{-10.0f, 0.0f, -120.0f}));

    const std::int32_t before = ask<std::int32_t>(native("MISC::GET_GAME_TIMER"));
    sim.runFrames(5);
    // The timer moves on by exactly frameMs for each frame run.
    EXPECT_EQ(ask<std::int32_t>(native("MISC::GET_GAME_TIMER")), before + 5 * sim.frameMs());
}

// With the peds' flag (4) a line probe meets a ped's body, never the ped it ignores: from the
// player's root, the player's own body unless it is ignored.
TEST_F(SimWorld, LineProbeForPedsMeetsPedsButNotTheIgnoredOne) {
    // The stranger stands 1 m ahead. The first case's end at ahead(0.75f) puts the front of its
    // body 0.25 m short of its position.
    const EntityHandle stranger = world.spawnPed(ahead(1.0f));
    struct Case {
        const char* what;
        int flags;
        EntityHandle ignore;
        EntityHandle met;
        Vector3 end;
    };
    // Flags 23 include 4, the peds' flag, and 17 do not, so the second case meets nobody, not even
    // the player. With the stranger ignored, the probe meets the player's own body at its start,
    // spot.
    const Case cases[] = {
        {"map, vehicles, peds and objects", 23, player, stranger, ahead(0.75f)},
        {"map and objects", 17, player, 0, {}},
        {"the stranger ignored", 23, stranger, player, spot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShapeTestReading r = readShapeTest(
            ask<int>(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"), spot,
                     ahead(2.0f), c.flags, c.ignore, 7));
        EXPECT_EQ(r.hit, c.met != 0 ? 1 : 0);
        EXPECT_EQ(r.entity, c.met);
        expectNear(r.end.value(), c.end);
    }
}

// The target is 1 m to -x. On the first frame the player walks at the walking pace facing -x.
// Forty more frames are enough to arrive, and the player stops exactly on the point, not near it.
TEST_F(SimWorld, PlayerWalksFacingTheWayAndStopsOnThePoint) {
    world.walkPlayerTo(ahead(0.0f, -1.0f));
    sim.runFrames(1);
    EXPECT_EQ(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), sim::walkingPace);
    expectNear(ask<Vector3>(native("ENTITY::GET_ENTITY_FORWARD_VECTOR"), player),
               {-1.0f, 0.0f, 0.0f});
    sim.runFrames(40);
    EXPECT_EQ(world.player().position, ahead(0.0f, -1.0f));
    EXPECT_EQ(ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player), 0.0f);
}

TEST_F(SimWorld, TimersCountFromTheValueSet) {
    ask(native("BUILTIN::SETTIMERA"), 0);
    ask(native("BUILTIN::SETTIMERB"), 1000);
    sim.runFrames(5);
    // Five frames read as 100 ms on TIMERA, so each frame adds 20 ms to both timers.
    EXPECT_EQ(ask<int>(native("BUILTIN::TIMERA")), 100);
    EXPECT_EQ(ask<int>(native("BUILTIN::TIMERB")), 1100);
    // Setting TIMERA restarts only A. B keeps its 1100.
    ask(native("BUILTIN::SETTIMERA"), 0);
    EXPECT_EQ(ask<int>(native("BUILTIN::TIMERA")), 0);
    EXPECT_EQ(ask<int>(native("BUILTIN::TIMERB")), 1100);
}

TEST_F(SimWorld, CoresAreClampedByTheGame) {
    // Each pair is the value set and the value read back. Cores are clamped to 0..100, so 108
    // reads 100 and -3 reads 0.
    const std::pair<int, int> cases[] = {{58, 58}, {108, 100}, {-3, 0}};
    for (const auto& [set, read] : cases) {
        ask(native("ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE"), player, sim::deadEyeCore, set);
        EXPECT_EQ(
            ask<int>(native("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE"), player, sim::deadEyeCore),
            read)
            << set;
    }
    // The health core is never set here, so it keeps the value of 50 a new world gives it.
    EXPECT_EQ(ask<int>(native("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE"), player, sim::healthCore), 50)
        << "the others are untouched";
}

TEST_F(SimWorld, ClosestPedIsTheNearestWithinTheRadiusPlayerIncluded) {
    const EntityHandle stranger = world.spawnPed(ahead(0.9f));
    struct Case {
        Vector3 around;
        EntityHandle found;
    };
    // Radius 1 m. Around ahead(0.3f) the player is 0.3 m away and the stranger 0.6 m, so the
    // player is found. Around ahead(0.7f) the stranger is nearer, at 0.2 m. Around ahead(3.0f)
    // both are out of reach, so nothing is found and out stays 0.
    const Case cases[] = {{ahead(0.3f), player}, {ahead(0.7f), stranger}, {ahead(3.0f), 0}};
    for (const Case& c : cases) {
        EntityHandle out = 0;
        const bool found = ask<bool>(native("PED::GET_CLOSEST_PED"), c.around, 1.0f, true, false,
                                     &out, false, false, 26, 26);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(out, c.found);
    }
}

// A model's box as the game gives it: that of its kind, or the solid a scene gave its first prop.
TEST_F(SimWorld, EveryModelHasABoxOfItsKind) {
    // The first hobo bench's 1.6 m width sets the model's box to ±0.8. The second, 3 m wide, does
    // not change it, as the last case shows.
    world.spawnProp("p_bench_hobo01x", ahead(5.0f), 0.0f, sim::restingBox(1.6f, 0.45f, 0.9f));
    world.spawnProp("p_bench_hobo01x", ahead(8.0f), 0.0f, sim::restingBox(3.0f, 0.45f, 0.9f));
    struct Case {
        const char* model;
        Vector3 minimum;
        Vector3 maximum;
    };
    // Each box runs from the ground up, centred in x and y. The unknown model gets the same box as
    // p_chair05x.
    const Case cases[] = {
        {"p_chair05x", {-0.25f, -0.25f, 0.0f}, {0.25f, 0.25f, 1.0f}},
        {"p_stool14x", {-0.2f, -0.2f, 0.0f}, {0.2f, 0.2f, 0.75f}},
        {"p_loveseat02x", {-0.775f, -0.4f, 0.0f}, {0.775f, 0.4f, 0.9f}},
        {"p_couch01x", {-0.8f, -0.425f, 0.0f}, {0.8f, 0.425f, 0.9f}},
        {"p_bench15x", {-0.95f, -0.25f, 0.0f}, {0.95f, 0.25f, 0.9f}},
        {"p_benchch01x", {-1.1f, -0.3f, 0.0f}, {1.1f, 0.3f, 1.0f}},
        {"p_benchlong05x", {-1.2f, -0.25f, 0.0f}, {1.2f, 0.25f, 0.9f}},
        {"p_no_such_model01x", {-0.25f, -0.25f, 0.0f}, {0.25f, 0.25f, 1.0f}},
        {"p_bench_hobo01x", {-0.8f, -0.225f, 0.0f}, {0.8f, 0.225f, 0.9f}},
    };
    for (const Case& c : cases) {
        Slots minimum{};
        Slots maximum{};
        ask(native("MISC::GET_MODEL_DIMENSIONS"), gameHash(c.model), &minimum, &maximum);
        SCOPED_TRACE(c.model);
        expectNear(minimum.value(), c.minimum);
        expectNear(maximum.value(), c.maximum);
    }
    const EntityHandle bench = world.spawnProp("p_benchlong05x", ahead(0.8f), 90.0f);
    // A radius-0 probe for objects from the spot to beside the bench's centre meets the bench,
    // which was spawned with no solid of its own.
    EXPECT_EQ(world.probe(spot, ahead(0.8f, 1.1f), 0.0f, sim::probeObjects, player).entity, bench)
        << "a prop spawned without a solid has its model's";
}

// A line probe for objects straight down onto a seat, as the plug-in measures one, meets its
// seat's top where a sitter's place is, and its back and arms, higher, a little way off.
TEST_F(SimWorld, ALineDownMeetsTheSeatAndItsBackAndArmsHigher) {
    struct Case {
        const char* model;
        Vector3 at;  // x and y in the prop's frame, whose sitters face its -y
        float top;   // the height met
    };
    const Case cases[] = {
        {"p_chair05x", {0.0f, 0.0f}, 0.45f},     {"p_chair05x", {0.0f, -0.24f}, 0.45f},
        {"p_chair05x", {0.0f, 0.2f}, 1.0f},      {"p_chair05x", {0.23f, 0.0f}, 0.67f},
        {"p_bench15x", {-0.475f, 0.0f}, 0.43f},  {"p_bench15x", {-0.93f, 0.0f}, 0.618f},
        {"p_benchlong05x", {0.8f, 0.1f}, 0.45f}, {"p_benchlong05x", {0.8f, 0.23f}, 0.9f},
        {"p_benchch01x", {0.55f, 0.0f}, 0.45f},  {"p_couch01x", {0.4f, 0.0f}, 0.42f},
        {"p_settee03x", {0.4f, 0.0f}, 0.44f},    {"p_loveseat02x", {0.3875f, 0.0f}, 0.42f},
        {"p_stool14x", {0.0f, 0.0f}, 0.75f},     {"p_treestump02x", {0.1f, 0.1f}, 0.5f},
        {"p_crate01x", {0.2f, 0.2f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at x " + std::to_string(c.at.x) + ", y " +
                     std::to_string(c.at.y));
        // A bare World is enough for probes that only measure geometry. A new one for each case
        // keeps other cases' props out of the way.
        sim::World room;
        // Turned as the scenes turn their seats, so that the prop's frame is not the world's.
        const Vector3 spotOnGround{spot.x, spot.y, 0.0f};
        // At yaw 180 a point (x, y) in the prop's frame lies at (-x, -y) from its origin in the
        // world, which is why over subtracts at.
        const EntityHandle prop = room.spawnProp(c.model, spotOnGround, 180.0f);
        const Vector3 over{spot.x - c.at.x, spot.y - c.at.y, 0.0f};
        // The probe runs from 1.5 m straight down to the ground with radius 0, for objects only,
        // ignoring the player. The first surface met is the one highest under that point, its
        // height being top.
        const sim::ShapeTestResult met =
            room.probe({over.x, over.y, 1.5f}, over, 0.0f, sim::probeObjects, room.playerHandle);
        EXPECT_TRUE(met.hit);
        EXPECT_EQ(met.entity, prop);
        expectNear(met.endCoords, {over.x, over.y, c.top});
        expectNear(met.normal, {0.0f, 0.0f, 1.0f});
    }
}

// A tilted prop's solid tilts with it: a line down its up axis meets its top where the prop's
// frame puts it, facing up that axis, as its forward vector and rotation tell; and a point on it
// carries its sitter there.
TEST_F(SimWorld, ATiltedPropsSolidAndPointsTurnWithIt) {
    struct Case {
        float pitch;
        float roll;
    };
    for (const Case c :
         {Case{15.0f, 0.0f}, Case{-20.0f, 0.0f}, Case{0.0f, 10.0f}, Case{12.0f, -8.0f}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", roll " + std::to_string(c.roll));
        sim::Sim tilted;
        sim::World& room = tilted.world;
        const Vector3 origin{spot.x, spot.y + 2.0f, 0.3f};
        // The crate is 0.6 by 0.6 m and 0.5 m tall, turned 30° and lifted 0.3 m, so nothing of the
        // world's frame lines up with the prop's.
        const EntityHandle box =
            room.spawnProp("p_crate01x", origin, 30.0f, sim::restingBox(0.6f, 0.6f, 0.5f));
        room.tiltProp(box, c.pitch, c.roll);
        // The rotation reads back as pitch, roll and yaw, in that order.
        const Vector3 rotation{c.pitch, c.roll, 30.0f};
        EXPECT_EQ(ask<Vector3>(native("ENTITY::GET_ENTITY_ROTATION"), box, 2), rotation);
        const Vector3 forward = ask<Vector3>(native("ENTITY::GET_ENTITY_FORWARD_VECTOR"), box);
        expectNear(forward, sim::rotateByRotation({0.0f, 1.0f, 0.0f}, rotation));
        const Vector3 up = sim::rotateByRotation({0.0f, 0.0f, 1.0f}, rotation);
        // The forward and up vectors the same rotation gives must be at right angles.
        EXPECT_NEAR(forward.x * up.x + forward.y * up.y + forward.z * up.z, 0.0f, 1e-6f);

        // 0.1 m right and 0.2 m forward in the prop's frame, from 1 m up its up axis down to its
        // origin's level.
        const Vector3 across = sim::rotateByRotation({0.1f, 0.2f, 0.0f}, rotation);
        // Starts at the point 0.1 m right and 0.2 m forward in the prop's frame and goes height
        // metres up the prop's up axis. along(0.5f) is on the crate's top face, the box being 0.5
        // m tall.
        const auto along = [&](float height) {
            return Vector3{origin.x + across.x + up.x * height, origin.y + across.y + up.y * height,
                           origin.z + across.z + up.z * height};
        };
        const sim::ShapeTestResult met =
            room.probe(along(1.0f), along(0.0f), 0.0f, sim::probeObjects, room.playerHandle);
        EXPECT_TRUE(met.hit);
        EXPECT_EQ(met.entity, box);
        expectNear(met.endCoords, along(0.5f));
        expectNear(met.normal, up);

        // The offset is the same 0.1 m right, 0.2 m forward and 0.5 m up, so a point attached to
        // the tilted crate must put its sitter at along(0.5f).
        const int point =
            room.createScenarioPoint({.entity = box,
                                      .scenario = gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC"),
                                      .offset = {0.1f, 0.2f, 0.5f}});
        ASSERT_TRUE(room.sitOn(point));
        expectNear(room.player().position, along(0.5f));
    }
}

TEST_F(SimWorld, StrangerSitsOnThePropAtTheOffsetGiven) {
    const EntityHandle bench =
        world.spawnProp("p_benchlong05x", {spot.x, spot.y + 2.0f, 0.0f}, 90.0f);
    // The offset turns with the bench's 90°: (0.05, 0.1) in its frame becomes (-0.1, 0.05) in the
    // world. That gives the expected position 0.1 m to -x and 2.05 m ahead, at height 0.5.
    const EntityHandle stranger = world.seatStranger(bench, {0.05f, 0.1f, 0.5f});
    ASSERT_NE(stranger, 0);
    const sim::Entity& ped = *world.findPed(stranger);
    expectNear(ped.position, {spot.x - 0.1f, spot.y + 2.05f, 0.5f});
    // -90 is the bench's 90° plus 180°, read back within ±180.
    EXPECT_NEAR(ped.yaw(), -90.0f, 1e-4f) << "the bench's yaw plus the heading";
    EXPECT_TRUE(ask<bool>(native("PED::IS_PED_USING_ANY_SCENARIO"), stranger));
    // Asked to seat a stranger on a ped, the world returns 0 and adds a warning, the only one this
    // test expects.
    EXPECT_EQ(world.seatStranger(stranger, {}), 0) << "a ped is no prop";
    EXPECT_EQ(world.warnings().size(), 1u);
}

}  // namespace

TEST(GameNatives, EveryNativeIsAnsweredByTheWorldAndByTheChaosGame) {
    sim::Sim sim;
    // Each native in gameNatives must be answered by both the world's Sim and the ChaosGame, so a
    // native added to the list without an answer in either one fails here.
    for (const sim::GameNative& native : sim::gameNatives) {
        EXPECT_TRUE(sim.answers(native.hash)) << native.name;
        EXPECT_TRUE(sim::ChaosGame::answers(native.hash)) << native.name;
    }
}

TEST_F(SimWorld, ArgumentsTheGameCannotTakeAreErrorsToldOnce) {
    struct Case {
        const char* what;
        // A plain function pointer, so each case must be a lambda that captures nothing; spot and
        // native are reached as namespace names.
        void (*ask)(EntityHandle player);
        std::vector<std::string> errors;
    };
    // Argument numbers count slots from 0, and a Vector3 takes three. In GET_CLOSEST_PED, spot is
    // 0 to 2, so the nullptr is argument 6. In TASK_FOLLOW_NAV_MESH_TO_COORD, the ped is 0 and
    // spot is 1 to 3, so -0.0f, whose bits differ from 0.0f, is argument 8.
    const Case cases[] = {
        {"too few slots",
         [](EntityHandle ped) { ask<Vector3>(native("ENTITY::GET_ENTITY_COORDS"), ped); },
         {"ENTITY::GET_ENTITY_COORDS takes 3 argument slots; the plug-in pushed 1"}},
        {"too many slots",
         [](EntityHandle ped) { ask<float>(native("ENTITY::GET_ENTITY_SPEED"), ped, 0); },
         {"ENTITY::GET_ENTITY_SPEED takes 1 argument slot; the plug-in pushed 2"}},
        {"a null out-parameter the game writes",
         [](EntityHandle) {
             ask<bool>(native("PED::GET_CLOSEST_PED"), spot, 1.0f, true, false, nullptr, false,
                       false, 26, 26);
         },
         {"PED::GET_CLOSEST_PED: argument 6 is a null out-parameter"}},
        {"a null text",
         [](EntityHandle) { ask<Hash>(native("MISC::GET_HASH_KEY"), nullptr); },
         {"MISC::GET_HASH_KEY: argument 0 is a null text"}},
        {"a fixed flag flipped",
         [](EntityHandle ped) { ask<bool>(native("PED::IS_PED_IN_COVER"), ped, true, false); },
         {"PED::IS_PED_IN_COVER: argument 1 is 0x1; the game's call takes 0x0"}},
        {"a fixed flag flipped to 0",
         [](EntityHandle ped) { ask(native("TASK::CLEAR_PED_TASKS"), ped, false, true); },
         {"TASK::CLEAR_PED_TASKS: argument 1 is 0x0; the game's call takes 0x1"}},
        {"a flag none of the game's calls pass",
         [](EntityHandle ped) {
             // Arguments 0 to 5 are the two ends, so the flags value 2 is argument 6.
             ask<int>(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"), spot,
                      spot, 2, ped, 7);
         },
         {"SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE: argument 6 is 0x2; the "
          "game's calls take 0x1, 0x10, 0x11 or 0x17"}},
        {"a fixed value with its high half set",
         [](EntityHandle ped) {
             // Passed as a 64-bit value so the high half reaches the slot. The error shows that
             // the whole slot is compared, not just its low half.
             ask<Vector3>(native("ENTITY::GET_ENTITY_ROTATION"), ped, std::uint64_t{0x100000002});
         },
         {"ENTITY::GET_ENTITY_ROTATION: argument 1 is 0x100000002; the game's call takes 0x2"}},
        {"a fixed float of another bit pattern",
         [](EntityHandle ped) {
             ask(native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"), ped, spot, 1.0f, 4000, 0.5f, 0,
                 -0.0f);
         },
         {"TASK::TASK_FOLLOW_NAV_MESH_TO_COORD: argument 8 is 0x80000000; the game's call takes "
          "0x0"}},
        {"another fixed text",
         [](EntityHandle) { ask<std::uint64_t>(native("MISC::VAR_STRING"), 10, "LITERAL", "x"); },
         {"MISC::VAR_STRING: argument 1 is \"LITERAL\"; the game's call takes "
          "\"LITERAL_STRING\""}},
        {"a null fixed text",
         [](EntityHandle) { ask<std::uint64_t>(native("MISC::VAR_STRING"), 10, nullptr, "x"); },
         {"MISC::VAR_STRING: argument 1 is a null text; the game's call takes "
          "\"LITERAL_STRING\""}},
        {"each fixed slot that differs",
         [](EntityHandle) {
             // A real out-parameter, so the only errors are the two fixed slots that differ.
             EntityHandle closest = 0;
             ask<bool>(native("PED::GET_CLOSEST_PED"), spot, 1.0f, true, true, &closest, false,
                       false, 26, 25);
         },
         {"PED::GET_CLOSEST_PED: argument 5 is 0x1; the game's call takes 0x0",
          "PED::GET_CLOSEST_PED: argument 10 is 0x19; the game's call takes 0x1A"}},
    };
    // Each case asks twice, but each error must appear once. takeErrors also empties the list, so
    // nothing is left when the Sim goes.
    for (const Case& c : cases) {
        c.ask(player);
        c.ask(player);
        EXPECT_EQ(sim.takeErrors(), c.errors) << c.what;
    }
}

TEST_F(SimWorld, ReplayHandsBackTheKeptAnswersInOrderOverAndOver) {
    // Two calls in a fixed order: GET_CLOSEST_PED, writing closest, and then the player's speed.
    const auto askBoth = [this](EntityHandle& closest) {
        const bool found = ask<bool>(native("PED::GET_CLOSEST_PED"), spot, 1.0f, true, false,
                                     &closest, false, false, 26, 26);
        return std::pair{found, ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player)};
    };
    // The player walks for one frame first, so the recorded speed is the walking pace rather than
    // 0.
    world.walkPlayerTo(ahead(10.0f));
    sim.runFrames(1);
    // Only the calls made while answers are kept are recorded, here exactly the two in askBoth.
    sim.keepAnswers(true);
    EntityHandle closest = 0;
    askBoth(closest);
    sim.keepAnswers(false);
    const std::vector<sim::Answer> answers = sim.takeAnswers();
    ASSERT_EQ(answers.size(), 2u);

    // With the player 50 m away and standing, the world itself would find no ped near the spot and
    // give a speed of 0. So any matching answer below must come from the replay.
    world.placePlayer(ahead(50.0f), 0.0f);  // the world now answers otherwise
    sim.clearTrace();
    sim.replay(answers);
    // Two rounds: after its last recorded answer the replay starts again from the first.
    for (int round = 0; round < 2; ++round) {
        closest = 0;
        EXPECT_EQ(askBoth(closest), std::pair(true, sim::walkingPace)) << round;
        EXPECT_EQ(closest, player) << "the out-parameter written as recorded";
    }
    // Replayed calls leave nothing in the trace cleared above.
    EXPECT_TRUE(sim.trace().empty()) << "nothing behind the replay";

    closest = 0;
    // The replay expects GET_CLOSEST_PED next, so this speed call is reported as a stray.
    ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player);
    EXPECT_EQ(sim.takeErrors(),
              std::vector<std::string>{"replay: the plug-in called ENTITY::GET_ENTITY_SPEED where "
                                       "PED::GET_CLOSEST_PED was recorded"});
    EXPECT_EQ(closest, 0) << "no write through a slot the strayed call did not push";
    // After an empty replay the calls go to the world again and are traced, as the next lines
    // read.
    sim.replay({});
    ask<float>(native("ENTITY::GET_ENTITY_SPEED"), player);
    const sim::CallRecord& speed = sim.trace().back();
    // The speed call pushes one slot. All the slots after it must be zero, so nothing the replayed
    // calls pushed is left for the world to read.
    EXPECT_TRUE(std::all_of(speed.slots.begin() + 1, speed.slots.end(), [](std::uint64_t slot) {
        return slot == 0;
    })) << "the slots the replayed calls pushed are not left for the world's answers";
    // With the player 50 m away, the world finds no ped within 1 m of the spot.
    EXPECT_FALSE(ask<bool>(native("PED::GET_CLOSEST_PED"), spot, 1.0f, true, false, &closest, false,
                           false, 26, 26))
        << "the world answers again";
}
