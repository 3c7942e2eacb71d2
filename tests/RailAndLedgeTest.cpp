// Leaning on a rail and sitting on a ledge as the seat controller's tick runs them in the stand-in
// world: which spots fit, the prompt beside the wall lean's, how each pose starts, and getting up
// never into the rail nor over the drop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LeanGame.h"

namespace {

using sedrin::Vector3;
using sim::MapArea;
using sim::native;

constexpr Vector3 poseStart = PluginGame::playerStart;
constexpr sedrin::Hash fenceLean = sim::gameHash("WORLD_HUMAN_LEAN_FENCE_FWD_CHECK_OUT_LIVESTOCK");
constexpr sedrin::Hash ledgeSeat = sim::gameHash("WORLD_PLAYER_SEAT_LEDGE");
constexpr int waitFrames = 100;  // two seconds: past the rail's half second and the ledge's 1.5 s

struct PoseGame : LeanGame {
    explicit PoseGame(const std::string& ini) : LeanGame(ini) {}

    bool shown(const sedrin::PosePrompt& pose) const {
        const sim::Prompt* prompt = world.findPrompt(pose.prompt().handle());
        return prompt && prompt->onScreen();
    }
    bool railShown() const { return shown(controller.poses().railLean().prompt()); }
    bool ledgeShown() const { return shown(controller.poses().ledgeSit().prompt()); }
    int onScreen() const {
        int count = 0;
        for (const sim::Prompt& prompt : world.prompts())
            count += prompt.onScreen() ? 1 : 0;
        return count;
    }
    // Something across the player's view `distance` metres ahead, `height` tall and `depth` deep.
    void across(float distance, float height, float depth) {
        const float y = poseStart.y + distance + depth / 2.0f;
        world.addWall({poseStart.x - 3.0f, y, 0.0f}, {poseStart.x + 3.0f, y, 0.0f}, height, depth);
    }
    // The player holds the context control until `started` counts a call more.
    bool hold(std::uint64_t started) {
        const std::size_t before = sim.countCalls(started);
        world.holdControl(promptControlHash);
        for (int i = 0; i < 5 && sim.countCalls(started) == before; ++i)
            tick();
        world.releaseControl(promptControlHash);
        return sim.countCalls(started) > before;
    }
};

struct RailGame : PoseGame {
    RailGame() : PoseGame("GroundSitEnabled=0\nLedgeSitEnabled=0\n") {}
};

TEST(RailLeanOffer, ARailIsToldFromAWallACounterAndOneOutOfReach) {
    struct Case {
        const char* spot;
        void (*stage)(RailGame& game);
        bool rail;
        bool wallLean;
    };
    const Case cases[] = {
        {"a fence 1.05 m high, 0.5 m ahead", [](RailGame& g) { g.across(0.5f, 1.05f, 0.05f); },
         true, false},
        {"a fence before a wall 1.5 m away",
         [](RailGame& g) {
             g.across(0.5f, 1.05f, 0.05f);
             g.across(1.5f, 3.0f, 0.2f);
         },
         true, false},
        {"a wall 0.5 m ahead", [](RailGame& g) { g.across(0.5f, 3.0f, 0.2f); }, false, true},
        // The wall lean's probes, at the root's height, meet a counter and a rail too close to
        // lean on as they meet a wall: offered there as before.
        {"a counter 1.0 m high and 0.6 m deep", [](RailGame& g) { g.across(0.5f, 1.05f, 0.6f); },
         false, true},
        {"a fence 1.0 m ahead", [](RailGame& g) { g.across(1.0f, 1.05f, 0.05f); }, false, false},
        {"a fence 0.2 m ahead", [](RailGame& g) { g.across(0.2f, 1.05f, 0.05f); }, false, true},
    };
    for (const Case& c : cases) {
        RailGame game;
        c.stage(game);
        game.ticks(waitFrames);
        EXPECT_EQ(game.railShown(), c.rail) << c.spot;
        EXPECT_EQ(game.promptShown(), c.wallLean) << c.spot;
        EXPECT_LE(game.onScreen(), 1) << c.spot;
    }
}

// A chair's back is waist-high and thin as a rail is: beside a seat found on the ticks before,
// the rail is not offered, and the seat keeps its point. The chair faces the player (props face
// their -y), its back 0.7 m ahead.
TEST(RailLeanOffer, NotBesideASeat) {
    RailGame game;
    const sedrin::EntityHandle chair =
        game.world.spawnProp("p_chair34x", {poseStart.x, poseStart.y + 0.45f, 0.0f}, 0.0f,
                             sim::seatWithBackAndArms(0.5f, 0.5f, 1.1f, 0.45f));
    game.ticks(waitFrames);
    EXPECT_FALSE(game.railShown());
    EXPECT_EQ(game.controller.seat().prop, chair);
    EXPECT_NE(game.controller.seat().point, 0);
}

TEST(RailLeanPose, WalksUpFacesTheRailAndLeansAsTheGamesScriptsDo) {
    RailGame game;
    game.across(0.6f, 1.05f, 0.05f);
    game.ticks(waitFrames);
    ASSERT_TRUE(game.railShown());
    game.sim.clearTrace();
    ASSERT_TRUE(game.hold(native("TASK::TASK_PERFORM_SEQUENCE")));

    const auto walks = game.sim.callsTo(native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"));
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_NEAR(walks[0].vec(1).y, poseStart.y + 0.6f, 1e-3f) << "to the rail";
    EXPECT_EQ(walks[0].f32(6), 0.45f) << "stopping 0.45 m short of it";
    const auto leans = game.sim.callsTo(native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH"));
    ASSERT_EQ(leans.size(), 1u);
    EXPECT_EQ(leans[0].u32(1), fenceLean);
    EXPECT_EQ((std::vector<std::uint64_t>{leans[0].slot(2), leans[0].slot(3), leans[0].slot(4),
                                          leans[0].slot(5), leans[0].slot(6)}),
              (std::vector<std::uint64_t>{0, 0, 0, std::bit_cast<std::uint32_t>(-1.0f), 0}));

    // Leaning, pushed towards the rail: the player gets up backwards, where there is room.
    game.player().ped.tasks.clear();
    game.player().ped.scenario = fenceLean;
    game.tick();
    game.sim.clearTrace();
    game.world.holdControl(moveUp);
    game.tick();
    const auto exits =
        game.sim.callsTo(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"));
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_LT(exits[0].vec(1).y, game.player().position.y - 4.0f) << "straight back";
    const auto clears = game.sim.callsTo(native("TASK::CLEAR_PED_TASKS"));
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].slot(2), 0u);
}

struct LedgeGame : PoseGame {
    LedgeGame() : PoseGame("RailLeanEnabled=0\n") {}

    // The player stands on ground `height` m up, its edge `edge` m ahead, the map's ground below.
    void standOnLedge(float height, float edge = 0.3f) {
        world.terrain.addStep(
            {poseStart.x - 3.0f, poseStart.y - 3.0f, poseStart.x + 3.0f, poseStart.y + edge},
            height);
        world.placePlayer({poseStart.x, poseStart.y, height + sim::pedRootHeight}, 0.0f);
    }
};

TEST(LedgeSitOffer, ALedgeIsADropOfASeatsHeightToTheGroundOrTheWater) {
    struct Case {
        const char* spot;
        void (*stage)(LedgeGame& game);
        bool ledge;
    };
    const Case cases[] = {
        {"a porch edge 0.6 m high", [](LedgeGame& g) { g.standOnLedge(0.6f); }, true},
        {"a step 0.3 m high", [](LedgeGame& g) { g.standOnLedge(0.3f); }, false},
        {"a cliff 5 m high", [](LedgeGame& g) { g.standOnLedge(5.0f); }, false},
        {"a dock 0.8 m over a river 2 m deep",
         [](LedgeGame& g) {
             g.world.terrain.addRiver(
                 {poseStart.x - 3.0f, poseStart.y + 0.3f, poseStart.x + 3.0f, poseStart.y + 6.0f},
                 -2.0f, 0.0f);
             g.standOnLedge(0.8f);
         },
         true},
        {"a cliff 3 m over dry ground",
         [](LedgeGame& g) {
             g.world.terrain.addStep(
                 {poseStart.x - 3.0f, poseStart.y + 0.3f, poseStart.x + 3.0f, poseStart.y + 6.0f},
                 -2.2f);
             g.standOnLedge(0.8f);
         },
         false},
        {"an edge 1 m away, past the legs' reach", [](LedgeGame& g) { g.standOnLedge(0.6f, 1.0f); },
         false},
        {"indoors",
         [](LedgeGame& g) {
             g.world.terrain.addInterior(
                 {poseStart.x - 5.0f, poseStart.y - 5.0f, poseStart.x + 5.0f, poseStart.y + 5.0f});
             g.standOnLedge(0.6f);
         },
         false},
    };
    for (const Case& c : cases) {
        LedgeGame game;
        c.stage(game);
        game.ticks(waitFrames);
        EXPECT_EQ(game.ledgeShown(), c.ledge) << c.spot;
        EXPECT_LE(game.onScreen(), 1) << c.spot;
    }
}

TEST(LedgeSitPose, SitsAtTheEdgeAndGetsUpBackRatherThanOverTheDrop) {
    LedgeGame game;
    game.standOnLedge(0.6f);
    game.ticks(waitFrames);
    ASSERT_TRUE(game.ledgeShown());
    game.sim.clearTrace();
    ASSERT_TRUE(game.hold(native("TASK::TASK_USE_SCENARIO_POINT")));

    const auto creates = game.sim.callsTo(native("TASK::CREATE_SCENARIO_POINT_HASH"));
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].u32(0), ledgeSeat);
    const Vector3 seat = creates[0].vec(1);
    EXPECT_NEAR(seat.y, poseStart.y + 0.25f, 0.05f) << "0.05 m back from the edge";
    EXPECT_EQ(seat.z, 0.6f) << "on the ledge";
    const auto uses = game.sim.callsTo(native("TASK::TASK_USE_SCENARIO_POINT"));
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(std::string(uses[0].pointer<const char>(2)), "") << "the game chooses";

    for (int i = 0; i < 200 && game.player().ped.scenario != ledgeSeat; ++i)
        game.tick();
    ASSERT_EQ(game.player().ped.scenario, ledgeSeat);
    game.sim.clearTrace();
    game.world.holdControl(moveUp);
    game.tick();
    const auto exits =
        game.sim.callsTo(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"));
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_LT(exits[0].vec(1).y, poseStart.y - 4.0f) << "pushed over the drop, up backwards";
    game.world.releaseControl(moveUp);
    game.ticks(3);
    EXPECT_EQ(game.world.livingScenarioPoints(), 0);
}

}  // namespace
