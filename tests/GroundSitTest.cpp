// Sitting on the ground as the seat controller's tick runs it in the stand-in world: where the
// spot fits, when the "Sit" prompt shows, sitting down at the feet, and getting up towards the
// side the player pushes where there is room.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "LeanGame.h"
#include "LogMessages.h"

namespace {

using sedrin::Vector3;
using sim::MapArea;
using sim::native;

constexpr Vector3 groundAt = PluginGame::playerStart;
constexpr sedrin::Hash campFireSit = sim::gameHash("WORLD_PLAYER_CAMP_FIRE_SIT");
// GroundSitDelay's 3 s, in frames of 20 ms, and a little more.
constexpr int delayFrames = 160;

// An area of the map around the player, `ahead` metres deep in front of them.
MapArea aroundPlayer(float half = 5.0f) {
    return {groundAt.x - half, groundAt.y - half, groundAt.x + half, groundAt.y + half};
}

// The ground sit beside the wall lean, as shipped; the rail and the ledge, which measure the
// ground too, stay off unless a test turns them on.
struct GroundGame : LeanGame {
    explicit GroundGame(const std::string& ini = {})
        : LeanGame("RailLeanEnabled=0\nLedgeSitEnabled=0\n" + ini) {}

    const sim::Prompt* groundPrompt() const {
        return world.findPrompt(controller.poses().groundSit().prompt().prompt().handle());
    }
    bool groundShown() const {
        const sim::Prompt* prompt = groundPrompt();
        return prompt && prompt->onScreen();
    }
    bool tickUntilGroundOffered(int limit = delayFrames) {
        for (int i = 0; i < limit && !groundShown(); ++i)
            tick();
        return groundShown();
    }
    // The player holds the context control until the pose starts; false when it never does.
    bool sitDown() {
        world.holdControl(promptControlHash);
        for (int i = 0; i < 5; ++i) {
            tick();
            if (sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT")) > 0) break;
        }
        world.releaseControl(promptControlHash);
        return sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT")) > 0;
    }
    // Ticks until the player sits on the point the pose made.
    bool tickUntilSeated(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            tick();
            if (player().ped.scenario == campFireSit) return true;
        }
        return false;
    }
    std::size_t groundQuestions() const {
        return sim.countCalls(native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"));
    }
    int onScreen() const {
        int shown = 0;
        for (const sim::Prompt& prompt : world.prompts())
            shown += prompt.onScreen() ? 1 : 0;
        return shown;
    }
};

TEST(GroundSitOffer, ShowsAfterTheDelayAtLevelGroundAndMeasuresTheSpotOnce) {
    GroundGame game;
    game.ticks(delayFrames - 20);
    EXPECT_FALSE(game.groundShown()) << "before GroundSitDelay";
    EXPECT_EQ(game.groundQuestions(), 0u) << "nothing is measured before the delay";
    ASSERT_TRUE(game.tickUntilGroundOffered(40));
    EXPECT_EQ(game.groundPrompt()->text, "Sit");
    EXPECT_EQ(game.groundPrompt()->control, promptControlHash);
    const std::size_t measured = game.groundQuestions();
    EXPECT_EQ(measured, 4u) << "the feet, the legs and either side";

    game.ticks(50);
    EXPECT_TRUE(game.groundShown());
    EXPECT_EQ(game.groundQuestions(), measured) << "a player standing still is not measured again";
    EXPECT_EQ(game.onScreen(), 1);

    // Turned by more than 10 degrees, the spot is measured again; walking hides the prompt.
    game.player().rotation.z = 15.0f;
    game.tick();
    EXPECT_GT(game.groundQuestions(), measured);
    game.world.walkPlayerTo({groundAt.x + 2.0f, groundAt.y, groundAt.z});
    game.ticks(2);
    EXPECT_FALSE(game.groundShown());
}

TEST(GroundSitOffer, EachSpotThatDoesNotFitShowsNoPrompt) {
    struct Case {
        const char* terrain;
        void (*stage)(GroundGame& game);
    };
    const Case cases[] = {
        {"a slope of 25 degrees",
         [](GroundGame& g) { g.world.terrain.addSlope(aroundPlayer(), 25.0f, 90.0f, 0.0f); }},
        {"a step where the legs go",
         [](GroundGame& g) {
             g.world.terrain.addStep(
                 {groundAt.x - 2.0f, groundAt.y + 0.6f, groundAt.x + 2.0f, groundAt.y + 3.0f},
                 0.3f);
         }},
        {"a river below",
         [](GroundGame& g) { g.world.terrain.addRiver(aroundPlayer(), -0.2f, 0.1f); }},
        {"indoors", [](GroundGame& g) { g.world.terrain.addInterior(aroundPlayer()); }},
        {"a campfire seat of the game's own",
         [](GroundGame& g) {
             g.world.terrain.addGamePoint({groundAt.x + 1.0f, groundAt.y, 0.0f});
         }},
        {"a crate where the legs go",
         [](GroundGame& g) {
             g.world.spawnProp("p_crate01x", {groundAt.x, groundAt.y + 0.7f, 0.0f});
         }},
        {"a wagon's floor, 1.5 m above the map's ground",
         [](GroundGame& g) {
             g.world.placePlayer({groundAt.x, groundAt.y, groundAt.z + 1.5f}, 0.0f);
         }},
        {"ground the game does not answer",
         [](GroundGame& g) {
             g.sim.answer(native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"),
                          [](sim::NativeCall& call) { call.returns(false); });
         }},
        {"a normal left unwritten",
         [](GroundGame& g) {
             g.sim.answer(native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"),
                          [](sim::NativeCall& call) {
                              *call.pointer<float>(3) = 0.0f;
                              call.returns(true);
                          });
         }},
    };
    for (const Case& c : cases) {
        GroundGame game;
        c.stage(game);
        game.ticks(delayFrames + 20);
        EXPECT_FALSE(game.groundShown()) << c.terrain;
    }
    GroundGame gentle;
    gentle.world.terrain.addSlope(aroundPlayer(), 15.0f, 90.0f, 0.0f);
    gentle.world.placePlayer({groundAt.x, groundAt.y, groundAt.z}, 0.0f);
    EXPECT_TRUE(gentle.tickUntilGroundOffered(delayFrames + 20)) << "a slope of 15 degrees";
}

TEST(GroundSitOffer, NeverBesideAnotherPromptOrASeat) {
    {
        GroundGame game;
        game.wallAhead(0.5f);
        game.ticks(delayFrames + 20);
        EXPECT_TRUE(game.promptShown()) << "the Lean prompt";
        EXPECT_FALSE(game.groundShown()) << "at a wall the lean is offered";
    }
    {
        GroundGame game;
        game.world.spawnProp("p_chair34x", {groundAt.x, groundAt.y + 0.8f, 0.0f});
        game.ticks(delayFrames + 20);
        EXPECT_NE(game.controller.seat().point, 0);
        EXPECT_FALSE(game.groundShown()) << "in front of a chair its seat is offered";
    }
    {
        GroundGame game("GroundSitEnabled=0\n");
        game.ticks(delayFrames + 20);
        EXPECT_FALSE(game.groundShown());
        EXPECT_EQ(game.groundQuestions(), 0u);
    }
    {
        // With the lean off the ground asks the gates itself and times them with the game timer.
        GroundGame game("LeanEnabled=0\n");
        ASSERT_TRUE(game.tickUntilGroundOffered(delayFrames + 20));
        EXPECT_GT(game.sim.countCalls(native("MISC::GET_GAME_TIMER")), 0u);
        game.player().ped.weapon = sim::gameHash("WEAPON_REVOLVER_CATTLEMAN");
        game.tick();
        EXPECT_FALSE(game.groundShown());
    }
}

// The ground's prompt, as the Lean prompt: another control or label saved while it shows is
// registered once it is hidden, and the new one answers.
TEST(GroundSitOffer, AControlOrLabelSavedWhileItShowsIsRegisteredOnceItIsHidden) {
    GroundGame game;
    ASSERT_TRUE(game.tickUntilGroundOffered());
    const int oldPrompt = game.groundPrompt()->handle;
    sedrin::Settings saved;
    saved.groundSit.control = "INPUT_CONTEXT_X";
    saved.groundSit.promptText = "Usi\xC4\x85\x64\xC5\xBA";
    game.controller.useSettings(saved);
    game.ticks(5);
    EXPECT_EQ(game.groundPrompt()->handle, oldPrompt) << "kept while it shows";

    game.world.walkPlayerTo({groundAt.x + 1.0f, groundAt.y, groundAt.z});
    game.ticks(3);
    const sim::Prompt* ground = game.groundPrompt();
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground->handle, oldPrompt);
    EXPECT_EQ(ground->text, "Usi\xC4\x85\x64\xC5\xBA");
    EXPECT_EQ(ground->control, sim::gameHash("INPUT_CONTEXT_X"));
    EXPECT_TRUE(game.world.warnings().empty());
    ASSERT_TRUE(game.tickUntilGroundOffered(delayFrames + 60));
}

TEST(GroundSitPose, SitsDownAtTheFeetAsPhotoModeDoesAndToppedUpCores) {
    GroundGame game("CoreRestorationFrequency=1\n");
    ASSERT_TRUE(game.tickUntilGroundOffered());
    game.sim.clearTrace();
    ASSERT_TRUE(game.sitDown());

    const auto creates = game.sim.callsTo(native("TASK::CREATE_SCENARIO_POINT_HASH"));
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].u32(0), campFireSit);
    EXPECT_EQ(creates[0].vec(1), (Vector3{groundAt.x, groundAt.y, 0.0f}))
        << "the ground at the feet";
    EXPECT_EQ(creates[0].f32(4), 0.0f) << "the player's heading";
    const auto flags = game.sim.callsTo(native("TASK::_SET_SCENARIO_POINT_FLAG"));
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].i32(1), 25);
    EXPECT_EQ(flags[1].i32(1), 23);
    const auto uses = game.sim.callsTo(native("TASK::TASK_USE_SCENARIO_POINT"));
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].i32(0), game.world.playerHandle);
    EXPECT_EQ(std::string(uses[0].pointer<const char>(2)), "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A");

    ASSERT_TRUE(game.tickUntilSeated());
    game.sim.clearTrace();
    EXPECT_FALSE(game.groundShown());
    EXPECT_EQ(game.onScreen(), 0);
    const int healthBefore = game.player().ped.cores[sim::healthCore];
    game.ticks(150);
    EXPECT_GT(game.player().ped.cores[sim::healthCore], healthBefore);
    EXPECT_EQ(game.capsuleProbes(), 0u) << "seats wait while the player sits";
}

// Pushed left with a wall on the player's left, the player gets up to the right; pushed with room
// both ways, towards the push; with no room either way, in place.
TEST(GroundSitPose, GetsUpTowardsThePushWhereThereIsRoom) {
    struct Case {
        const char* situation;
        float wallSide;              // x of a wall beside the player, 0 for none
        std::optional<float> exitX;  // the directed exit's x relative to the player; none: normal
    };
    const Case cases[] = {
        {"room on both sides", 0.0f, -5.0f},
        {"a wall on the left", -0.6f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        GroundGame game;
        if (c.wallSide != 0.0f) {
            const float x = groundAt.x + c.wallSide - 0.1f;
            game.world.addWall({x, groundAt.y - 3.0f, 0.0f}, {x, groundAt.y + 3.0f, 0.0f});
        }
        ASSERT_TRUE(game.tickUntilGroundOffered());
        ASSERT_TRUE(game.sitDown());
        ASSERT_TRUE(game.tickUntilSeated());
        game.sim.clearTrace();
        game.world.holdControl(moveLeft);
        game.tick();
        game.world.releaseControl(moveLeft);

        const auto clears = game.sim.callsTo(native("TASK::CLEAR_PED_TASKS"));
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(clears[0].slot(2), 0u) << "(true, false): the exit plays";
        const auto directed =
            game.sim.callsTo(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"));
        ASSERT_EQ(directed.size(), 1u);
        const Vector3 player = game.world.playerHandle ? directed[0].vec(1) : Vector3{};
        EXPECT_NEAR(player.x - groundAt.x, *c.exitX, 0.3f);
        game.ticks(3);
        EXPECT_EQ(game.world.livingScenarioPoints(), 0) << "the point goes with the pose";
    }
    {
        GroundGame game;
        // Short walls beside the player, ending before the Lean's diagonal probes meet them.
        for (const float side : {-0.7f, 0.7f}) {
            const float x = groundAt.x + side;
            game.world.addWall({x, groundAt.y - 1.0f, 0.0f}, {x, groundAt.y + 0.3f, 0.0f});
        }
        ASSERT_TRUE(game.tickUntilGroundOffered());
        ASSERT_TRUE(game.sitDown());
        ASSERT_TRUE(game.tickUntilSeated());
        game.world.holdControl(moveRight);
        game.tick();
        EXPECT_EQ(
            game.sim.countCalls(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT")),
            0u);
        EXPECT_EQ(game.sim.countCalls(native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT")), 1u);
    }
}

// Sedrin.ini saved while the player sits: the pose keeps the point and scenario it began with,
// and even turned off it still ends on movement.
TEST(GroundSitPose, ASaveWhileSittingChangesNothingUntilThePoseEnds) {
    GroundGame game;
    ASSERT_TRUE(game.tickUntilGroundOffered());
    ASSERT_TRUE(game.sitDown());
    ASSERT_TRUE(game.tickUntilSeated());
    sedrin::Settings saved;
    saved.groundSit.enabled = false;
    saved.groundSit.scenario = "WORLD_PLAYER_SIT_GROUND_GENERIC";
    game.controller.useSettings(saved);
    game.ticks(20);
    EXPECT_EQ(game.player().ped.scenario, campFireSit);
    EXPECT_EQ(game.world.livingScenarioPoints(), 1);

    game.world.holdControl(moveUp);
    game.tick();
    game.world.releaseControl(moveUp);
    game.ticks(3);
    EXPECT_EQ(game.player().ped.scenario, 0u);
    EXPECT_EQ(game.world.livingScenarioPoints(), 0);
    game.ticks(delayFrames + 20);
    EXPECT_FALSE(game.groundShown()) << "turned off";
}

// A new player ped (a death, a story switch) drops the pose and its point.
TEST(GroundSitPose, ANewPlayerPedDropsThePoseAndItsPoint) {
    GroundGame game;
    ASSERT_TRUE(game.tickUntilGroundOffered());
    ASSERT_TRUE(game.sitDown());
    ASSERT_TRUE(game.tickUntilSeated());
    sedrin::playerPed = game.world.spawnPed({groundAt.x + 5.0f, groundAt.y, groundAt.z});
    game.tick();
    EXPECT_EQ(game.world.livingScenarioPoints(), 0);
    sedrin::playerPed = game.world.playerHandle;
}

TEST(GroundSitPose, APoseThatNeverBeginsIsGivenUpAndItsPointDeleted) {
    GroundGame game;
    ASSERT_TRUE(game.tickUntilGroundOffered());
    ASSERT_TRUE(game.sitDown());
    // The player is pulled away before reaching the point: a cut-scene, say.
    game.world.clearTasks(game.world.playerHandle);
    game.ticks(149);
    EXPECT_EQ(game.world.livingScenarioPoints(), 1);
    game.ticks(2);
    EXPECT_EQ(game.world.livingScenarioPoints(), 0);
    EXPECT_TRUE(game.world.warnings().empty());
}

TEST(GroundSitPose, APointTheGameDoesNotMakeIsToldOnceAScenario) {
    GroundGame game;
    game.sim.answer(native("TASK::CREATE_SCENARIO_POINT_HASH"),
                    [](sim::NativeCall& call) { call.returns(0); });
    takeLogMessages();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.tickUntilGroundOffered());
        game.sitDown();
        game.ticks(2);
    }
    const std::vector<std::string> logged = takeLogMessages();
    EXPECT_EQ(logged,
              (std::vector<std::string>{"the game made no point to sit on the ground with scenario "
                                        "WORLD_PLAYER_CAMP_FIRE_SIT"}));
}

}  // namespace
