#include "seating/SeatPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "ReportLines.h"
#include "SeatingGame.h"
#include "seating/SeatScenario.h"

namespace {

using sedrin::EntityHandle;
using sedrin::ModelBox;
using sedrin::SeatPlaces;
using sedrin::Vector3;
using sim::native;

constexpr float notANumberOfMetres = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Where a ped sitting near the bench's place at `x` is, (dx, dy) off its point.
Vector3 nearPlace(float x, float dx, float dy);

ModelBox boxOfWidth(float minX, float maxX) {
    return {{minX, -0.3f, 0.0f}, {maxX, 0.3f, 1.0f}};
}

TEST(SeatPlaces, FromTheWidthOrTheSeatsField) {
    struct Case {
        const char* what;
        ModelBox box;
        int seats;
        SeatPlaces places;
    };
    const Case cases[] = {
        {"a chair", boxOfWidth(-0.25f, 0.25f), 0, {}},
        {"a bench of two widths", boxOfWidth(-0.75f, 0.75f), 0, {2, -0.375f, 0.75f}},
        {"three, the origin off the box's centre",
         boxOfWidth(-1.0f, 1.25f),
         0,
         {3, -0.625f, 0.75f}},
        {"eight at the most", boxOfWidth(-5.0f, 5.0f), 0, {8, -4.375f, 1.25f}},
        {"seats= wins over the width", boxOfWidth(-1.0f, 1.0f), 4, {4, -0.75f, 0.5f}},
        {"seats=1 on a long bench", boxOfWidth(-1.0f, 1.0f), 1, {}},
        {"never closer than 0.4 m", boxOfWidth(-0.6f, 0.6f), 8, {3, -0.4f, 0.4f}},
        {"too narrow for two at 0.4 m", boxOfWidth(-0.35f, 0.35f), 2, {}},
        {"no width", boxOfWidth(0.0f, 0.0f), 3, {}},
        {"inverted", boxOfWidth(1.0f, -1.0f), 3, {}},
        {"inverted in depth", {{-1.0f, 0.3f, 0.0f}, {1.0f, -0.3f, 1.0f}}, 3, {}},
        {"wider than 20 m", boxOfWidth(-11.0f, 11.0f), 3, {}},
        {"not a number", boxOfWidth(notANumberOfMetres, 1.0f), 3, {}},
        {"infinite", boxOfWidth(-infinity, infinity), 3, {}},
        {"the zero box of a game that wrote nothing", {}, 3, {}},
    };
    for (const Case& c : cases) {
        const SeatPlaces places = sedrin::placesAlong(sedrin::checkedBox(c.box), c.seats);
        EXPECT_EQ(places.count, c.places.count) << c.what;
        EXPECT_FLOAT_EQ(places.firstX, c.places.firstX) << c.what;
        EXPECT_FLOAT_EQ(places.spacing, c.places.spacing) << c.what;
        for (int place = 0; place < places.count && places.count > 1; ++place) {
            EXPECT_GE(places.x(place), c.box.minimum.x) << c.what;
            EXPECT_LE(places.x(place), c.box.maximum.x) << c.what;
        }
    }
}

TEST(SeatPlaces, ByNearnessTheLowerXOnATie) {
    const SeatPlaces three{3, -0.75f, 0.75f};
    const auto order = [&](float across) {
        const sedrin::PlacesByNearness byNearness = sedrin::placesByNearness(three, across);
        return std::vector<int>(byNearness.order.begin(),
                                byNearness.order.begin() + byNearness.count);
    };
    EXPECT_EQ(order(0.7f), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(order(-0.375f), (std::vector<int>{0, 1, 2})) << "midway: the lower x";
    EXPECT_EQ(order(notANumberOfMetres).size(), 3u);
}

// A three-place bench (2.25 m wide: places at x = -0.75, 0 and 0.75) right in front of the
// player, facing them: its x axis runs along world -x.
class Bench : public SeatingGame {
  public:
    explicit Bench(const std::vector<std::string>& ini = {"LeanEnabled=0"}) : SeatingGame(ini) {
        bench = world.spawnProp("p_bench15x", seatSpot, 180.0f, sim::restingBox(2.25f, 0.5f, 1.0f));
    }
    // The world point of the place at `x`, half a metre up.
    static Vector3 placePoint(float x) { return {seatSpot.x - x, seatSpot.y, 0.5f}; }
    // The x of the place the controller offers, or NaN when it offers none.
    float offeredX() {
        const sim::ScenarioPoint* point = world.scenarioPoint(controller.seat().point);
        return point && point->exists ? point->offset.x : notANumberOfMetres;
    }
    void standAcross(float x) {
        world.placePlayer({seatSpot.x - x, playerStart.y, playerStart.z}, 0.0f);
    }

    EntityHandle bench = 0;
};

Vector3 nearPlace(float x, float dx, float dy) {
    const Vector3 point = Bench::placePoint(x);
    return {point.x + dx, point.y + dy, point.z};
}

TEST(SeatPlaces, TheNearestFreePlaceIsOffered) {
    struct Case {
        const char* what;
        float playerX;
        std::vector<float> taken;
        float offered;  // NaN: none
    };
    const Case cases[] = {
        {"in front of the middle", 0.0f, {}, 0.0f},
        {"at the end", 0.9f, {}, 0.75f},
        {"at the other end", -0.7f, {}, -0.75f},
        {"midway between two places: the lower x", -0.375f, {}, -0.75f},
        {"the nearest taken", 0.0f, {0.0f}, -0.75f},
        {"two taken", 0.7f, {0.75f, 0.0f}, -0.75f},
        {"all taken", 0.0f, {-0.75f, 0.0f, 0.75f}, notANumberOfMetres},
    };
    for (const Case& c : cases) {
        Bench game;
        game.standAcross(c.playerX);
        // Sitting near, not exactly at, the place.
        for (const float x : c.taken)
            game.world.spawnPed(nearPlace(x, 0.05f, 0.1f));
        game.ticks(2);
        if (std::isnan(c.offered)) {
            EXPECT_EQ(game.controller.seat().point, 0) << c.what;
        } else {
            EXPECT_FLOAT_EQ(game.offeredX(), c.offered) << c.what;
        }
        EXPECT_EQ(game.calls(native("MISC::GET_MODEL_DIMENSIONS")), 1u) << c.what;
    }
}

// A bench turned a quarter the other way runs along the player's line of sight: its place x =
// -0.75, at world y = 200.05, is the one nearest the player at y = 200.
TEST(SeatPlaces, TheNearestPlaceOfATurnedProp) {
    SeatingGame game;
    game.world.spawnProp("p_bench15x", SeatingGame::seatSpot, 90.0f,
                         sim::restingBox(2.25f, 0.5f, 1.0f));
    game.ticks(2);
    const sim::ScenarioPoint* point = game.world.scenarioPoint(game.controller.seat().point);
    ASSERT_NE(point, nullptr);
    EXPECT_FLOAT_EQ(point->offset.x, -0.75f);
}

TEST(SeatPlaces, APlaceIsAttachedAtItsPointWithThePlacement) {
    Bench game;
    game.controller.usePlayerSeats(sedrin::SeatList({}, {}, {{sim::gameHash("p_bench15x"), [] {
                                                                  sedrin::SeatPlacement placement;
                                                                  placement.height = 0.4f;
                                                                  placement.forward = 0.1f;
                                                                  placement.seats = 2;
                                                                  return placement;
                                                              }()}}));
    game.standAcross(0.6f);
    game.ticks(2);
    const sim::ScenarioPoint* point = game.world.scenarioPoint(game.controller.seat().point);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->offset, (Vector3{0.5625f, 0.1f, 0.4f})) << "two places of 1.125 m";
    EXPECT_EQ(point->heading, 180.0f);
}

// Walking along the bench the point follows the player, one place at a time, once they are more
// than 0.25 m nearer to the next place than to the one offered.
TEST(SeatPlaces, ThePointFollowsAPlayerWalkingAlong) {
    Bench game;
    game.ticks(2);
    const int middle = game.controller.seat().point;
    ASSERT_FLOAT_EQ(game.offeredX(), 0.0f);

    game.standAcross(0.37f);  // 0.37 m from the middle, 0.38 m from the end: not enough
    game.ticks(3);
    EXPECT_EQ(game.controller.seat().point, middle);

    game.standAcross(0.5f);  // 0.5 m from the middle, 0.25 m from the end: still not enough
    game.ticks(3);
    EXPECT_EQ(game.controller.seat().point, middle);

    game.standAcross(0.52f);
    game.sim.clearTrace();
    game.tick();
    EXPECT_FALSE(game.pointExists(middle)) << "the old point goes first";
    EXPECT_EQ(game.controller.seat().point, 0);
    EXPECT_EQ(game.calls(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")), 0u);
    game.tick();
    EXPECT_FLOAT_EQ(game.offeredX(), 0.75f) << "the new one on the next tick";
    EXPECT_EQ(game.calls(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")), 0u)
        << "the seat itself was kept";

    const int end = game.controller.seat().point;
    game.standAcross(0.37f);
    game.ticks(3);
    EXPECT_EQ(game.controller.seat().point, end) << "no flicker back at the midpoint";
}

TEST(SeatPlaces, NoWalkingAlongOntoATakenPlace) {
    Bench game;
    game.ticks(2);
    const int middle = game.controller.seat().point;
    game.world.spawnPed(Bench::placePoint(0.75f));
    game.standAcross(0.7f);
    game.ticks(3);
    EXPECT_EQ(game.controller.seat().point, middle);
}

TEST(SeatPlaces, ReachIsMeasuredAtThePlace) {
    Bench game;
    game.standAcross(0.75f);
    game.ticks(2);
    ASSERT_FLOAT_EQ(game.offeredX(), 0.75f);
    const int point = game.controller.seat().point;
    std::vector<Vector3> measuredTo;
    game.sim.answer(native("MISC::GET_DISTANCE_BETWEEN_COORDS"), [&](sim::NativeCall& call) {
        measuredTo.push_back(call.vec(3));
        call.returns(2.0f);
    });
    game.tick();
    ASSERT_FALSE(measuredTo.empty());
    const Vector3 place = Bench::placePoint(0.75f);
    EXPECT_NEAR(measuredTo[0].x, place.x, 1e-5f);
    EXPECT_NEAR(measuredTo[0].y, place.y, 1e-5f);
    EXPECT_NEAR(measuredTo[0].z, place.z, 1e-5f);
    EXPECT_FALSE(game.pointExists(point)) << "2 m from the place: the seat is lost";
}

// A point the placement puts beside its place, 0.3 m further along the bench, stays while the
// player stands at the place: walking along compares the place, not the point.
TEST(SeatPlaces, APointBesideItsPlaceStaysWhileThePlayerStandsThere) {
    Bench game;
    game.standAcross(0.75f);
    const SeatPlaces three{3, -0.75f, 0.75f};
    sedrin::Seat seat{.prop = game.bench,
                      .model = sim::gameHash("p_bench15x"),
                      .places = three,
                      .placeX = 0.75f,
                      .offset = {1.05f, 0.0f, 0.5f}};
    const sedrin::SeatLayout layout{.placement = {}, .places = three};
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(sedrin::tendSeat(seat, layout, {}), sedrin::SeatStatus::Kept) << tick;
    }
    EXPECT_EQ(game.calls(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")), 1u);
    EXPECT_EQ(game.calls(native("TASK::_DELETE_SCENARIO_POINT")), 0u);
    EXPECT_TRUE(game.pointExists(seat.point));
}

TEST(SeatPlaces, ATakenPlaceIsLostAndTheNextFreeOneOffered) {
    Bench game;
    game.ticks(2);
    const int middle = game.controller.seat().point;
    game.world.spawnPed(nearPlace(0.0f, 0.0f, 0.2f));
    game.ticks(3);
    EXPECT_FALSE(game.pointExists(middle));
    EXPECT_FLOAT_EQ(game.offeredX(), -0.75f);
}

// A save that changes the places while the player sits changes nothing until they are off the
// point; then the places are worked out again and the nearest is offered.
TEST(SeatPlaces, AChangeWhileSeatedWaitsUntilThePlayerStandsUp) {
    Bench game;
    game.standAcross(0.75f);
    game.ticks(2);
    const int point = game.controller.seat().point;
    game.sitDown();
    game.tick();
    sedrin::SeatPlacement two;
    two.seats = 2;
    game.controller.usePlayerSeats(sedrin::SeatList({}, {}, {{sim::gameHash("p_bench15x"), two}}));
    game.ticks(5);
    EXPECT_EQ(game.controller.seat().point, point);
    EXPECT_TRUE(game.pointExists(point));

    game.world.standUp();
    game.standAcross(0.75f);
    game.ticks(2);
    EXPECT_FALSE(game.pointExists(point));
    EXPECT_FLOAT_EQ(game.offeredX(), 0.5625f);
}

// A game that answers the size with nonsense leaves one place, at the prop's origin.
TEST(SeatPlaces, AnAbsurdSizeGivesOnePlace) {
    for (const float size : {notANumberOfMetres, infinity, 1e30f, 0.0f}) {
        Bench game;
        game.sim.answer(native("MISC::GET_MODEL_DIMENSIONS"), [&](sim::NativeCall& call) {
            call.writeOutVector(1, {-size, -0.3f, 0.0f});
            call.writeOutVector(2, {size, 0.3f, 1.0f});
        });
        game.standAcross(0.75f);
        game.ticks(2);
        EXPECT_FLOAT_EQ(game.offeredX(), 0.0f) << size;
    }
}

TEST(SeatPlaces, TheReportNamesThePlacesInUse) {
    Bench game({"LeanEnabled=0", "ReportProps=1"});
    game.tick();
    const std::string line = seatReportLine({.model = "p_bench15x", .places = 3, .surface = 1.0f});
    const std::vector<std::string> messages = takeLogMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end());
}

}  // namespace
