#include "seating/SeatScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SeatingGame.h"

namespace {

using sedrin::EntityHandle;
using sim::native;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// The core and restoration-timer calls of the trace, in order: "get C", "set C V", "timer V".
std::vector<std::string> restoration(const sim::Sim& sim) {
    std::vector<std::string> steps;
    for (const sim::CallRecord& call : sim.trace()) {
        if (call.hash == native("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE")) {
            EXPECT_EQ(call.i32(0), sedrin::playerPed);
            steps.push_back("get " + std::to_string(call.i32(1)));
        } else if (call.hash == native("ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE")) {
            EXPECT_EQ(call.i32(0), sedrin::playerPed);
            steps.push_back("set " + std::to_string(call.i32(1)) + " " +
                            std::to_string(call.i32(2)));
        } else if (call.hash == native("BUILTIN::SETTIMERA")) {
            steps.push_back("timer " + std::to_string(call.i32(0)));
        }
    }
    return steps;
}

// One tick on which the restoration timer reads `timerMs`.
void tickWithTimerAt(SeatingGame& game, std::int32_t timerMs) {
    game.world.setTimer(sim::ScriptTimer::A, timerMs);
    game.tick();
}

TEST(SeatPoint, IsMadeOnTheTickAfterTheSeatIsFound) {
    SeatingGame game;
    const EntityHandle seat = game.seatInFront();
    game.tick();
    ASSERT_EQ(game.controller.seat().prop, seat);
    EXPECT_EQ(game.calls(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")), 0u);
    game.sim.clearTrace();

    game.tick();

    const auto created =
        game.sim.callsTo(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY"));
    ASSERT_EQ(created.size(), 1u);
    const sim::CallRecord& call = created[0];
    ASSERT_EQ(call.count, 9u);
    EXPECT_EQ(call.i32(0), seat);
    EXPECT_EQ(call.u32(1), sim::gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC"));
    EXPECT_EQ(call.vec(2), (sedrin::Vector3{0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(call.f32(5), 180.0f);
    EXPECT_EQ(call.u32(6), 0u);
    EXPECT_EQ(call.u32(7), 0xBF800000u) << "-1.0 as a float";
    EXPECT_EQ(call.u32(8), 1u);
    EXPECT_EQ(game.hashedNames(), std::vector<std::string>{"PROP_PLAYER_SEAT_CHAIR_GENERIC"});

    EXPECT_NE(game.controller.seat().point, 0);
    EXPECT_TRUE(game.pointExists(game.controller.seat().point));
    EXPECT_EQ(game.calls(native("BUILTIN::TIMERA")), 0u) << "no top-up on the creating tick";
    EXPECT_TRUE(restoration(game.sim).empty());
}

// The outcome of one tick for a seat with a point: kept, or dropped with its point and handed
// back to recognition.
void expectSeat(SeatingGame& game, int point, bool kept, const std::string& what) {
    EXPECT_EQ(game.pointExists(point), kept) << what;
    EXPECT_EQ(game.controller.seat().point, kept ? point : 0) << what;
    EXPECT_EQ(game.calls(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")), kept ? 0u : 1u) << what;
}

TEST(SeatPoint, IsDroppedAtTwoMetres) {
    struct Case {
        float distance;
        bool kept;
    };
    const Case cases[] = {
        {2.0f, false},
        {1.99f, true},
        {std::numeric_limits<float>::quiet_NaN(), true},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        game.seatWithPoint();
        const int point = game.controller.seat().point;
        game.sim.answer(native("MISC::GET_DISTANCE_BETWEEN_COORDS"),
                        [&](sim::NativeCall& call) { call.returns(c.distance); });
        game.sim.clearTrace();

        game.tick();

        expectSeat(game, point, c.kept, std::to_string(c.distance) + " m");
    }
}

TEST(SeatPoint, IsDroppedWhenAnotherPedIsAtTheSeat) {
    struct Case {
        const char* what;
        bool playerSeated;
        sedrin::Vector3 otherPed;
        bool kept;
    };
    const Case cases[] = {
        {"another ped on the seat", false, {100.0f, 200.8f, 0.5f}, false},
        {"the player on the seat, another ped beside it", true, {100.0f, 201.5f, 0.3f}, true},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        game.seatWithPoint();
        const int point = game.controller.seat().point;
        if (c.playerSeated) game.sitDown();
        game.world.spawnPed(c.otherPed);
        game.sim.clearTrace();

        game.tick();

        expectSeat(game, point, c.kept, c.what);
    }
}

TEST(CoreRestoration, TopsUpOnlyOnceTheIntervalHasPassed) {
    struct Case {
        std::int32_t timerMs;
        std::vector<std::string> restoration;
    };
    const Case cases[] = {
        {8000, {}},
        {8001, {"get 0", "set 0 58", "get 2", "set 2 58", "get 1", "set 1 58", "timer 0"}},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        game.seatWithPoint();
        game.sitDown();
        game.sim.clearTrace();

        tickWithTimerAt(game, c.timerMs);

        EXPECT_EQ(restoration(game.sim), c.restoration) << c.timerMs << " ms";
    }
}

TEST(CoreRestoration, EveryZeroSecondsMeansEveryTickOnWhichTimeHasPassed) {
    SeatingGame game({"LeanEnabled=0", "CoreRestorationFrequency=0", "HealthRestorationAmount=1"});
    game.seatWithPoint();
    game.sitDown();
    game.ticks(5);
    EXPECT_EQ(game.world.player().ped.cores[sim::healthCore], 55);

    // Two ticks in the same frame: the timer still reads 0 on the second.
    game.controller.tick();
    game.controller.tick();
    EXPECT_EQ(game.world.player().ped.cores[sim::healthCore], 56);
}

TEST(CoreRestoration, NeverWhileThePlayerIsNotOnThePoint) {
    SeatingGame game;
    game.seatWithPoint();
    game.sim.clearTrace();
    for (int i = 0; i < 3; ++i)
        tickWithTimerAt(game, 100000);
    EXPECT_EQ(restoration(game.sim), (std::vector<std::string>{"timer 0", "timer 0", "timer 0"}));
}

// The game may lose the point on its own; the handle is forgotten either way, so that coming
// back to the chair makes a new point.
TEST(SeatPoint, IsMadeAgainAfterTheGameLostIt) {
    struct Case {
        const char* what;
        void (*lose)(sim::World& world, EntityHandle seat, int point);
    };
    const Case cases[] = {
        {"the game kept the point", [](sim::World&, EntityHandle, int) {}},
        {"the game deleted the point",
         [](sim::World& world, EntityHandle, int point) { world.deleteScenarioPoint(point); }},
        {"the game removed the chair",
         [](sim::World& world, EntityHandle seat, int) { world.removeEntity(seat); }},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        const EntityHandle seat = game.seatWithPoint();
        const int point = game.controller.seat().point;
        c.lose(game.world, seat, point);

        game.world.placePlayer({100.0f, 195.0f, sim::pedRootHeight}, 0.0f);
        game.tick();
        EXPECT_EQ(game.controller.seat().point, 0) << c.what;
        EXPECT_FALSE(game.pointExists(point)) << c.what;

        if (!game.world.find(seat)) game.seatInFront();
        game.world.placePlayer(SeatingGame::playerStart, 0.0f);
        game.ticks(2);
        EXPECT_NE(game.controller.seat().point, 0) << c.what;
        EXPECT_NE(game.controller.seat().point, point) << c.what;
        EXPECT_TRUE(game.pointExists(game.controller.seat().point)) << c.what;
        EXPECT_EQ(game.world.warnings(), std::vector<std::string>{}) << c.what;
    }
}

// The player stays at the chair while the game removes the point by itself: a new point comes
// within two ticks. A seated player's point is not asked after.
TEST(SeatPoint, IsMadeAgainWhenTheGameRemovesItWhileThePlayerStays) {
    SeatingGame game;
    game.seatWithPoint();
    const int point = game.controller.seat().point;
    game.world.deleteScenarioPoint(point);

    game.ticks(2);
    EXPECT_NE(game.controller.seat().point, 0);
    EXPECT_NE(game.controller.seat().point, point);
    EXPECT_TRUE(game.pointExists(game.controller.seat().point));
    EXPECT_EQ(game.calls(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")), 1u)
        << "the seat itself was kept";

    game.sitDown();
    game.sim.clearTrace();
    game.ticks(3);
    EXPECT_EQ(game.calls(native("TASK::DOES_SCENARIO_POINT_EXIST")), 0u);
}

TEST(CoreRestoration, ACoreSumBeyondTheIntegerRangeStopsAtItsTop) {
    SeatingGame game({"LeanEnabled=0", "HealthRestorationAmount=2147483647"});
    game.seatWithPoint();
    game.sitDown();
    game.world.player().ped.cores[sim::healthCore] = 100;
    game.sim.clearTrace();

    tickWithTimerAt(game, 9000);

    const std::vector<std::string> steps = restoration(game.sim);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[1], "set 0 " + std::to_string(int32Max));
}

TEST(CoreRestoration, AnIntervalBeyondTheTimersRangeNeverComes) {
    for (const std::int32_t timerMs : {20, int32Max}) {
        SeatingGame game({"LeanEnabled=0", "CoreRestorationFrequency=2147483647"});
        game.seatWithPoint();
        game.sitDown();
        game.sim.clearTrace();

        tickWithTimerAt(game, timerMs);

        EXPECT_TRUE(restoration(game.sim).empty()) << timerMs << " ms";
    }
}

// The player's seat list changes so that the seat they are at is a seat no more: its point goes
// on the next tick, unless the player sits on it; then it goes once they stand up.
TEST(SeatPoint, IsDroppedOnceFreeWhenTheSeatListWithdrawsTheSeat) {
    for (const bool seated : {false, true}) {
        SCOPED_TRACE(seated ? "seated" : "standing");
        SeatingGame game;
        game.seatWithPoint();
        const int point = game.controller.seat().point;
        ASSERT_NE(point, 0);
        if (seated) game.sitDown();

        game.controller.usePlayerSeats(sedrin::SeatList({}, {sim::gameHash("p_chair04x")}));
        game.tick();
        EXPECT_EQ(game.pointExists(point), seated);
        if (seated) {
            game.ticks(5);
            EXPECT_TRUE(game.pointExists(point)) << "never pulled from under the player";
            game.world.standUp();
            game.tick();
            EXPECT_FALSE(game.pointExists(point));
        }
        EXPECT_EQ(game.controller.seat().prop, 0);
        game.sim.clearTrace();
        game.ticks(3);
        EXPECT_EQ(game.calls(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")), 0u);
    }
}

// A list change that leaves the seat a seat keeps its point.
TEST(SeatPoint, IsKeptWhenTheSeatListStillMakesItASeat) {
    SeatingGame game;
    game.seatWithPoint();
    const int point = game.controller.seat().point;
    game.controller.usePlayerSeats(sedrin::SeatList({sim::gameHash("p_crate01x")}, {5}));
    game.ticks(3);
    EXPECT_EQ(game.controller.seat().point, point);
    EXPECT_TRUE(game.pointExists(point));
}

// A seat list whose one line places the chair in front of the player.
sedrin::SeatList chairPlacedAt(const sedrin::SeatPlacement& placement) {
    return sedrin::SeatList({sim::gameHash("p_chair04x")}, {},
                            {{sim::gameHash("p_chair04x"), placement}});
}

const sedrin::SeatPlacement campStool{
    .height = 0.42f,
    .forward = -0.1f,
    .heading = 170.5f,
    .scenario = sedrin::ScenarioName("PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP")};

// The point the last tick attached: its scenario, offset and heading, as the game was asked.
struct Attached {
    sedrin::Hash scenario = 0;
    sedrin::Vector3 offset;
    float heading = 0.0f;
};
std::vector<Attached> attachedPoints(const SeatingGame& game) {
    std::vector<Attached> points;
    for (const sim::CallRecord& call :
         game.sim.callsTo(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")))
        points.push_back({call.u32(1), call.vec(2), call.f32(5)});
    return points;
}

// A model the player placed gets its point where the placement says, with the placement's
// scenario asked of the game right then; the natives are those of any seat.
TEST(SeatPoint, FollowsThePlacementOfItsModel) {
    SeatingGame game;
    game.controller.usePlayerSeats(chairPlacedAt(campStool));
    game.seatInFront();
    game.tick();
    game.sim.clearTrace();
    game.tick();

    const std::vector<Attached> points = attachedPoints(game);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].scenario, sim::gameHash("PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP"));
    EXPECT_EQ(points[0].offset, (sedrin::Vector3{0.0f, -0.1f, 0.42f}));
    EXPECT_EQ(points[0].heading, 170.5f);
    EXPECT_EQ(game.hashedNames(), std::vector<std::string>{"PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP"});
}

// The player saves a new placement of the seat they stand at: the point is attached anew within
// a second (here, two ticks); a seated player keeps it until they stand up.
TEST(SeatPoint, IsAttachedAnewWhenThePlayerMovesItsPlacement) {
    for (const bool seated : {false, true}) {
        SCOPED_TRACE(seated ? "seated" : "standing");
        SeatingGame game;
        game.seatWithPoint();
        const int first = game.controller.seat().point;
        if (seated) game.sitDown();
        game.sim.clearTrace();

        game.controller.usePlayerSeats(chairPlacedAt(campStool));
        game.ticks(2);
        if (seated) {
            EXPECT_TRUE(game.pointExists(first)) << "never moved from under the player";
            EXPECT_TRUE(attachedPoints(game).empty());
            game.world.standUp();
            game.ticks(2);
        }
        EXPECT_FALSE(game.pointExists(first));
        const std::vector<Attached> points = attachedPoints(game);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].offset, (sedrin::Vector3{0.0f, -0.1f, 0.42f}));
        EXPECT_TRUE(game.pointExists(game.controller.seat().point));

        // Saved again with the same placement: the point stays.
        const int second = game.controller.seat().point;
        game.controller.usePlayerSeats(chairPlacedAt(campStool));
        game.ticks(3);
        EXPECT_EQ(game.controller.seat().point, second);
    }
}

}  // namespace
