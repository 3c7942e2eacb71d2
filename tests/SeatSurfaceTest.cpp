// A seat's surface, measured by a line probe straight down onto its prop: shown in the report,
// and the height of the point for a model whose line says height=surface.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "ReportLines.h"
#include "SeatingGame.h"

namespace {

using sedrin::SeatList;
using sedrin::SeatPlacement;
using sim::native;

constexpr const char* lineProbe = "SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE";

// The chair's line: its point on the surface.
SeatList chairOnSurface() {
    SeatPlacement placement;
    placement.onSurface = true;
    placement.forward = 0.1f;
    return SeatList({}, {}, {{sim::gameHash("p_chair04x"), placement}});
}

// The chair in front on its first recognition tick and the tick after, which attaches its point.
struct SurfaceGame : SeatingGame {
    explicit SurfaceGame(const std::vector<std::string>& ini = {"LeanEnabled=0"})
        : SeatingGame(ini) {}
    // The height of the point attached, or NaN with none.
    float pointHeight() {
        const sim::ScenarioPoint* point = world.scenarioPoint(controller.seat().point);
        return point ? point->offset.z : std::numeric_limits<float>::quiet_NaN();
    }
    std::vector<std::string> messages() { return takeMessagesAfterSettingsLoad(); }
};

std::string noSurface() {
    char line[120];
    std::snprintf(line, sizeof line,
                  "no seat surface found on model 0x%08X p_chair04x, height 0.50 used",
                  static_cast<unsigned>(sim::gameHash("p_chair04x")));
    return line;
}

TEST(SeatSurface, TheProbeRunsDownThroughThePlaceAtTheLinesForwardOffset) {
    SurfaceGame game;
    game.controller.usePlayerSeats(chairOnSurface());
    game.seatInFront();  // a chair, its seat 0.45 m up, its back 1 m
    game.ticks(2);

    const auto probes = game.sim.callsTo(native(lineProbe));
    ASSERT_EQ(probes.size(), 1u);
    const sim::CallRecord& probe = probes[0];
    // Props face their -y: the forward offset runs towards the player, at world -y.
    const sedrin::Vector3 from = probe.vec(0);
    const sedrin::Vector3 to = probe.vec(3);
    EXPECT_NEAR(from.x, SeatingGame::seatSpot.x, 1e-5f);
    EXPECT_NEAR(from.y, SeatingGame::seatSpot.y - 0.1f, 1e-5f);
    EXPECT_NEAR(from.z, 1.05f, 1e-5f);
    EXPECT_NEAR(to.z, 0.0f, 1e-5f);
    EXPECT_EQ(probe.i32(6), 16) << "objects";
    EXPECT_EQ(probe.i32(7), sedrin::playerPed) << "ignoring the player";
    EXPECT_FLOAT_EQ(game.pointHeight(), 0.45f) << "the chair's seat, as the stand-in has it";
    EXPECT_EQ(game.messages(), std::vector<std::string>{});

    game.ticks(5);
    EXPECT_EQ(game.calls(native(lineProbe)), 1u) << "once a model and forward offset";
}

// A prop pitched on a slope has its seat's surface measured along its own up axis, as the point
// that goes there is placed: the chair's 0.45 m whichever way it leans, not the height in the
// world's z.
TEST(SeatSurface, APitchedPropsSurfaceIsMeasuredAlongItsUpAxis) {
    for (const float pitch : {15.0f, -20.0f, 0.0f}) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        SurfaceGame game;
        game.controller.usePlayerSeats(chairOnSurface());
        game.world.tiltProp(game.seatInFront(), pitch, 0.0f);
        game.ticks(2);
        EXPECT_NEAR(game.pointHeight(), 0.45f, 1e-5f);
        EXPECT_EQ(game.messages(), std::vector<std::string>{});
    }
}

// What the probe meets, and whether it is the chair's seat.
TEST(SeatSurface, OnlyAnUpwardFaceOfTheSeatsOwnPropCounts) {
    struct Case {
        const char* what;
        void (*stage)(SurfaceGame& game, sedrin::EntityHandle chair);
        float height;  // of the point
    };
    const Case cases[] = {
        {"the seat's top", [](SurfaceGame&, sedrin::EntityHandle) {}, 0.45f},
        {"another prop above the seat",
         [](SurfaceGame& game, sedrin::EntityHandle) {
             game.world.spawnProp("p_crate01x",
                                  {SeatingGame::seatSpot.x, SeatingGame::seatSpot.y - 0.1f, 1.01f},
                                  0.0f, sim::restingBox(0.2f, 0.2f, 0.02f));
         },
         0.5f},
        {"nothing met",
         [](SurfaceGame& game, sedrin::EntityHandle) {
             game.sim.answer(native(lineProbe), [](sim::NativeCall& call) { call.returns(0); });
         },
         0.5f},
        {"a face pointing down",
         [](SurfaceGame& game, sedrin::EntityHandle chair) {
             game.sim.answer(native("SHAPETEST::GET_SHAPE_TEST_RESULT"),
                             [chair](sim::NativeCall& call) {
                                 call.writeOut(1, 1);
                                 call.writeOutVector(2, {100.0f, 200.7f, 0.45f});
                                 call.writeOutVector(3, {0.0f, 0.0f, -1.0f});
                                 call.writeOut(4, chair);
                                 call.returns(2);
                             });
         },
         0.5f},
        {"a height past 3 m",
         [](SurfaceGame& game, sedrin::EntityHandle chair) {
             game.world.find(chair)->shape = sim::restingBox(0.5f, 0.5f, 4.0f);
         },
         0.5f},
        {"a box of no height",
         [](SurfaceGame& game, sedrin::EntityHandle) {
             game.sim.answer(native("MISC::GET_MODEL_DIMENSIONS"), [](sim::NativeCall& call) {
                 call.writeOutVector(1, {-0.25f, -0.25f, 0.0f});
                 call.writeOutVector(2, {0.25f, 0.25f, std::numeric_limits<float>::quiet_NaN()});
             });
         },
         0.5f},
        {"a probe pending for frames",
         [](SurfaceGame& game, sedrin::EntityHandle) { game.world.linePendingFrames = 3; }, 0.45f},
    };
    for (const Case& c : cases) {
        SurfaceGame game;
        game.controller.usePlayerSeats(chairOnSurface());
        c.stage(game, game.seatInFront());
        game.ticks(3);
        EXPECT_FLOAT_EQ(game.pointHeight(), c.height) << c.what;
        const std::vector<std::string> expected =
            c.height == 0.5f ? std::vector<std::string>{noSurface()} : std::vector<std::string>{};
        EXPECT_EQ(game.messages(), expected) << c.what;
    }
}

TEST(SeatSurface, NoProbeUnlessTheReportOrALineAsksForIt) {
    SurfaceGame game;
    game.seatInFront();
    game.ticks(3);
    EXPECT_NE(game.controller.seat().point, 0);
    EXPECT_EQ(game.calls(native(lineProbe)), 0u);
}

TEST(SeatSurface, TheReportShowsTheSurfaceOrNone) {
    {
        SurfaceGame game({"LeanEnabled=0", "ReportProps=1"});
        game.seatInFront();
        game.ticks(2);
        EXPECT_EQ(game.messages(), std::vector<std::string>{
                                       seatReportLine({.model = "p_chair04x", .surface = 0.45f})});
        EXPECT_FLOAT_EQ(game.pointHeight(), 0.5f) << "the report measures, the line places";
    }
    {
        SurfaceGame game({"LeanEnabled=0", "ReportProps=1"});
        game.controller.usePlayerSeats(chairOnSurface());
        game.seatInFront();
        game.ticks(2);
        const SeatPlacement inUse{.height = 0.45f, .forward = 0.1f, .onSurface = true};
        EXPECT_EQ(game.messages(),
                  std::vector<std::string>{seatReportLine(
                      {.model = "p_chair04x", .placement = inUse, .surface = 0.45f})})
            << "the height in use is the surface's";
    }
    {
        SurfaceGame game({"LeanEnabled=0", "ReportProps=1"});
        game.sim.answer(native(lineProbe), [](sim::NativeCall& call) { call.returns(0); });
        game.seatInFront();
        game.ticks(2);
        EXPECT_EQ(game.messages(),
                  std::vector<std::string>{seatReportLine({.model = "p_chair04x"})})
            << "only the report asks: nothing else is logged";
    }
}

// A line saved with height=surface while the player stands at the seat measures it at once.
TEST(SeatSurface, ALineChangedAtTheSeatIsMeasuredThen) {
    SurfaceGame game;
    game.seatWithPoint();
    ASSERT_FLOAT_EQ(game.pointHeight(), 0.5f);
    game.controller.usePlayerSeats(chairOnSurface());
    game.ticks(2);
    EXPECT_EQ(game.calls(native(lineProbe)), 1u);
    EXPECT_FLOAT_EQ(game.pointHeight(), 0.45f);
}

// The probe runs down through the place nearest the prop's origin, which seats= moves: a line
// that moves it has the surface measured again there.
TEST(SeatSurface, ALineThatMovesTheProbeHasItMeasuredAgain) {
    const sedrin::Hash bench = sim::gameHash("p_bench15x");
    SeatPlacement onSurface;
    onSurface.onSurface = true;
    SeatPlacement twoSeats = onSurface;
    twoSeats.seats = 2;
    SurfaceGame game;
    game.controller.usePlayerSeats(SeatList({}, {}, {{bench, onSurface}}));
    // Three places across 2.25 m; it faces the player, so its x runs along world -x.
    game.world.spawnProp("p_bench15x", SeatingGame::seatSpot, 180.0f,
                         sim::restingBox(2.25f, 0.5f, 1.0f));
    game.ticks(2);
    game.controller.usePlayerSeats(SeatList({}, {}, {{bench, twoSeats}}));
    game.ticks(3);

    const auto probes = game.sim.callsTo(native(lineProbe));
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_NEAR(probes[0].vec(0).x, SeatingGame::seatSpot.x, 1e-5f) << "the middle of three";
    EXPECT_NEAR(probes[1].vec(0).x, SeatingGame::seatSpot.x + 0.5625f, 1e-5f)
        << "of two places the lower x, as near the origin as the other";
}

// A probe the game never finishes is given up and reads as no surface. Once the player saves the
// seat list, a surface not found is measured again: found, the point moves onto it; again not
// found, it is told again, once.
TEST(SeatSurface, ASurfaceNotFoundIsMeasuredAgainAfterTheListIsSaved) {
    constexpr int neverFinished = 1000;  // frames: far past the polls a probe is waited for
    for (const bool finishes : {true, false}) {
        SCOPED_TRACE(finishes ? "the probe finishes after the save" : "it never finishes");
        SurfaceGame game;
        game.controller.usePlayerSeats(chairOnSurface());
        game.world.linePendingFrames = neverFinished;
        game.seatInFront();
        game.ticks(3);
        ASSERT_FLOAT_EQ(game.pointHeight(), 0.5f);
        EXPECT_EQ(game.messages(), std::vector<std::string>{noSurface()});
        game.ticks(3);
        EXPECT_EQ(game.calls(native(lineProbe)), 1u) << "not probed again until a save";

        if (finishes) game.world.linePendingFrames = 0;
        game.controller.usePlayerSeats(chairOnSurface());
        game.ticks(4);
        EXPECT_EQ(game.calls(native(lineProbe)), 2u);
        EXPECT_FLOAT_EQ(game.pointHeight(), finishes ? 0.45f : 0.5f);
        EXPECT_EQ(game.messages(),
                  finishes ? std::vector<std::string>{} : std::vector<std::string>{noSurface()});
        game.ticks(3);
        EXPECT_EQ(game.calls(native(lineProbe)), 2u) << "once a save";
    }
}

}  // namespace
