// The stand-in game world, asked through its natives as the plug-in asks it: the behaviour the
// plug-in's tests and scenes lean on.

#include "sim/World.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/NativeCall.h"
#include "sim/GameHash.h"
#include "sim/GameNativeHashes.h"
#include "sim/Sim.h"

namespace {

using sedrin::EntityHandle;
using sedrin::Hash;
using sedrin::Native;
using sedrin::Vector3;
using sim::gameHash;
namespace natives = sim::natives;

// A Vector3 out-parameter as the game writes it: each float in the low half of an 8-byte slot.
struct Slots {
    std::uint64_t slot[3];

    Vector3 value() const {
        float v[3];
        for (int i = 0; i < 3; ++i)
            std::memcpy(&v[i], &slot[i], 4);
        return {v[0], v[1], v[2]};
    }
};

constexpr Native<int, Vector3, Vector3, int, EntityHandle, int> kLineProbe{
    natives::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE};
constexpr Native<int, Vector3, Vector3, float, int, EntityHandle, int> kCapsuleProbe{
    natives::START_SHAPE_TEST_CAPSULE};
constexpr Native<int, int, std::int32_t*, Slots*, Slots*, EntityHandle*> kShapeTestResult{
    natives::GET_SHAPE_TEST_RESULT};

constexpr Native<int> kPromptBegin{natives::UI_PROMPT_REGISTER_BEGIN};
constexpr Native<void, int, Hash> kPromptControl{natives::UI_PROMPT_SET_CONTROL_ACTION};
constexpr Native<std::uint64_t, int, const char*, const char*> kVarString{natives::VAR_STRING};
constexpr Native<void, int, std::uint64_t> kPromptText{natives::UI_PROMPT_SET_TEXT};
constexpr Native<void, int, int> kPromptHoldMode{natives::UI_PROMPT_SET_HOLD_MODE};
constexpr Native<void, int, bool> kPromptStandardMode{natives::UI_PROMPT_SET_STANDARD_MODE};
constexpr Native<void, int> kPromptEnd{natives::UI_PROMPT_REGISTER_END};
constexpr Native<void, int, bool> kPromptEnabled{natives::UI_PROMPT_SET_ENABLED};
constexpr Native<void, int, bool> kPromptVisible{natives::UI_PROMPT_SET_VISIBLE};
constexpr Native<bool, int> kHoldCompleted{natives::UI_PROMPT_HAS_HOLD_MODE_COMPLETED};
constexpr Native<bool, int, int> kStandardCompleted{natives::UI_PROMPT_HAS_STANDARD_MODE_COMPLETED};

constexpr Native<void, std::int32_t*> kOpenSequence{natives::OPEN_SEQUENCE_TASK};
constexpr Native<void, int> kCloseSequence{natives::CLOSE_SEQUENCE_TASK};
constexpr Native<void, std::int32_t*> kClearSequence{natives::CLEAR_SEQUENCE_TASK};
constexpr Native<void, EntityHandle, int> kPerformSequence{natives::TASK_PERFORM_SEQUENCE};
constexpr Native<void, EntityHandle, Vector3, float, int, float, int, float> kWalkTo{
    natives::TASK_FOLLOW_NAV_MESH_TO_COORD};
constexpr Native<void, EntityHandle, Vector3, int> kTurnToFace{
    natives::TASK_TURN_PED_TO_FACE_COORD};
constexpr Native<void, EntityHandle, Hash, int, bool, bool, bool, bool> kStartScenario{
    natives::TASK_START_SCENARIO_IN_PLACE_HASH};
constexpr Native<void, EntityHandle, bool, bool> kClearPedTasks{natives::CLEAR_PED_TASKS};
constexpr Native<bool, EntityHandle, Hash> kUsingScenario{natives::IS_PED_USING_SCENARIO_HASH};
constexpr Native<bool, EntityHandle> kUsingAnyScenario{natives::IS_PED_USING_ANY_SCENARIO};
constexpr Native<float, EntityHandle> kSpeed{natives::GET_ENTITY_SPEED};
constexpr Native<Vector3, EntityHandle> kForward{natives::GET_ENTITY_FORWARD_VECTOR};
constexpr Native<Vector3, EntityHandle, bool, bool> kCoords{natives::GET_ENTITY_COORDS};

constexpr Native<int, EntityHandle, Hash, Vector3, float, int, float, bool> kCreatePoint{
    natives::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY};
constexpr Native<bool, int> kPointExists{natives::DOES_SCENARIO_POINT_EXIST};
constexpr Native<EntityHandle, int> kPointUser{natives::GET_PED_USING_SCENARIO_POINT};

constexpr Native<int> kTimerA{natives::TIMERA};
constexpr Native<int> kTimerB{natives::TIMERB};
constexpr Native<void, int> kSetTimerA{natives::SETTIMERA};
constexpr Native<void, int> kSetTimerB{natives::SETTIMERB};
constexpr Native<int, EntityHandle, int> kCore{natives::GET_ATTRIBUTE_CORE_VALUE};
constexpr Native<void, EntityHandle, int, int> kSetCore{natives::SET_ATTRIBUTE_CORE_VALUE};
constexpr Native<bool, Vector3, float, bool, bool, EntityHandle*, bool, bool, int, int> kClosestPed{
    natives::GET_CLOSEST_PED};
constexpr Native<bool, int, Hash> kControlPressed{natives::IS_CONTROL_PRESSED};

constexpr Vector3 kSpot{100.0f, 200.0f, sim::kPedRootHeight};  // far from the world's origin
const Hash kLean = gameHash("WORLD_HUMAN_LEAN_BACK_WALL");

Vector3 ahead(float y, float x = 0.0f) {
    return {kSpot.x + x, kSpot.y + y, kSpot.z};
}

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What GET_SHAPE_TEST_RESULT gave, read from out-parameters filled with a marker beforehand.
struct ShapeTestReading {
    int status = 0;
    std::int32_t hit = -1;
    Slots end{};
    Slots normal{};
    EntityHandle entity = -1;
};

constexpr std::uint64_t kMarker = 0xA5A5A5A5A5A5A5A5;

ShapeTestReading readShapeTest(int handle) {
    ShapeTestReading r;
    r.end = r.normal = Slots{{kMarker, kMarker, kMarker}};
    r.status = sedrin::call(kShapeTestResult, handle, &r.hit, &r.end, &r.normal, &r.entity);
    return r;
}

// The player standing at kSpot, facing +y.
struct SimWorld : ::testing::Test {
    sim::Sim sim;
    sim::World& world = sim.world;
    EntityHandle player = world.playerHandle;

    void SetUp() override { world.placePlayer(kSpot, 0.0f); }
    void addWallAhead(float distance) {
        world.addWall({kSpot.x - 3.0f, kSpot.y + distance + 0.1f, 0.0f},
                      {kSpot.x + 3.0f, kSpot.y + distance + 0.1f, 0.0f}, 3.0f, 0.2f);
    }
    EntityHandle chairAhead(float distance, const char* model = "p_chair05x",
                            sim::Solid shape = sim::restingBox(0.5f, 0.5f, 1.0f)) {
        return world.spawnProp(model, {kSpot.x, kSpot.y + distance, 0.0f}, 0.0f, shape);
    }
};

TEST_F(SimWorld, LineProbeEndsOnTheFirstThingItMeets) {
    addWallAhead(0.6f);
    // Taller than the player's root, which a line probe from the player runs at.
    const EntityHandle cupboard =
        chairAhead(0.3f, "p_cupboard01x", sim::restingBox(0.5f, 0.5f, 2.0f));
    struct Case {
        const char* what;
        Vector3 end;
        int flags;
        bool hit;
        Vector3 endCoords;
        Vector3 normal;
        EntityHandle entity;
    };
    const Case cases[] = {
        {"straight at the wall", ahead(1.0f), 1, true, ahead(0.6f), {0, -1, 0}, 0},
        {"diagonally at the wall", ahead(1.0f, 1.0f), 1, true, ahead(0.6f, 0.6f), {0, -1, 0}, 0},
        {"away from the wall", ahead(-1.0f), 1, false, {}, {}, 0},
        {"short of the wall", ahead(0.5f), 1, false, {}, {}, 0},
        {"props only: the cupboard", ahead(1.0f), 16, true, ahead(0.05f), {0, -1, 0}, cupboard},
        {"both: the nearer cupboard", ahead(1.0f), 17, true, ahead(0.05f), {0, -1, 0}, cupboard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShapeTestReading r =
            readShapeTest(sedrin::call(kLineProbe, kSpot, c.end, c.flags, 0, 7));
        EXPECT_EQ(r.status, 2) << "line probes are ready at once";
        EXPECT_EQ(r.hit, c.hit ? 1 : 0);
        expectNear(r.end.value(), c.endCoords);
        expectNear(r.normal.value(), c.normal);
        EXPECT_EQ(r.entity, c.entity);
        for (const Slots& written : {r.end, r.normal}) {
            for (std::uint64_t slot : written.slot)
                EXPECT_EQ(slot >> 32, kMarker >> 32) << "only the low half of a slot is written";
        }
    }
}

TEST_F(SimWorld, CapsuleHitsThePropAheadAndSkipsTheIgnoredOneAndWalls) {
    const EntityHandle chair = chairAhead(0.8f);
    addWallAhead(0.4f);
    const Vector3 end = ahead(1.0f);

    ShapeTestReading r =
        readShapeTest(sedrin::call(kCapsuleProbe, kSpot, end, 1.0f, 16, player, 4));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.entity, chair);
    // The 1 m sphere around the player already touches the chair's near top edge.
    expectNear(r.end.value(), {kSpot.x, kSpot.y + 0.55f, 1.0f}, 1e-3f);

    r = readShapeTest(sedrin::call(kCapsuleProbe, kSpot, end, 1.0f, 16, chair, 4));
    EXPECT_EQ(r.hit, 0) << "the ignored chair and the wall are not hit";
    EXPECT_EQ(r.end.value(), Vector3{});

    const EntityHandle stool = chairAhead(-0.5f, "p_stool01x");
    r = readShapeTest(sedrin::call(kCapsuleProbe, kSpot, end, 1.0f, 16, player, 4));
    EXPECT_EQ(r.entity, stool) << "of two props the sweep starts touching, the nearer";
}

TEST_F(SimWorld, CapsuleStaysPendingForTheFramesSet) {
    chairAhead(0.8f);
    world.capsulePendingFrames = 2;
    const int handle = sedrin::call(kCapsuleProbe, kSpot, ahead(1.0f), 1.0f, 16, player, 4);

    std::int32_t hit = -1;
    EXPECT_EQ(sedrin::call(kShapeTestResult, handle, &hit, nullptr, nullptr, nullptr), 1);
    sim.runFrames(1);
    EXPECT_EQ(readShapeTest(handle).status, 1);
    EXPECT_EQ(hit, -1) << "nothing is written while pending";
    sim.runFrames(1);
    const ShapeTestReading r = readShapeTest(handle);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(readShapeTest(handle).status, 0) << "the game forgets a test once read";
    EXPECT_EQ(readShapeTest(12345).status, 0);
}

// A registered prompt on INPUT_CONTEXT_Y, completed by holding the control for 100 ms.
struct SimPrompt : SimWorld {
    const Hash control = gameHash("INPUT_CONTEXT_Y");
    int prompt = 0;

    void SetUp() override {
        SimWorld::SetUp();
        prompt = sedrin::call(kPromptBegin);
        sedrin::call(kPromptControl, prompt, control);
        sedrin::call(kPromptText, prompt, sedrin::call(kVarString, 10, "LITERAL_STRING", "Lean"));
        sedrin::call(kPromptHoldMode, prompt, 100);
        sedrin::call(kPromptEnd, prompt);
    }
    bool completed() { return sedrin::call(kHoldCompleted, prompt); }
};

TEST_F(SimPrompt, IsRecordedAsRegistered) {
    const sim::Prompt* recorded = world.promptWithText("Lean");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->handle, prompt);
    EXPECT_EQ(recorded->control, control);
    EXPECT_TRUE(recorded->holdMode);
    EXPECT_EQ(recorded->holdTimeMs, 100);
    EXPECT_TRUE(recorded->onScreen()) << "the game shows a new prompt until told otherwise";
}

TEST_F(SimPrompt, HoldCompletesOnlyWhileShownEnabledAndHeld) {
    world.holdControl(control);
    sim.runFrames(4);
    EXPECT_FALSE(completed()) << "80 ms of a 100 ms hold";
    sim.runFrames(1);
    EXPECT_TRUE(completed());
    sim.runFrames(10);
    EXPECT_TRUE(completed()) << "stays completed while held";

    sedrin::call(kPromptEnabled, prompt, false);
    EXPECT_FALSE(completed());
    sedrin::call(kPromptEnabled, prompt, true);
    sedrin::call(kPromptVisible, prompt, false);
    sim.runFrames(1);
    EXPECT_FALSE(completed());
    sedrin::call(kPromptVisible, prompt, true);
    sim.runFrames(1);
    EXPECT_FALSE(completed()) << "hiding it broke the hold; it starts over";
    sim.runFrames(4);
    EXPECT_TRUE(completed());

    world.releaseControl(control);
    EXPECT_FALSE(completed());
    EXPECT_FALSE(sedrin::call(kStandardCompleted, prompt, 0)) << "not a standard-mode prompt";
}

TEST_F(SimPrompt, StandardModeCompletesOnTheFrameOfThePress) {
    sedrin::call(kPromptStandardMode, prompt, true);
    world.holdControl(control);
    EXPECT_FALSE(sedrin::call(kStandardCompleted, prompt, 0)) << "no frame has seen the press";
    sim.runFrames(1);
    EXPECT_TRUE(sedrin::call(kStandardCompleted, prompt, 0));
    sim.runFrames(1);
    EXPECT_FALSE(sedrin::call(kStandardCompleted, prompt, 0));
    EXPECT_FALSE(completed()) << "not a hold-mode prompt";
}

TEST_F(SimWorld, ControlsReadPressedWhileHeld) {
    const Hash moveUp = 0x8FD015D8;
    EXPECT_FALSE(sedrin::call(kControlPressed, 0, moveUp));
    world.holdControl(moveUp);
    EXPECT_TRUE(sedrin::call(kControlPressed, 0, moveUp));
    world.releaseControl(moveUp);
    EXPECT_FALSE(sedrin::call(kControlPressed, 0, moveUp));
}

TEST_F(SimWorld, SequenceWalksTurnsAndStartsTheScenarioUntilCleared) {
    std::int32_t sequence = 0;
    sedrin::call(kOpenSequence, &sequence);
    ASSERT_GT(sequence, 0);
    sedrin::call(kWalkTo, 0, ahead(2.0f), 1.0f, 4000, 0.5f, 0, 0.0f);
    sedrin::call(kTurnToFace, 0, ahead(-10.0f), 2000);
    sedrin::call(kStartScenario, 0, kLean, -1, true, true, false, true);
    sedrin::call(kCloseSequence, sequence);
    sedrin::call(kPerformSequence, player, sequence);
    EXPECT_EQ(world.player().position, kSpot) << "tasks start on the next frame";

    sim.runFrames(1);
    EXPECT_NEAR(sedrin::call(kSpeed, player), sim::kWalkingPace, 1e-6f);
    expectNear(sedrin::call(kForward, player), {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(sedrin::call(kUsingScenario, player, kLean));

    ASSERT_TRUE(sim.runUntil([&] { return sedrin::call(kUsingScenario, player, kLean); }, 200));
    expectNear(sedrin::call(kCoords, player, true, false), ahead(1.5f));
    expectNear(sedrin::call(kForward, player), {0.0f, -1.0f, 0.0f});  // turned back to the wall
    EXPECT_EQ(sedrin::call(kSpeed, player), 0.0f);
    sim.runFrames(500);
    EXPECT_TRUE(sedrin::call(kUsingAnyScenario, player)) << "duration -1 lasts until cleared";

    sedrin::call(kClearPedTasks, player, true, true);
    EXPECT_FALSE(sedrin::call(kUsingAnyScenario, player));
    EXPECT_EQ(sedrin::call(kSpeed, player), 0.0f);
    EXPECT_TRUE(world.warnings().empty()) << world.warnings().front();
}

TEST_F(SimWorld, WalkEndsAtItsTimeLimitAndDirectTasksNeedNoSequence) {
    sedrin::call(kWalkTo, player, ahead(10.0f), 1.0f, 200, 0.5f, 0, 0.0f);
    sim.runFrames(20);
    expectNear(world.player().position, ahead(0.28f));  // 10 frames of walking, then it stops
    EXPECT_EQ(sedrin::call(kSpeed, player), 0.0f);
}

TEST_F(SimWorld, SequencePoolRunsOutUntilIdsAreCleared) {
    std::int32_t first = 0;
    for (int i = 0; i < sim::kSequencePoolSize; ++i) {
        std::int32_t id = 0;
        sedrin::call(kOpenSequence, &id);
        ASSERT_GT(id, 0);
        sedrin::call(kCloseSequence, id);
        if (i == 0) first = id;
    }
    std::int32_t spare = 0;
    sedrin::call(kOpenSequence, &spare);
    EXPECT_EQ(spare, -1);

    sedrin::call(kClearSequence, &first);
    EXPECT_EQ(first, 0);
    sedrin::call(kOpenSequence, &spare);
    EXPECT_GT(spare, 0);
}

TEST_F(SimWorld, ScenarioPointCarriesTheSeatedPlayerAndGoesWithItsProp) {
    const EntityHandle chair =
        world.spawnProp("p_chair05x", {kSpot.x, kSpot.y + 0.8f, 0.0f}, 90.0f);
    const Hash seat = gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC");
    const int point =
        sedrin::call(kCreatePoint, chair, seat, Vector3{0.0f, 0.0f, 0.5f}, 180.0f, 0, -1.0f, true);
    ASSERT_GT(point, 0);
    const sim::ScenarioPoint& recorded = *world.scenarioPoint(point);
    EXPECT_EQ(recorded.entity, chair);
    EXPECT_EQ(recorded.scenario, seat);
    EXPECT_EQ(recorded.heading, 180.0f);
    EXPECT_EQ(recorded.p7, 0xBF800000u);
    EXPECT_TRUE(sedrin::call(kPointExists, point));
    EXPECT_EQ(sedrin::call(kPointUser, point), 0);

    ASSERT_TRUE(world.sitOn(point));
    expectNear(world.player().position, {kSpot.x, kSpot.y + 0.8f, 0.5f});
    EXPECT_NEAR(world.player().yaw(), -90.0f, 1e-4f) << "the chair's yaw plus the point's heading";
    EXPECT_TRUE(sedrin::call(kUsingScenario, player, seat));
    EXPECT_EQ(sedrin::call(kPointUser, point), player);

    world.removeEntity(chair);
    EXPECT_FALSE(sedrin::call(kPointExists, point));
    EXPECT_FALSE(sedrin::call(kUsingAnyScenario, player));
    EXPECT_EQ(world.player().position, kSpot) << "up where the player stood";
    EXPECT_EQ(world.livingScenarioPoints(), 0);
}

TEST_F(SimWorld, PlayerWalksFacingTheWayAndStopsOnThePoint) {
    world.walkPlayerTo(ahead(0.0f, -1.0f));
    sim.runFrames(1);
    EXPECT_EQ(sedrin::call(kSpeed, player), sim::kWalkingPace);
    expectNear(sedrin::call(kForward, player), {-1.0f, 0.0f, 0.0f});
    sim.runFrames(40);
    EXPECT_EQ(world.player().position, ahead(0.0f, -1.0f));
    EXPECT_EQ(sedrin::call(kSpeed, player), 0.0f);
}

TEST_F(SimWorld, TimersCountFromTheValueSet) {
    sedrin::call(kSetTimerA, 0);
    sedrin::call(kSetTimerB, 1000);
    sim.runFrames(5);
    EXPECT_EQ(sedrin::call(kTimerA), 100);
    EXPECT_EQ(sedrin::call(kTimerB), 1100);
    sedrin::call(kSetTimerA, 0);
    EXPECT_EQ(sedrin::call(kTimerA), 0);
    EXPECT_EQ(sedrin::call(kTimerB), 1100);
}

TEST_F(SimWorld, CoresAreClampedByTheGame) {
    const std::pair<int, int> cases[] = {{58, 58}, {108, 100}, {-3, 0}};
    for (const auto& [set, read] : cases) {
        sedrin::call(kSetCore, player, sim::kDeadEyeCore, set);
        EXPECT_EQ(sedrin::call(kCore, player, sim::kDeadEyeCore), read) << set;
    }
    EXPECT_EQ(sedrin::call(kCore, player, sim::kHealthCore), 50) << "the others are untouched";
}

TEST_F(SimWorld, ClosestPedIsTheNearestWithinTheRadiusPlayerIncluded) {
    const EntityHandle stranger = world.spawnPed(ahead(0.9f));
    struct Case {
        Vector3 around;
        EntityHandle found;
    };
    const Case cases[] = {{ahead(0.3f), player}, {ahead(0.7f), stranger}, {ahead(3.0f), 0}};
    for (const Case& c : cases) {
        EntityHandle out = 0;
        const bool found =
            sedrin::call(kClosestPed, c.around, 1.0f, true, false, &out, false, false, 26, 26);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(out, c.found);
    }
}

}  // namespace
