// The player's loop of "Making a seat look right": the report confirms each change of the seat
// list, names the seat the player stands at when turned on there, and says when the game makes
// no point for a seat.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "ReportLines.h"
#include "SeatingGame.h"

namespace {

using sedrin::SeatList;
using sedrin::SeatPlacement;
using sim::native;

std::vector<std::string> newMessages() {
    return takeMessagesAfterSettingsLoad();
}

// The report lines of the built-in placement, and the surface measured: the chair's seat, 0.45 m
// up; the top of the crate, a plain box 1 m tall, added by its hash, so that no list names it.
const std::string chairLine = seatReportLine({.model = "p_chair04x", .surface = 0.45f});
std::string crateLine(float height) {
    return seatReportLine(
        {.model = "p_crate01x", .named = false, .placement = {.height = height}, .surface = 1.0f});
}

// The crate added by its hash, so that no list names it, its point at `height`.
SeatList crateAdded(float height) {
    SeatPlacement placement;
    placement.height = height;
    return SeatList({sim::gameHash("p_crate01x")}, {}, {{sim::gameHash("p_crate01x"), placement}});
}

// A prop reported as no seat and then added is named again, as the seat it now is, at the next
// recognition that examines it.
TEST(TuningLoop, APropAddedToTheListIsNamedAgain) {
    SeatingGame game({"LeanEnabled=0", "ReportProps=1"});
    game.seatInFront("p_crate01x");
    game.ticks(2);
    EXPECT_EQ(newMessages(), std::vector<std::string>{notASeatReportLine("p_crate01x")});

    game.controller.usePlayerSeats(crateAdded(0.4f));
    game.ticks(2);
    EXPECT_EQ(newMessages(), std::vector<std::string>{crateLine(0.4f)});
    EXPECT_NE(game.controller.seat().point, 0);
}

// A seat whose placement the player changes while standing at it is named again, with the new
// values, when its point is attached anew; a save that changes nothing names nothing.
TEST(TuningLoop, ASeatPlacedAnewIsNamedAgainWhenItsPointIsAttached) {
    SeatingGame game({"LeanEnabled=0", "ReportProps=1"});
    game.controller.usePlayerSeats(crateAdded(0.5f));
    game.seatInFront("p_crate01x");
    game.ticks(2);
    EXPECT_EQ(newMessages(), std::vector<std::string>{crateLine(0.5f)});

    game.controller.usePlayerSeats(crateAdded(0.5f));
    game.ticks(3);
    EXPECT_EQ(newMessages(), std::vector<std::string>{});

    game.controller.usePlayerSeats(crateAdded(0.35f));
    game.ticks(2);
    EXPECT_EQ(newMessages(), std::vector<std::string>{crateLine(0.35f)});
    game.ticks(3);
    EXPECT_EQ(newMessages(), std::vector<std::string>{}) << "once a change";
}

// The report turned on while a seat is offered or sat on names that seat at once, named earlier
// in the game or not.
TEST(TuningLoop, AReportTurnedOnAtASeatNamesIt) {
    for (const bool seated : {false, true}) {
        SeatingGame game({"LeanEnabled=0", "ReportProps=1"});
        game.seatWithPoint();
        EXPECT_EQ(newMessages(), std::vector<std::string>{chairLine});
        sedrin::Settings settings = game.controller.settings();
        settings.reportProps = false;
        game.controller.useSettings(settings);
        if (seated) game.sitDown();
        game.ticks(3);

        settings.reportProps = true;
        game.controller.useSettings(settings);
        EXPECT_EQ(newMessages(), std::vector<std::string>{chairLine})
            << (seated ? "seated" : "offered");
    }
}

// The game answers 0 for the seat's point: said once for the model and scenario, while the point
// is asked for again on every tick.
TEST(TuningLoop, APointTheGameDoesNotMakeIsTold) {
    SeatingGame game;
    game.sim.answer(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY"),
                    [](sim::NativeCall& call) { call.returns(0); });
    game.seatInFront();
    game.ticks(5);
    char told[160];
    std::snprintf(told, sizeof told,
                  "the game made no seat point for model 0x%08X p_chair04x with scenario "
                  "PROP_PLAYER_SEAT_CHAIR_GENERIC",
                  static_cast<unsigned>(sim::gameHash("p_chair04x")));
    EXPECT_EQ(newMessages(), std::vector<std::string>{told});
    EXPECT_EQ(game.calls(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")), 4u);
}

}  // namespace
