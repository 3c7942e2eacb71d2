#include "seating/SeatRecognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "LogMessages.h"
#include "ReportLines.h"
#include "SeatingGame.h"
#include "seating/SeatModels.h"

namespace {

using sedrin::EntityHandle;
using sedrin::seatModelNames;
using sim::native;

// What the controller's seat keeps when recognition has nothing to say.
constexpr EntityHandle earlierSeat = 4321;

// One recognition by a recognizer that has examined nothing yet: the seat it leaves.
EntityHandle recognize(sedrin::SeatList playerSeats = {}) {
    const sedrin::Sighting sighting =
        sedrin::SeatRecognizer(std::move(playerSeats)).recognize(false);
    return sighting.kind == sedrin::Sighting::Kind::PlayerBusy ? earlierSeat : sighting.seat.prop;
}

std::size_t listIndex(std::string_view model) {
    return static_cast<std::size_t>(std::find(seatModelNames.begin(), seatModelNames.end(), model) -
                                    seatModelNames.begin());
}

TEST(SeatRecognition, LooksOnlyWhileThePlayerCouldSitDown) {
    struct Case {
        const char* player;
        void (*stage)(sim::Entity& player);
        bool looks;
    };
    const Case cases[] = {
        {"armed", [](sim::Entity& p) { p.ped.weapon = sim::gameHash("WEAPON_REVOLVER_CATTLEMAN"); },
         false},
        {"aiming", [](sim::Entity& p) { p.ped.freeAiming = true; }, false},
        {"in melee", [](sim::Entity& p) { p.ped.inMeleeCombat = true; }, false},
        {"riding", [](sim::Entity& p) { p.ped.onFoot = false; }, false},
        {"at 2.0 m/s", [](sim::Entity& p) { p.speed = 2.0f; }, false},
        {"at 1.99 m/s", [](sim::Entity& p) { p.speed = 1.99f; }, true},
        {"at a speed that is no number",
         [](sim::Entity& p) { p.speed = std::numeric_limits<float>::quiet_NaN(); }, true},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        const EntityHandle seat = game.seatInFront();
        c.stage(game.world.player());

        const EntityHandle found = recognize();

        EXPECT_EQ(game.calls(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")), c.looks ? 1u : 0u)
            << c.player;
        EXPECT_EQ(found, c.looks ? seat : earlierSeat) << c.player;
    }
}

TEST(SeatRecognition, FindsAListedSeatWhereverItStandsInTheList) {
    for (const char* model : {"p_bench_log01x", "p_chair21x_fussar", "p_woodenchair01x",
                              "p_sit_chairwicker01b", "p_rhosaloonboothseat01x"}) {
        SeatingGame game;
        const EntityHandle seat = game.seatInFront(model);
        const std::size_t index = listIndex(model);
        ASSERT_LT(index, seatModelNames.size()) << model;
        game.sim.clearTrace();

        EXPECT_EQ(recognize(), seat) << model;
        // Each name's hash, then the prop's model, until the first match; nothing after it.
        std::vector<std::string> asked;
        for (const sim::CallRecord& call : game.sim.trace()) {
            if (call.hash == native("MISC::GET_HASH_KEY"))
                asked.push_back(call.pointer<const char>(0));
            if (call.hash == native("ENTITY::GET_ENTITY_MODEL")) {
                EXPECT_EQ(call.i32(0), seat);
                asked.push_back("model");
            }
        }
        ASSERT_EQ(asked.size(), 2 * (index + 1)) << model;
        for (std::size_t i = 0; i <= index; ++i) {
            EXPECT_EQ(asked[2 * i], seatModelNames[i]);
            EXPECT_EQ(asked[2 * i + 1], "model");
        }
    }
}

// The game's probe answer: a hit without an entity, as on bare map geometry.
void answerHitWithoutEntity(sim::Sim& sim) {
    sim.answer(native("SHAPETEST::GET_SHAPE_TEST_RESULT"), [](sim::NativeCall& call) {
        *call.pointer<std::int32_t>(1) = 1;
        *call.pointer<EntityHandle>(4) = 0;
        call.returns(2);
    });
}

TEST(SeatRecognition, LeavesNoSeatWithoutAListedObjectInFront) {
    struct Case {
        const char* front;
        const char* model;  // the prop in front; null for none
        void (*answer)(sim::Sim&);
        std::size_t namesHashed;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, 0},
        {"an unlisted prop", "p_crate01x", nullptr, seatModelNames.size()},
        {"a hit without an entity", nullptr, answerHitWithoutEntity, 0},
        {"a listed model that is no object", "p_chair04x",
         [](sim::Sim& sim) {
             sim.answer(native("ENTITY::IS_ENTITY_AN_OBJECT"),
                        [](sim::NativeCall& call) { call.returns(false); });
         },
         0},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        if (c.model) game.seatInFront(c.model);
        if (c.answer) c.answer(game.sim);
        game.sim.clearTrace();

        EXPECT_EQ(recognize(), 0) << c.front;
        EXPECT_EQ(game.hashedNames().size(), c.namesHashed) << c.front;
        if (c.answer == answerHitWithoutEntity) {
            EXPECT_EQ(game.calls(native("ENTITY::IS_ENTITY_AN_OBJECT")), 0u);
        }
    }
}

// The prop stays where it is and another ped sits at it, so the seat section keeps handing the
// player back to recognition; the player faces the prop (F) or steps back and turns away (A).
TEST(SeatRecognition, LooksAPropUpOnceUntilAProbeMissesIt) {
    struct Case {
        const char* model;
        std::string facing;
        std::vector<std::size_t> namesHashed;  // per tick
    };
    const std::size_t listed = listIndex("p_chair04x") + 1;
    const std::size_t all = seatModelNames.size();
    const Case cases[] = {
        {"p_chair04x", "FFF", {listed, 0, 0}},
        {"p_crate01x", "FF", {all, 0}},
        {"p_chair04x", "FAF", {listed, 0, listed}},
        {"p_crate01x", "FAF", {all, 0, all}},
    };
    for (const Case& c : cases) {
        SeatingGame game;
        const EntityHandle prop = game.seatInFront(c.model);
        game.world.spawnPed({100.0f, 200.8f, 0.5f}, 180.0f);
        const bool listedProp = std::string_view(c.model) == "p_chair04x";
        std::vector<std::size_t> hashed;
        for (const char facing : c.facing) {
            if (facing == 'F') {
                game.world.placePlayer(SeatingGame::playerStart, 0.0f);
            } else {
                game.world.placePlayer({100.0f, 198.0f, sim::pedRootHeight}, 180.0f);
            }
            game.sim.clearTrace();
            game.tick();
            hashed.push_back(game.hashedNames().size());
            const EntityHandle expected = facing == 'F' && listedProp ? prop : 0;
            EXPECT_EQ(game.controller.seat().prop, expected) << c.model << " " << c.facing;
        }
        EXPECT_EQ(hashed, c.namesHashed) << c.model << " " << c.facing;
    }
}

// A tick cut short by a failure while the prop ahead is examined (the script's barrier logs it)
// leaves the prop to be examined again on the next tick, not taken for one that is no seat.
TEST(SeatRecognition, AnExaminationCutShortIsMadeAgain) {
    SeatingGame game;
    const EntityHandle chair = game.seatInFront();
    bool failed = false;
    game.sim.answer(native("ENTITY::GET_ENTITY_MODEL"), [&](sim::NativeCall& call) {
        if (!failed) {
            failed = true;
            throw std::runtime_error("the game failed");
        }
        call.returns(game.world.find(call.i32(0))->model);
    });
    EXPECT_THROW(game.tick(), std::runtime_error);
    game.tick();
    EXPECT_EQ(game.controller.seat().prop, chair);
}

TEST(SeatRecognition, WaitsForASlowProbeAFrameAtATime) {
    SeatingGame game;
    const EntityHandle seat = game.seatInFront();
    game.world.capsulePendingFrames = 3;

    EXPECT_EQ(recognize(), seat);
    // One wait for each frame the result is pending, and one after the poll that finds it.
    const std::vector<sim::CallRecord> waits = game.sim.callsTo(0);
    ASSERT_EQ(waits.size(), 4u);
    for (const sim::CallRecord& wait : waits)
        EXPECT_EQ(wait.u32(0), 0u);
    EXPECT_EQ(game.calls(native("SHAPETEST::GET_SHAPE_TEST_RESULT")), 5u);
}

// A probe the game never finishes is given up at its 100th poll; the next tick probes anew.
TEST(SeatRecognition, GivesUpAProbeThatNeverFinishes) {
    SeatingGame game;
    game.seatInFront();
    game.world.capsulePendingFrames = 1000000;

    game.tick();
    EXPECT_EQ(game.controller.seat().prop, 0);
    EXPECT_EQ(game.calls(native("SHAPETEST::GET_SHAPE_TEST_RESULT")), 100u);
    game.tick();
    EXPECT_EQ(game.calls(native("SHAPETEST::START_SHAPE_TEST_CAPSULE")), 2u);
}

// The natives of a trace as text; an argument wider than 32 bits is an address and reads "ptr".
std::vector<std::string> nativesOf(const sim::Sim& sim) {
    std::vector<std::string> calls;
    for (const sim::CallRecord& call : sim.trace()) {
        std::string text(call.name);
        for (std::size_t i = 0; i < call.count; ++i)
            text += call.slot(i) > 0xFFFFFFFFu ? " ptr" : " " + std::to_string(call.slot(i));
        calls.push_back(text);
    }
    return calls;
}

// The player's own list beside the built-in one: an exclusion always wins, an addition counts
// where the built-in list has no match, and the game is asked exactly what it is asked without a
// list, but for the size of a model the list makes a seat.
TEST(SeatRecognition, PlayerSeatListAddsAndExcludesWithoutAnyFurtherNative) {
    const sedrin::Hash crate = sim::gameHash("p_crate01x");
    const sedrin::Hash chair = sim::gameHash("p_chair04x");
    struct Case {
        const char* what;
        const char* model;
        std::vector<sedrin::Hash> added;
        std::vector<sedrin::Hash> excluded;
        bool seat;
    };
    const Case cases[] = {
        {"an unlisted prop the player added", "p_crate01x", {crate}, {}, true},
        {"an unlisted prop the player did not add", "p_crate01x", {chair, 5}, {7}, false},
        {"a built-in seat the player excluded", "p_chair04x", {}, {chair}, false},
        {"a built-in seat the player added too", "p_chair04x", {chair}, {}, true},
        {"a prop both added and excluded", "p_crate01x", {crate}, {crate}, false},
        {"a built-in seat beside other exclusions", "p_chair04x", {}, {crate}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> natives[2];
        bool seat[2] = {};
        for (const bool withList : {false, true}) {
            SeatingGame game;
            const EntityHandle prop = game.seatInFront(c.model);
            game.sim.clearTrace();
            const EntityHandle found =
                recognize(withList ? sedrin::SeatList(c.added, c.excluded) : sedrin::SeatList{});
            seat[withList] = found == prop;
            const std::size_t sized = game.calls(native("MISC::GET_MODEL_DIMENSIONS"));
            EXPECT_EQ(sized, seat[withList] ? 1u : 0u) << c.what;
            natives[withList] = nativesOf(game.sim);
            if (sized > 0) natives[withList].pop_back();
        }
        EXPECT_EQ(seat[true], c.seat) << c.what;
        EXPECT_EQ(natives[true], natives[false]) << c.what;
    }
}

// Messages of the plug-in's log that name a prop ahead.
std::vector<std::string> propReports() {
    std::vector<std::string> reports;
    for (const std::string& message : logMessagesIn(TempFolder::read("Tavrel.log"))) {
        if (message.starts_with("prop ahead")) reports.push_back(message);
    }
    return reports;
}

TEST(SeatRecognition, ReportsEachModelOnceWhenAsked) {
    // Off unless the player turns it on.
    {
        SeatingGame game;
        game.seatInFront("p_crate01x");
        game.ticks(2);
        EXPECT_EQ(propReports(), std::vector<std::string>{});
    }
    SeatingGame game({"LeanEnabled=0", "ReportProps=1"});
    const auto faceAgain = [&game](std::string_view model) {
        for (const auto& [handle, entity] : game.world.entities()) {
            if (entity.kind == sim::EntityKind::Object) {
                game.world.removeEntity(handle);
                break;
            }
        }
        game.seatInFront(model);
        game.world.placePlayer({100.0f, 198.0f, sim::pedRootHeight}, 180.0f);
        game.tick();  // facing away: the probe meets nothing
        game.world.placePlayer(SeatingGame::playerStart, 0.0f);
        game.ticks(2);
    };
    faceAgain("p_crate01x");
    faceAgain("p_crate01x");
    faceAgain("p_chair04x");
    faceAgain("p_barrel01x");
    game.controller.usePlayerSeats(sedrin::SeatList({}, {sim::gameHash("p_chair04x")}));
    faceAgain("p_chair04x");
    // The chair is named as a seat first; excluded later, it is named again, as no seat now.
    EXPECT_EQ(propReports(),
              (std::vector<std::string>{notASeatReportLine("p_crate01x"),
                                        seatReportLine({.model = "p_chair04x", .surface = 0.45f}),
                                        notASeatReportLine("p_barrel01x"),
                                        notASeatReportLine("p_chair04x")}));
}

// With the report on, a seat is named too, with the placement its point gets and the name the
// built-in list or the player's list gives its model.
TEST(SeatRecognition, ReportsSeatsWithTheirPlacement) {
    const sedrin::SeatPlacement bench{.height = 0.35f,
                                      .forward = 0.1f,
                                      .heading = 90.0f,
                                      .scenario = sedrin::ScenarioName("PROP_BENCH")};
    sedrin::ModelNames names;
    names.add(sim::gameHash("p_crate01x"), "p_crate01x");
    const sedrin::SeatList playerSeats(
        {sim::gameHash("p_crate01x"), 0x1234}, {},
        {{sim::gameHash("p_crate01x"), bench}, {sim::gameHash("p_chair04x"), bench}}, names);
    struct Case {
        const char* model;
        std::string line;
    };
    const Case cases[] = {
        {"p_chair34x", seatReportLine({.model = "p_chair34x", .surface = 0.45f})},
        {"p_chair04x",
         seatReportLine({.model = "p_chair04x", .placement = bench, .surface = 0.45f})},
        {"p_crate01x",
         seatReportLine({.model = "p_crate01x", .placement = bench, .surface = 1.0f})},
        {"0x1234",
         seatReportLine({.model = "0x1234", .hash = 0x1234, .named = false, .surface = 1.0f})},
        {"p_barrel01x", notASeatReportLine("p_barrel01x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        SeatingGame game;
        const EntityHandle prop = game.seatInFront(c.model);
        if (std::string_view(c.model) == "0x1234") game.world.find(prop)->model = 0x1234;
        sedrin::SeatRecognizer recognizer(playerSeats);
        recognizer.recognize(true);
        EXPECT_EQ(propReports(), std::vector<std::string>{c.line});
    }
}

// The report names a thousand models, then says once that it names no more.
TEST(SeatRecognition, TheReportStopsAfterAThousandModelsAndSaysSo) {
    SeatingGame game;
    sedrin::SeatRecognizer recognizer;
    for (int i = 0; i < 1005; ++i) {
        const EntityHandle prop = game.seatInFront("p_junk" + std::to_string(i) + "x");
        ASSERT_NE(recognizer.recognize(true).kind, sedrin::Sighting::Kind::PlayerBusy);
        game.world.removeEntity(prop);
    }
    std::vector<std::string> messages;
    for (const std::string& message : logMessagesIn(TempFolder::read("Tavrel.log"))) {
        if (message.starts_with("prop")) messages.push_back(message);
    }
    ASSERT_EQ(messages.size(), 1001u);
    EXPECT_EQ(messages[0], notASeatReportLine("p_junk0x"));
    EXPECT_EQ(messages[999], notASeatReportLine("p_junk999x"));
    EXPECT_EQ(messages[1000], "prop report: 1000 models named, no more until the game restarts");
}

TEST(SeatModelNames, HoldsTheWholeNamesOfTheSeatModels) {
    EXPECT_EQ(seatModelNames.size(), 185u);
    EXPECT_STREQ(seatModelNames.front(), "p_bench_log01x");
    EXPECT_STREQ(seatModelNames.back(), "p_woodenchair01x");
    EXPECT_EQ(std::set<std::string_view>(seatModelNames.begin(), seatModelNames.end()).size(),
              seatModelNames.size())
        << "no name twice";
    // Whole names: a name cut at 18 characters matches no model in the game.
    for (const char* whole : {"p_chairdeckfolded01x", "p_chairpokerfancy01x", "p_chairvictorian01x",
                              "p_rhosaloonboothseat01x", "p_sit_chairwicker01a",
                              "p_sit_chairwicker01b", "p_sit_chairwicker01c"}) {
        EXPECT_LT(listIndex(whole), seatModelNames.size()) << whole;
    }
    for (const char* cut : {"p_chairdeckfolded0", "p_chairpokerfancy0", "p_chairvictorian01",
                            "p_rhosaloonboothse", "p_sit_chairwicker0"}) {
        EXPECT_EQ(listIndex(cut), seatModelNames.size()) << cut;
    }
    for (const std::string_view name : seatModelNames) {
        if (name.size() == 18) {
            EXPECT_TRUE(name.ends_with('x')) << name << " looks cut off";
        }
    }
}

}  // namespace
