/*
 * Tests the world query wrappers against a simulated game: each test gives a sim::Sim answers for
 * named natives, calls one sedrin function, then reads the recorded calls to check argument order,
 * fixed arguments and how results come back. The probe tests also count frame waits, so polling
 * and giving up are checked frame by frame.
 */
#include "world/WorldQueries.h"

#include <gtest/gtest.h>

#include <map>

#include "sim/GameNatives.h"
#include "sim/Sim.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ProbeNatives.h"

namespace {

using sedrin::EntityHandle;
using sedrin::ShapeTestResult;
using sedrin::Vector3;
using sim::native;

// The calls the sim records under id 0; the probe tests read this count as frame waits.
std::size_t waits(const sim::Sim& sim) {
    return sim.countCalls(0);
}

TEST(EntityRightVector, PointsRightOfTheYaw) {
    struct Case {
        Vector3 rotation;
        Vector3 right;
    };
    // Rotation is pitch, roll, yaw in degrees; a yaw of 90 turns the right vector from +x to +y,
    // while a roll of 90 tips it to -z.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 90.0f}, {0.0f, 1.0f, 0.0f}},
        {{30.0f, 0.0f, 180.0f}, {-1.0f, 0.0f, 0.0f}},  // pitch plays no part
        {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},    // rolled onto its side
    };
    for (const Case& c : cases) {
        sim::Sim sim;
        sim.answer(native("ENTITY::GET_ENTITY_ROTATION"),
                   [&](sim::NativeCall& call) { call.returns(c.rotation); });
        const Vector3 right = sedrin::entityRightVector(7);
        EXPECT_NEAR(right.x, c.right.x, 1e-6f);
        EXPECT_NEAR(right.y, c.right.y, 1e-6f);
        EXPECT_NEAR(right.z, c.right.z, 1e-6f);
        // The rotation call is the last one traced, and its second argument, the rotation order,
        // must be 2.
        EXPECT_EQ(sim.trace().back().u32(1), 2u) << "rotation order";
    }
}

TEST(EntityDistance, AsksForBFirstAndHandsAsPositionFirst) {
    sim::Sim sim;
    const std::map<EntityHandle, Vector3> positions{{1, {1.0f, 2.0f, 3.0f}},
                                                    {2, {4.0f, 5.0f, 6.0f}}};
    sim.answer(native("ENTITY::GET_ENTITY_COORDS"),
               [&](sim::NativeCall& call) { call.returns(positions.at(call.i32(0))); });

    // Entity 2's coordinates are asked for first, yet entity 1's position must still fill the
    // first three distance arguments.
    sedrin::entityDistance(1, 2);

    const auto coords = sim.callsTo(native("ENTITY::GET_ENTITY_COORDS"));
    ASSERT_EQ(coords.size(), 2u);
    EXPECT_EQ(coords[0].i32(0), 2);
    EXPECT_EQ(coords[1].i32(0), 1);
    const sim::CallRecord distance = sim.callsTo(native("MISC::GET_DISTANCE_BETWEEN_COORDS")).at(0);
    EXPECT_EQ(distance.vec(0), positions.at(1));
    EXPECT_EQ(distance.vec(3), positions.at(2));
    // Argument 6 follows the two three-float positions.
    EXPECT_EQ(distance.u32(6), 1u) << "distance in three dimensions";
}

TEST(ShapeTestStatus, HandsTheNormalBeforeTheEntity) {
    sim::Sim sim;
    // The answer writes nothing, so only the addresses handed over are checked, in the order hit,
    // end, normal, entity.
    sim.answer(native("SHAPETEST::GET_SHAPE_TEST_RESULT"), [](sim::NativeCall&) {});
    ShapeTestResult result;
    sedrin::shapeTestStatus(5, result);

    const sim::CallRecord& call = sim.trace().back();
    EXPECT_EQ(call.i32(0), 5);
    EXPECT_EQ(call.pointer<void>(1), &result.hit);
    EXPECT_EQ(call.pointer<void>(2), &result.endCoords);
    EXPECT_EQ(call.pointer<void>(3), &result.surfaceNormal);
    EXPECT_EQ(call.pointer<void>(4), &result.entityHit);
}

// The game answers GET_SHAPE_TEST_RESULT with "not ready" (1) `pending` times, then ready.
void answerProbeAfter(sim::Sim& sim, int pending) {
    sim.answer(native("SHAPETEST::GET_SHAPE_TEST_RESULT"),
               [pending, polls = 0](sim::NativeCall& call) mutable {
                   // With pending 3, polls 0 to 2 answer 1 and poll 3 answers 2, so there are four
                   // polls and three waits.
                   call.returns(polls++ < pending ? 1 : 2);
                   *call.pointer<std::int32_t>(1) = 1;
                   *call.pointer<EntityHandle>(4) = 77;
               });
}

// The game writes a hit on entity 77 on every poll; only a ready result counts. A probe still
// pending at the 100th poll is given up there, without a wait after it.
TEST(ProbeCapsule, WaitsOneFrameForEachPendingPollUpToAHundredPolls) {
    struct Case {
        int pending;
        std::size_t polls;
        std::size_t waits;
        bool hit;
    };
    // When the probe never becomes ready, the result must show no hit and entity 0, even though
    // every poll wrote entity 77.
    const Case cases[] = {
        {0, 1, 0, true},     {1, 2, 1, true},       {3, 4, 3, true},
        {99, 100, 99, true}, {100, 100, 98, false}, {100000, 100, 98, false},
    };
    for (const Case& c : cases) {
        sim::Sim sim;
        sim.answer(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"),
                   [](sim::NativeCall& call) { call.returns(9); });
        answerProbeAfter(sim, c.pending);

        const ShapeTestResult result = sedrin::probeCapsule({1, 2, 3}, {1, 3, 3}, 1.0f, 16, 42);

        EXPECT_EQ(waits(sim), c.waits) << c.pending << " pending";
        EXPECT_EQ(sim.countCalls(native("SHAPETEST::GET_SHAPE_TEST_RESULT")), c.polls) << c.pending;
        EXPECT_EQ(result.didHit(), c.hit) << c.pending;
        EXPECT_EQ(result.entityHit, c.hit ? 77 : 0) << c.pending;
        const sim::CallRecord start =
            sim.callsTo(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")).at(0);
        EXPECT_EQ(start.vec(0), (Vector3{1, 2, 3}));
        EXPECT_EQ(start.vec(3), (Vector3{1, 3, 3}));
        EXPECT_EQ(start.f32(6), 1.0f);
        EXPECT_EQ(start.i32(7), 16);
        EXPECT_EQ(start.i32(8), 42);
        // Start, end, radius and the two given integers pass through in order, and the tenth
        // argument is always 4.
        EXPECT_EQ(start.i32(9), 4);
    }
}

TEST(ProbeLine, ReadsTheResultOnceAndNeverWaits) {
    sim::Sim sim;
    sim.answer(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"),
               [](sim::NativeCall& call) { call.returns(3); });
    // The result stays not ready for five polls, but a line probe reads it once anyway.
    answerProbeAfter(sim, 5);

    sedrin::probeLine({10, 0, 1}, {0, 2, 0}, 1.5f, 1, 0);

    EXPECT_EQ(waits(sim), 0u);
    EXPECT_EQ(sim.countCalls(native("SHAPETEST::GET_SHAPE_TEST_RESULT")), 1u);
    const sim::CallRecord start =
        sim.callsTo(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE")).at(0);
    // The end is start plus the direction scaled by the length: {10,0,1} + {0,2,0} × 1.5 =
    // {10,3,1}.
    EXPECT_EQ(start.vec(3), (Vector3{10, 3, 1}));
    EXPECT_EQ(start.i32(6), 1);
    EXPECT_EQ(start.i32(7), 0);
    // Argument 8 is always 7 here.
    EXPECT_EQ(start.i32(8), 7);
}

TEST(OutParameters, ReadAsZeroWhenTheGameWritesNothing) {
    sim::Sim sim;
    sim.answer(native("WEAPON::GET_CURRENT_PED_WEAPON"),
               [](sim::NativeCall& call) { call.returns(true); });
    // Both answers return true but write no out-value, so each wrapper must report 0.
    sim.answer(native("PED::GET_CLOSEST_PED"), [](sim::NativeCall& call) { call.returns(true); });

    EXPECT_EQ(sedrin::pedCurrentWeapon(5), 0u);
    EXPECT_EQ(sedrin::closestPed({1, 2, 3}, 1.0f), 0);

    const sim::CallRecord closest = sim.callsTo(native("PED::GET_CLOSEST_PED")).at(0);
    // GET_CLOSEST_PED takes 11 arguments: the radius is at 3, with fixed values at 4, 9 and 10.
    ASSERT_EQ(closest.count, 11u);
    EXPECT_EQ(closest.f32(3), 1.0f);
    EXPECT_EQ(closest.u32(4), 1u);
    EXPECT_EQ(closest.u32(9), 26u);
    EXPECT_EQ(closest.u32(10), 26u);
}

}  // namespace
