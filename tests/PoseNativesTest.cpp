// The natives a pose at a spot calls: the slots each small function pushes, which the stand-in
// also checks against the game's record, and how their answers and out-parameters read.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/GameNatives.h"
#include "sim/Sim.h"
#include "world/CameraNatives.h"
#include "world/EntityNatives.h"
#include "world/GroundNatives.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/WorldQueries.h"

namespace {

using sedrin::Vector3;
using sim::native;

// Returns the float's bit pattern widened to 64 bits with no sign extension, which is how a slot
// holds a float; 1.5f, for example, gives 0x3FC00000.
std::uint64_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A slot of an address the function passes (an out-parameter or a text): any but null.
constexpr std::optional<std::uint64_t> address;

// Each case calls one wrapper in a fresh Sim. It checks that exactly one native was called, with
// the expected hash and number of slots. Each slot must equal the given value, or, where the case
// gives the empty `address`, only be non-zero.
TEST(PoseNatives, EachFunctionPushesTheGameCallsSlots) {
    struct Case {
        const char* what;
        std::uint64_t hash;
        std::function<void()> call;
        // One entry per pushed argument: an engaged value must match exactly, and an empty one
        // need only be non-null.
        std::vector<std::optional<std::uint64_t>> slots;
    };
    // The point each positional call passes. Its x, y and z are compared as bit patterns, so the
    // slots must hold the floats unchanged rather than converted to integers.
    const Vector3 at{1.5f, -2.0f, 3.25f};
    const std::uint64_t x = bits(at.x);
    const std::uint64_t y = bits(at.y);
    const std::uint64_t z = bits(at.z);
    // Both clearPedTasksForExit and clearPedTasks reach CLEAR_PED_TASKS and differ only in the
    // third slot, 0 against 1. gameTimer pushes no slots, so its count must be zero.
    const Case cases[] = {
        {"groundBelow",
         native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"),
         [&] { sedrin::groundBelow(at); },
         {x, y, z, address, address}},
        {"collisionIsOutside",
         native("INTERIOR::IS_COLLISION_MARKED_OUTSIDE"),
         [&] { sedrin::collisionIsOutside(at); },
         {x, y, z}},
        {"scenarioExistsInArea",
         native("TASK::DOES_SCENARIO_EXIST_IN_AREA"),
         [&] { sedrin::scenarioExistsInArea(at, 1.5f, 1000); },
         {x, y, z, bits(1.5f), 0, 1000, 0}},
        {"entityIsInWater",
         native("ENTITY::IS_ENTITY_IN_WATER"),
         [] { sedrin::entityIsInWater(1000); },
         {1000}},
        {"testForWaterBelow",
         native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER"),
         [&] { sedrin::testForWaterBelow(at); },
         {x, y, z, 0, address}},
        {"createScenarioPoint",
         native("TASK::CREATE_SCENARIO_POINT_HASH"),
         [&] { sedrin::createScenarioPoint(0xF24B0607, at, 90.0f); },
         {0xF24B0607, x, y, z, bits(90.0f), 0, 0, 1}},
        {"setScenarioPointFlag",
         native("TASK::_SET_SCENARIO_POINT_FLAG"),
         [] { sedrin::setScenarioPointFlag(1, sedrin::scenarioPointNoSpawn, true); },
         {1, 25, 1}},
        {"taskUseScenarioPoint",
         native("TASK::TASK_USE_SCENARIO_POINT"),
         [] { sedrin::taskUseScenarioPoint(1000, 1, "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A"); },
         {1000, 1, address, 0xFFFFFFFF, 0, 1, 0, 0, bits(0.0f), 0}},
        {"setDirectedScenarioExit",
         native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"),
         [&] { sedrin::setDirectedScenarioExit(1000, at); },
         {1000, x, y, z}},
        {"setNormalScenarioExit",
         native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT"),
         [] { sedrin::setNormalScenarioExit(1000); },
         {1000}},
        {"clearPedTasksForExit",
         native("TASK::CLEAR_PED_TASKS"),
         [] { sedrin::clearPedTasksForExit(1000); },
         {1000, 1, 0}},
        {"clearPedTasks",
         native("TASK::CLEAR_PED_TASKS"),
         [] { sedrin::clearPedTasks(1000); },
         {1000, 1, 1}},
        {"gameplayCameraRotation",
         native("CAM::GET_GAMEPLAY_CAM_ROT"),
         [] { sedrin::gameplayCameraRotation(); },
         {2}},
        {"gameTimer", native("MISC::GET_GAME_TIMER"), [] { sedrin::gameTimer(); }, {}},
    };
    for (const Case& c : cases) {
        // The world answers: a slot the record fixes otherwise fails the test as the Sim's error.
        sim::Sim sim;
        // The call runs while the Sim built just above is alive, so that Sim's trace holds this
        // wrapper's calls and nothing earlier.
        c.call();
        // ASSERT ends this case if the wrapper made more or fewer than one call, so front() below
        // always has a record to read.
        ASSERT_EQ(sim.trace().size(), 1u) << c.what;
        const sim::CallRecord& call = sim.trace().front();
        EXPECT_EQ(call.hash, c.hash) << c.what;
        // The count is checked before the loop, so slot(i) is only read within what the call
        // pushed.
        ASSERT_EQ(call.count, c.slots.size()) << c.what;
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            if (c.slots[i]) {
                EXPECT_EQ(call.slot(i), *c.slots[i]) << c.what << ", slot " << i;
            } else {
                // For an address only non-null is checked, because its value depends on where the
                // wrapper keeps the out-parameter or text.
                EXPECT_NE(call.slot(i), 0u) << c.what << ", slot " << i << " is an address";
            }
        }
    }
    // A separate Sim for an empty scenario name: the wrapper still passes a pointer to an empty
    // string in slot 2, not null.
    sim::Sim sim;
    sedrin::taskUseScenarioPoint(1000, 1, "");
    EXPECT_STREQ(sim.trace().back().pointer<const char>(2), "") << "the game chooses";
}

// The line probes of the poses, for the room at a spot and along a rail, are flags the game's
// calls pass.
TEST(PoseNatives, LineProbesTakeTheFlagsOfMapVehiclesPedsAndObjects) {
    using namespace sedrin;
    // Two flag sets, the full one and map plus objects, so a wrapper that ignored its flags
    // argument would fail one of them.
    for (const int flags :
         {probeMap | probeVehicles | probePeds | probeObjects, probeMap | probeObjects}) {
        sim::Sim sim;
        probeLineWaited({0, 0, 1}, {0, 1, 1}, flags, 0);
        // Only the calls that start the probe are collected; each probe must start exactly one,
        // and its flags are expected in slot 6 unchanged.
        const auto starts =
            sim.callsTo(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"));
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].i32(6), flags);
    }
}

// The game writes the height and the normal through out-parameters, or leaves either alone.
TEST(PoseNatives, GroundBelowReadsWhatTheGameWroteAndNaNOrZeroForWhatItDidNot) {
    // An empty z or normal means the stub leaves that out-parameter unwritten.
    struct Case {
        const char* what;
        bool found;
        std::optional<float> z;
        std::optional<Vector3> normal;
    };
    // Roughly unit length, since 0.3² + 0.9539392² ≈ 0.09 + 0.91 = 1.
    const Vector3 sloped{0.0f, 0.3f, 0.9539392f};
    const Case cases[] = {
        {"found, both written", true, 12.5f, sloped},
        {"not found, nothing written", false, std::nullopt, std::nullopt},
        {"found, nothing written", true, std::nullopt, std::nullopt},
        {"found, the normal unwritten", true, 12.5f, std::nullopt},
        {"found, a normal of zero length", true, 12.5f, Vector3{}},
    };
    for (const Case& c : cases) {
        sim::Sim sim;
        // The stub writes the height to slot 3 and the normal to slot 4 only when the case gives
        // them, then returns `found`, so a found flag and written values can disagree.
        sim.answer(native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"),
                   [&c](sim::NativeCall& call) {
                       if (c.z) call.writeOut(3, *c.z);
                       if (c.normal) call.writeOutVector(4, *c.normal);
                       call.returns(c.found);
                   });
        const sedrin::GroundAnswer ground = sedrin::groundBelow({1, 2, 3});
        EXPECT_EQ(ground.found, c.found) << c.what;
        if (c.z) {
            EXPECT_EQ(ground.z, *c.z) << c.what;
        } else {
            // An unwritten height reads as NaN, which keeps it apart from a height of 0 that the
            // game did write.
            EXPECT_TRUE(std::isnan(ground.z)) << c.what;
        }
        // An unwritten normal reads as the zero vector, the same value the last case writes on
        // purpose.
        EXPECT_EQ(ground.normal, c.normal.value_or(Vector3{})) << c.what;
    }
}

// The game's answers read as they are: any value of the water probe, a scenario area's non-zero
// as a point there, a handle, a rotation, a clock that went negative.
TEST(PoseNatives, AnswersReadAsTheGameGivesThem) {
    // One Sim for the whole test; the loop expects each new answer for the water probe to take
    // effect over the one before.
    sim::Sim sim;
    // 7 and -1 are included to show the probe's result is cast straight to an int-backed value,
    // with no range check.
    for (const std::int32_t test : {0, 1, 2, 7, -1}) {
        sim.answer(native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER"),
                   [test](sim::NativeCall& call) { call.returns(test); });
        EXPECT_EQ(static_cast<int>(sedrin::testForWaterBelow({}).test), test);
    }
    sim.answer(native("TASK::DOES_SCENARIO_EXIST_IN_AREA"),
               [](sim::NativeCall& call) { call.returns(2); });
    // The stub returns 2, and it reads as true: any non-zero count means a point exists.
    EXPECT_TRUE(sedrin::scenarioExistsInArea({}, 1.5f, 1000));
    sim.answer(native("TASK::CREATE_SCENARIO_POINT_HASH"),
               [](sim::NativeCall& call) { call.returns(-7); });
    // A negative handle is returned as it is, not turned into a failure.
    EXPECT_EQ(sedrin::createScenarioPoint(1, {}, 0.0f), -7);
    sim.answer(native("CAM::GET_GAMEPLAY_CAM_ROT"), [](sim::NativeCall& call) {
        call.returns(Vector3{-10.0f, 0.0f, 135.0f});
    });
    EXPECT_EQ(sedrin::gameplayCameraRotation(), (Vector3{-10.0f, 0.0f, 135.0f}));
    sim.answer(native("MISC::GET_GAME_TIMER"),
               [](sim::NativeCall& call) { call.returns(std::int32_t{-5}); });
    // A clock that went negative comes back unchanged, with no clamp to zero.
    EXPECT_EQ(sedrin::gameTimer(), -5);
}

}  // namespace
