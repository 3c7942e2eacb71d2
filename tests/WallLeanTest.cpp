// The wall lean as the seat controller's tick runs it in the stand-in world: when the Lean
// prompt is offered, what starts the lean, what ends it, and when the seat section may run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "LeanGame.h"
#include "support/MovementControls.h"

namespace {

using sedrin::Hash;
using sedrin::Vector3;
using sim::native;
using sim::ScriptTimer;

// A comparison with NaN is always false, which lets the tests show which way each gate and reach
// check falls for it.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// An absolute 1e-4 per component, since targets come from probe hits and float arithmetic.
void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The table of movement controls holds the game's hash of each name, as the game hashes it.
TEST(MovementControls, EachNameHashesToItsHash) {
    // For each entry the magnitudes of right and forward must sum to exactly 1.
    for (const sedrin::MovementControl& control : sedrin::movementControls) {
        EXPECT_EQ(sim::gameHash(control.name), control.hash) << control.name;
        EXPECT_EQ(std::abs(control.right) + std::abs(control.forward), 1.0f) << control.name;
    }
}

// The player is first brought to the offered state; then one tick with a single failed gate must
// hide the prompt, set the settle timer to 0 once, and fire no line probe.
TEST(WallLeanGates, EachFailedGateHidesThePromptAndRestartsTheSettleTimerWithoutProbing) {
    struct Case {
        const char* name;
        void (*apply)(sim::Entity& player);
    };
    // Each row fails one gate on an otherwise still, unarmed player on foot; even a speed of 0.001
    // counts as moving.
    const Case cases[] = {
        {"walking", [](sim::Entity& p) { p.speed = sim::walkingPace; }},
        {"barely moving", [](sim::Entity& p) { p.speed = 0.001f; }},
        {"sitting in a scenario",
         [](sim::Entity& p) { p.ped.scenario = sim::gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC"); }},
        {"armed",
         [](sim::Entity& p) { p.ped.weapon = sim::gameHash("WEAPON_REVOLVER_CATTLEMAN"); }},
        {"in cover", [](sim::Entity& p) { p.ped.inCover = true; }},
        {"crouched", [](sim::Entity& p) { p.ped.crouched = true; }},
        {"climbing", [](sim::Entity& p) { p.ped.climbing = true; }},
        {"riding", [](sim::Entity& p) { p.ped.onFoot = false; }},
    };
    for (const Case& c : cases) {
        LeanGame game;
        game.wallAhead(0.5f);
        ASSERT_TRUE(game.tickUntilOffered()) << c.name;
        c.apply(game.player());
        // Clearing the trace makes the counts below cover only the ticks from the failed gate on.
        game.sim.clearTrace();

        game.tick();
        EXPECT_FALSE(game.promptShown()) << c.name;
        EXPECT_EQ(game.settleTimerSets(), std::vector<std::int32_t>{0}) << c.name;
        EXPECT_EQ(game.lineProbes(), 0u) << c.name;

        // The timer restarts on every tick the gate fails, so the prompt never comes back.
        game.ticks(2 * settleFrames);
        EXPECT_FALSE(game.promptShown()) << c.name;
        // The first tick's reset plus one for each of the 2 * settleFrames ticks after it.
        EXPECT_EQ(game.settleTimerSets().size(), 1u + 2 * settleFrames) << c.name;
        EXPECT_EQ(game.lineProbes(), 0u) << c.name;
    }
}

// A NaN speed does not fail the speed gate, so the prompt is still offered.
TEST(WallLeanGates, SpeedThatIsNotANumberCountsAsStandingStill) {
    LeanGame game;
    game.wallAhead(0.5f);
    game.player().speed = notANumber;
    EXPECT_TRUE(game.tickUntilOffered());
}

TEST(WallLeanSettling, BelowHalfASecondNothingIsProbedAndThePromptKeepsItsState) {
    struct Case {
        bool shownBefore;
        int timerMs;
        bool probes;
        bool shownAfter;
    };
    // Rows are shown before, timer ms, probes, shown after: at 0 and 499 ms nothing is probed and
    // the prompt stays as it was; at 500 ms the two diagonal probes run and the prompt appears.
    const Case cases[] = {
        {false, 0, false, false}, {false, 499, false, false}, {true, 0, false, true},
        {true, 499, false, true}, {false, 500, true, true},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.shownBefore ? "shown" : "hidden") + ", timer " +
                                std::to_string(c.timerMs);
        LeanGame game;
        game.wallAhead(0.5f);
        if (c.shownBefore) {
            ASSERT_TRUE(game.tickUntilOffered()) << row;
        }
        // Script timer B is the settle timer; setting it directly skips the wait.
        game.world.setTimer(ScriptTimer::B, c.timerMs);
        game.sim.clearTrace();

        game.tick();
        EXPECT_EQ(game.lineProbes(), c.probes ? 2u : 0u) << row;
        EXPECT_EQ(game.promptShown(), c.shownAfter) << row;
        // With every gate passing, the tick reads the timer but never sets it.
        EXPECT_TRUE(game.settleTimerSets().empty()) << row;
    }
}

TEST(WallLeanSettling, PromptAppearsHalfASecondAfterTheLastTickAGateFailed) {
    LeanGame game;
    game.wallAhead(0.5f);
    // The player starts 1 m back along y and walks to the lean spot, failing the speed gate on
    // each tick of the walk.
    game.world.placePlayer({leanPlayerAt.x, leanPlayerAt.y - 1.0f, leanPlayerAt.z}, 0.0f);
    game.world.walkPlayerTo(leanPlayerAt);

    std::int64_t lastFailedMs = -1;
    std::int64_t shownMs = -1;
    // Bounded at 5 * settleFrames ticks so the loop ends even if the prompt never shows.
    for (int i = 0; i < 5 * settleFrames && shownMs < 0; ++i) {
        const std::int64_t now = game.world.nowMs;
        const std::size_t resets = game.settleTimerSets().size();
        game.tick();
        // More timer sets after the tick mean this tick failed a gate; now is the game time read
        // before it.
        if (game.settleTimerSets().size() > resets) lastFailedMs = now;
        if (game.promptShown()) shownMs = now;
    }
    ASSERT_GT(lastFailedMs, 0) << "the walk fails the speed gate";
    // Exactly 500 ms of game time from the last failing tick to the first showing one.
    EXPECT_EQ(shownMs - lastFailedMs, 500);
}

TEST(WallLeanReach, FlatWallIsWithinReachCloserThanOneOverRootTwo) {
    // Each diagonal probe meets a wall square in front at √2 times its distance.
    struct Case {
        float wallDistance;
        bool offered;
    };
    // 1/√2 ≈ 0.7071: a wall at 0.70 m is hit at about 0.990 m along each probe, inside reach; one
    // at 0.72 m at about 1.018 m, outside.
    for (const Case c : {Case{0.70f, true}, Case{0.72f, false}}) {
        LeanGame game;
        game.wallAhead(c.wallDistance);
        game.ticks(2 * settleFrames);
        // Probes did run, so a missing prompt comes from distance, not from a closed gate.
        EXPECT_GT(game.lineProbes(), 0u);
        EXPECT_EQ(game.promptShown(), c.offered) << "wall at " << c.wallDistance << " m";
    }
}

TEST(WallLeanReach, TurningAwayFromTheWallHidesThePromptButKeepsTheSettleTimer) {
    LeanGame game;
    game.wallAhead(0.5f);
    ASSERT_TRUE(game.tickUntilOffered());
    // The wall lies ahead at heading 0; 180 turns the player away from it.
    game.player().rotation.z = 180.0f;
    game.sim.clearTrace();

    game.tick();
    EXPECT_FALSE(game.promptShown());
    // Both probes still run and the timer is not reset, so facing away fails only the reach check,
    // not a gate.
    EXPECT_EQ(game.lineProbes(), 2u);
    EXPECT_TRUE(game.settleTimerSets().empty());
    // Facing the wall again, the prompt is back at once: the player never stopped standing still.
    game.player().rotation.z = 0.0f;
    game.tick();
    EXPECT_TRUE(game.promptShown());
}

TEST(WallLeanReach, NarrowPostMetByOneDiagonalOnlyGivesNoPrompt) {
    for (const float side : {0.5f, -0.5f}) {
        LeanGame game;
        const float x = leanPlayerAt.x + side;
        const float y = leanPlayerAt.y + 0.5f;
        // A post 0.1 m wide, 0.5 m ahead and 0.5 m to one side: only the diagonal on that side can
        // hit it, and one hit is not enough.
        game.world.addWall({x - 0.05f, y, 0.0f}, {x + 0.05f, y, 0.0f}, 3.0f, 0.1f);
        game.ticks(2 * settleFrames);
        EXPECT_GT(game.lineProbes(), 0u);
        EXPECT_FALSE(game.promptShown()) << "post at " << side << " m to the side";
    }
}

TEST(WallLeanReach, EndPointOneMetreAwayIsOutOfReachAndNotANumberIsWithin) {
    struct Case {
        float right;  // the game's distance to the forward-right probe's end point
        float left;
        bool offered;
    };
    // Rows fake the distances the game returns for each probe end point: 0.99 is within reach, 1.0
    // is not, NaN counts as within, and both ends must pass, so NaN with 1.0 still fails.
    const Case cases[] = {
        {0.99f, 0.99f, true},           {1.0f, 0.5f, false},       {0.5f, 1.0f, false},
        {notANumber, notANumber, true}, {notANumber, 1.0f, false},
    };
    for (const Case& c : cases) {
        LeanGame game;
        game.wallAhead(0.5f);
        // The answer tells the right probe from the left by the end point's x against the
        // player's, after checking that one of the two points is the player's position.
        game.sim.answer(native("MISC::GET_DISTANCE_BETWEEN_COORDS"), [&c](sim::NativeCall& call) {
            const Vector3 a = call.vec(0);
            const Vector3 b = call.vec(3);
            EXPECT_TRUE(a == leanPlayerAt || b == leanPlayerAt) << "measured from the player";
            const Vector3 end = a == leanPlayerAt ? b : a;
            call.returns(end.x > leanPlayerAt.x ? c.right : c.left);
        });
        game.ticks(2 * settleFrames);
        EXPECT_EQ(game.promptShown(), c.offered) << c.right << ", " << c.left;
    }
}

TEST(WallLeanStart, CompletedHoldHandsThePlayerOneSequenceAndGivesItBack) {
    LeanGame game;
    game.wallAhead(0.5f);
    ASSERT_TRUE(game.tickUntilOffered());
    const int poolBefore = game.world.sequencesInUse();
    game.sim.clearTrace();

    ASSERT_TRUE(game.completeHold());

    const std::uint64_t sequenceNatives[] = {
        native("TASK::OPEN_SEQUENCE_TASK"),
        native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"),
        native("TASK::TASK_TURN_PED_TO_FACE_COORD"),
        native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH"),
        native("TASK::CLOSE_SEQUENCE_TASK"),
        native("TASK::TASK_PERFORM_SEQUENCE"),
        native("TASK::CLEAR_SEQUENCE_TASK"),
    };
    // Only the sequence natives, kept in call order, so the exact order can be checked below.
    std::vector<sim::CallRecord> calls;
    for (const sim::CallRecord& call : game.sim.trace()) {
        if (std::find(std::begin(sequenceNatives), std::end(sequenceNatives), call.hash) !=
            std::end(sequenceNatives))
            calls.push_back(call);
    }
    ASSERT_EQ(calls.size(), std::size(sequenceNatives));
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].hash, sequenceNatives[i]) << "call " << i << ": " << calls[i].name;
    const auto& [open, walk, turn, lean, close, perform, clear] =
        std::tie(calls[0], calls[1], calls[2], calls[3], calls[4], calls[5], calls[6]);

    // The wall point halfway between the two hits, and a point 10 m behind the player from it.
    const Vector3 wallPoint{leanPlayerAt.x, leanPlayerAt.y + 0.5f, leanPlayerAt.z};
    const Vector3 facing{leanPlayerAt.x, leanPlayerAt.y - 10.0f, leanPlayerAt.z};

    // The single argument of OPEN_SEQUENCE_TASK is the sequence variable's address, which must be
    // nonzero.
    EXPECT_EQ(open.count, 1u);
    EXPECT_NE(open.slot(0), 0u) << "the address of the sequence variable";
    // Nine slots: ped 0, the wall point's three coordinates, then 1.0, 4000 and 0.5, then two
    // zeros.
    ASSERT_EQ(walk.count, 9u);
    EXPECT_EQ(walk.slot(0), 0u) << "ped 0: the task goes into the sequence";
    expectNear(walk.vec(1), wallPoint, "walk target");
    EXPECT_EQ(walk.f32(4), 1.0f);
    EXPECT_EQ(walk.i32(5), 4000);
    EXPECT_EQ(walk.f32(6), 0.5f);
    EXPECT_EQ(walk.slot(7), 0u);
    EXPECT_EQ(walk.slot(8), 0u);
    // Ped 0, a point 10 m behind the player from the wall, then 2000.
    ASSERT_EQ(turn.count, 5u);
    EXPECT_EQ(turn.slot(0), 0u);
    expectNear(turn.vec(1), facing, "turn target");
    EXPECT_EQ(turn.i32(4), 2000);
    // Ped 0, the lean scenario hash, -1, then four slots holding 1, 1, 0 and 1.
    ASSERT_EQ(lean.count, 7u);
    EXPECT_EQ(lean.slot(0), 0u);
    EXPECT_EQ(lean.u32(1), leanScenarioHash);
    EXPECT_EQ(lean.i32(2), -1);
    EXPECT_EQ((std::vector<std::uint64_t>{lean.slot(3), lean.slot(4), lean.slot(5), lean.slot(6)}),
              (std::vector<std::uint64_t>{1, 1, 0, 1}));
    EXPECT_GT(close.i32(0), 0) << "a sequence the game handed out";
    EXPECT_EQ(perform.i32(0), game.world.playerHandle);
    // The player performs the very sequence handle that CLOSE_SEQUENCE_TASK closed.
    EXPECT_EQ(perform.i32(1), close.i32(0));
    // CLEAR_SEQUENCE_TASK gets the address OPEN filled, and the pool count returns to its starting
    // value, so the lean keeps no sequence.
    EXPECT_EQ(clear.slot(0), open.slot(0)) << "the same variable";
    EXPECT_EQ(game.world.sequencesInUse(), poolBefore);
    EXPECT_TRUE(game.world.warnings().empty());

    // The hold stays held while the player walks, turns and leans: no second lean.
    game.ticks(3 * settleFrames);
    EXPECT_EQ(game.sim.countCalls(native("TASK::OPEN_SEQUENCE_TASK")), 1u);
    EXPECT_EQ(game.sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")), 1u);
    EXPECT_EQ(game.player().ped.scenario, leanScenarioHash);
    EXPECT_FALSE(game.promptShown());
}

TEST(WallLeanStart, ManyLeansInARowDoNotExhaustTheGamesSequences) {
    LeanGame game;
    game.wallAhead(0.5f);
    // Eight more leans than sim::sequencePoolSize: each CLOSE must still get a handle above 0,
    // which needs every lean to give its sequence back.
    constexpr int leans = sim::sequencePoolSize + 8;
    for (int i = 0; i < leans; ++i) {
        ASSERT_TRUE(game.tickUntilOffered()) << "lean " << i;
        ASSERT_TRUE(game.completeHold()) << "lean " << i;
        // The player lets go for a frame and stops where they stand, still facing the wall.
        game.world.releaseControl(promptControlHash);
        game.world.clearTasks(game.world.playerHandle);
        game.tick();
    }
    EXPECT_EQ(game.sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")), std::size_t{leans});
    for (const sim::CallRecord& close : game.sim.callsTo(native("TASK::CLOSE_SEQUENCE_TASK")))
        EXPECT_GT(close.i32(0), 0);
    EXPECT_EQ(game.world.sequencesInUse(), 0);
    EXPECT_TRUE(game.world.warnings().empty());
}

TEST(WallLeanEnd, OnlyASingleDirectionMovementControlEndsTheLean) {
    struct Case {
        const char* name;
        Hash held;
        std::vector<Hash> asked;  // the controls asked about, in order
        bool ends;
    };
    // The controls are asked about in this order and the asking stops at the first one pressed;
    // any other held control means all four are asked and the lean stays.
    const std::vector<Hash> all{moveDown, moveUp, moveLeft, moveRight};
    const Case cases[] = {
        {"down", moveDown, {moveDown}, true},
        {"up", moveUp, {moveDown, moveUp}, true},
        {"left", moveLeft, {moveDown, moveUp, moveLeft}, true},
        {"right", moveRight, all, true},
        {"the prompt's control", promptControlHash, all, false},
        {"jump", sim::gameHash("INPUT_JUMP"), all, false},
    };
    for (const Case& c : cases) {
        LeanGame game;
        game.wallAhead(0.5f);
        ASSERT_TRUE(game.tickUntilOffered()) << c.name;
        game.startLeaning();
        game.world.holdControl(c.held);
        game.sim.clearTrace();

        game.tick();
        std::vector<Hash> asked;
        for (const sim::CallRecord& call : game.sim.callsTo(native("PAD::IS_CONTROL_PRESSED"))) {
            // Every query is for pad 0.
            EXPECT_EQ(call.i32(0), 0) << "pad";
            asked.push_back(call.u32(1));
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_FALSE(game.promptShown()) << c.name;
        // Whether or not the lean ends, the tick hides the prompt and sets the settle timer to 0
        // once.
        EXPECT_EQ(game.settleTimerSets(), std::vector<std::int32_t>{0}) << c.name;
        const auto clears = game.sim.callsTo(native("TASK::CLEAR_PED_TASKS"));
        if (c.ends) {
            ASSERT_EQ(clears.size(), 1u) << c.name;
            EXPECT_EQ(clears[0].i32(0), game.world.playerHandle);
            // CLEAR_PED_TASKS gets the player's handle and 1 in both later slots; the player
            // leaves the scenario.
            EXPECT_EQ(clears[0].slot(1), 1u);
            EXPECT_EQ(clears[0].slot(2), 1u);
            EXPECT_EQ(game.player().ped.scenario, 0u) << c.name;
            continue;
        }
        EXPECT_TRUE(clears.empty()) << c.name;
        // A control that does not end the lean leaves it going for 2 * settleFrames more ticks,
        // with no prompt and no clear.
        game.ticks(2 * settleFrames);
        EXPECT_FALSE(game.promptShown()) << c.name;
        EXPECT_EQ(game.player().ped.scenario, leanScenarioHash) << c.name;
        EXPECT_EQ(game.sim.countCalls(native("TASK::CLEAR_PED_TASKS")), 0u) << c.name;
    }
}

TEST(LeanInTick, LeanDisabledNeverOffersThePromptNorTouchesTheSettleTimer) {
    LeanGame game("LeanEnabled=0\n");
    game.wallAhead(0.5f);
    constexpr int tickCount = 3 * settleFrames;
    for (int i = 0; i < tickCount; ++i) {
        game.tick();
        ASSERT_FALSE(game.promptShown()) << "tick " << i;
    }
    // With the lean off, timer B is neither read nor set and no line probe fires, while the seat
    // section's capsule probe runs once on every tick.
    EXPECT_EQ(game.sim.countCalls(native("BUILTIN::TIMERB")), 0u);
    EXPECT_EQ(game.sim.countCalls(native("BUILTIN::SETTIMERB")), 0u);
    EXPECT_EQ(game.lineProbes(), 0u);
    EXPECT_EQ(game.capsuleProbes(), std::size_t{tickCount}) << "the seat section runs every tick";
}

TEST(LeanInTick, SeatSectionRunsUnlessTheLeanOffersOrLeans) {
    struct Case {
        const char* situation;
        void (*stage)(LeanGame& game);
        bool offered;  // the Lean prompt is on screen after the tick
        bool starts;   // the tick starts the lean
        bool seatRuns;
    };
    // The seat section runs only while the Lean prompt is not on screen and no lean starts or goes
    // on: crouched, still settling, or with no wall to hit, it runs and finds the chair.
    const Case cases[] = {
        {"blocked",
         [](LeanGame& game) {
             game.wallAhead(0.5f);
             game.player().ped.crouched = true;
         },
         false, false, true},
        {"settling", [](LeanGame& game) { game.wallAhead(0.5f); }, false, false, true},
        {"no wall", [](LeanGame& game) { game.world.setTimer(ScriptTimer::B, 500); }, false, false,
         true},
        {"offered",
         [](LeanGame& game) {
             game.wallAhead(0.5f);
             game.world.setTimer(ScriptTimer::B, 500);
         },
         true, false, false},
        {"lean starts",
         [](LeanGame& game) {
             game.wallAhead(0.5f);
             game.world.setTimer(ScriptTimer::B, 500);
             // The first tick brings the prompt on screen.
             game.tick();
             // Held for a frame while on screen: the next query finds the hold completed.
             game.world.holdControl(promptControlHash);
             game.tick();
         },
         true, true, false},
        {"leaning", [](LeanGame& game) { game.startLeaning(); }, false, false, false},
    };
    for (const Case& c : cases) {
        LeanGame game;
        // A listed chair beside the player, which the seat section finds whenever it looks.
        const sedrin::EntityHandle chair = game.world.spawnProp(
            "p_chair34x", {leanPlayerAt.x + 0.9f, leanPlayerAt.y + 0.3f, 0.0f});
        c.stage(game);
        const sedrin::Seat before = game.controller.seat();
        game.sim.clearTrace();

        game.tick();
        EXPECT_EQ(game.promptShown(), c.offered) << c.situation;
        EXPECT_EQ(game.sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")), c.starts ? 1u : 0u)
            << c.situation;
        // When skipped, the seat section asks about no scenario point and the seat found before
        // the tick stays, prop and point alike.
        if (c.seatRuns) {
            EXPECT_EQ(game.capsuleProbes(), 1u) << c.situation;
            EXPECT_EQ(game.controller.seat().prop, chair) << c.situation;
        } else {
            EXPECT_EQ(game.capsuleProbes(), 0u) << c.situation;
            EXPECT_EQ(game.sim.countCalls(native("TASK::DOES_SCENARIO_POINT_EXIST")), 0u)
                << c.situation;
            EXPECT_EQ(game.controller.seat().prop, before.prop) << c.situation;
            EXPECT_EQ(game.controller.seat().point, before.point) << c.situation;
        }
    }
}

// LeanEnabled turned off in Sedrin.ini while the game runs.
sedrin::Settings leanTurnedOff() {
    // Default settings with only the lean disabled, since useSettings takes the whole struct.
    sedrin::Settings settings;
    settings.lean.enabled = false;
    return settings;
}

TEST(LeanTurnedOff, WhileThePromptShowsItIsHiddenAndNeverOfferedAgain) {
    LeanGame game;
    game.wallAhead(0.5f);
    ASSERT_TRUE(game.tickUntilOffered());

    // The first tick after the change hides the prompt; later ticks neither probe nor ask whether
    // the player uses the lean scenario.
    game.controller.useSettings(leanTurnedOff());
    game.tick();
    EXPECT_FALSE(game.promptShown());
    game.sim.clearTrace();
    game.ticks(3 * settleFrames);
    EXPECT_FALSE(game.promptShown());
    EXPECT_EQ(game.lineProbes(), 0u);
    EXPECT_EQ(game.sim.countCalls(native("PED::IS_PED_USING_SCENARIO_HASH")), 0u);
}

// A lean the plug-in started goes on, and a movement control still ends it, as with the lean on;
// afterwards the lean asks nothing of the game.
TEST(LeanTurnedOff, WhileLeaningTheLeanGoesOnAndEndsOnMovement) {
    // Turned off once while the player already leans and once while still walking to the wall;
    // startLeaning puts them in the scenario either way.
    for (const bool leaningYet : {true, false}) {
        SCOPED_TRACE(leaningYet ? "leaning" : "still walking to the wall");
        LeanGame game;
        game.wallAhead(0.5f);
        ASSERT_TRUE(game.tickUntilOffered());
        ASSERT_TRUE(game.completeHold());
        game.world.releaseControl(promptControlHash);
        if (leaningYet) game.startLeaning();
        game.ticks(2);

        game.controller.useSettings(leanTurnedOff());
        game.ticks(3);
        if (!leaningYet) game.startLeaning();
        game.ticks(3);
        EXPECT_EQ(game.player().ped.scenario, leanScenarioHash);
        // Turning the lean off does not clear the player's tasks by itself.
        EXPECT_EQ(game.sim.countCalls(native("TASK::CLEAR_PED_TASKS")), 0u);

        game.world.holdControl(moveUp);
        game.tick();
        // Holding moveUp still ends the lean with one CLEAR_PED_TASKS.
        EXPECT_EQ(game.sim.countCalls(native("TASK::CLEAR_PED_TASKS")), 1u);
        game.world.releaseControl(moveUp);
        game.ticks(2);
        game.sim.clearTrace();
        game.ticks(3 * settleFrames);
        EXPECT_FALSE(game.promptShown());
        EXPECT_EQ(game.sim.countCalls(native("PED::IS_PED_USING_SCENARIO_HASH")), 0u);
    }
}

constexpr Hash contextX = sim::gameHash("INPUT_CONTEXT_X");
// A label other than the default, written with escaped bytes.
const std::string polishLabel = "Oprzyj si\xC4\x99";

// Counts deletions since the last clearTrace.
std::size_t promptsDeleted(const LeanGame& game) {
    return game.sim.countCalls(native("HUD::_UI_PROMPT_DELETE"));
}

// The player's own control and label from Sedrin.ini at start-up: the Lean prompt answers to
// that control and shows that label; Sit and Leave stay on the context control.
TEST(LeanPromptControlAndLabel, TheFileChoosesThemAtStartUp) {
    LeanGame game("LeanControl=INPUT_CONTEXT_X\nLeanPromptText=" + polishLabel + "\n");
    const std::vector<sim::Prompt>& prompts = game.world.prompts();
    // Four prompts are registered at start-up; the first three are Sit, Leave and Lean, in that
    // order.
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].text, "Sit");
    EXPECT_EQ(prompts[0].control, promptControlHash);
    EXPECT_EQ(prompts[1].text, "Leave");
    EXPECT_EQ(prompts[1].control, promptControlHash);
    EXPECT_EQ(prompts[2].text, polishLabel);
    EXPECT_EQ(prompts[2].control, contextX);

    game.wallAhead(0.5f);
    ASSERT_TRUE(game.tickUntilOffered());
    // The Lean prompt now answers to INPUT_CONTEXT_X, so holding the context control completes
    // nothing.
    EXPECT_FALSE(game.completeHold(5, promptControlHash)) << "the context control does nothing";
    game.world.releaseControl(promptControlHash);
    EXPECT_TRUE(game.completeHold(5, contextX));
    // A control and label chosen at start-up need no second registration.
    EXPECT_EQ(promptsDeleted(game), 0u);
}

// Sedrin.ini saved with another control or label while the game runs: the Lean prompt is deleted
// and registered again, at once while it is hidden, but never while it shows or the player
// leans: then on the first tick on which it is hidden and the player does not lean.
TEST(LeanPromptControlAndLabel, ChangedLiveTheyTakeEffectOnceThePromptIsHidden) {
    enum class State { Hidden, Shown, Leaning };
    struct Case {
        State state;
        bool control;  // the control changes, else the label
    };
    // Each prompt state paired with a change of either the control or the label.
    for (const Case c :
         {Case{State::Hidden, true}, Case{State::Hidden, false}, Case{State::Shown, true},
          Case{State::Shown, false}, Case{State::Leaning, true}, Case{State::Leaning, false}}) {
        const char* states[] = {"hidden", "shown", "leaning"};
        SCOPED_TRACE(std::string(states[static_cast<int>(c.state)]) +
                     (c.control ? ", the control" : ", the label"));
        LeanGame game;
        game.wallAhead(0.5f);
        // Arming fails a gate, which hides the prompt without any other change to the lean.
        const auto armed = [&game](bool on) {
            game.player().ped.weapon =
                on ? sim::gameHash("WEAPON_REVOLVER_CATTLEMAN") : sim::unarmed;
        };
        switch (c.state) {
            case State::Hidden:
                armed(true);
                game.ticks(2 * settleFrames);
                ASSERT_FALSE(game.promptShown());
                break;
            case State::Shown:
                ASSERT_TRUE(game.tickUntilOffered());
                break;
            case State::Leaning:
                ASSERT_TRUE(game.tickUntilOffered());
                ASSERT_TRUE(game.completeHold());
                game.world.releaseControl(promptControlHash);
                game.startLeaning();
                game.ticks(2);
                break;
        }
        // The old prompt's handle, to check that it is the one deleted and that the new one
        // differs.
        const int oldPrompt = game.leanPrompt()->handle;
        // Default settings with only the control or the label changed, so the lean stays enabled.
        sedrin::Settings changed;
        if (c.control) {
            changed.lean.control = "INPUT_CONTEXT_X";
        } else {
            changed.lean.promptText = polishLabel;
        }
        game.controller.useSettings(changed);
        // A game whose settle timer reads below half a second keeps the prompt as it is: on
        // screen, and not busy with the lean.
        if (c.state == State::Shown) game.world.setTimer(ScriptTimer::B, 0);
        game.tick();

        if (c.state == State::Shown) {
            // While shown, three ticks keep the old prompt; arming then hides it, and that same
            // tick deletes it.
            game.ticks(3);
            EXPECT_EQ(promptsDeleted(game), 0u) << "kept while it shows";
            EXPECT_TRUE(game.promptShown());
            armed(true);
            game.tick();
            EXPECT_FALSE(game.promptShown());
            EXPECT_EQ(promptsDeleted(game), 1u) << "on the tick that hides it";
        }
        if (c.state == State::Leaning) {
            // While leaning the prompt is kept; the tick that ends the lean still keeps it, and
            // the next one deletes it.
            game.ticks(3);
            EXPECT_EQ(promptsDeleted(game), 0u) << "kept while the player leans";
            game.world.holdControl(moveUp);
            game.tick();
            game.world.releaseControl(moveUp);
            EXPECT_EQ(promptsDeleted(game), 0u) << "not on the tick that ends the lean";
            game.tick();
            EXPECT_EQ(promptsDeleted(game), 1u) << "on the tick after it";
        }
        ASSERT_EQ(promptsDeleted(game), 1u);
        // The single deletion targets the old handle.
        EXPECT_EQ(game.sim.callsTo(native("HUD::_UI_PROMPT_DELETE")).front().i32(0), oldPrompt);
        EXPECT_TRUE(game.world.warnings().empty())
            << "neither deleted on screen nor used afterwards: " << game.world.warnings().front();

        const sim::Prompt* lean = game.leanPrompt();
        ASSERT_NE(lean, nullptr);
        EXPECT_NE(lean->handle, oldPrompt);
        // Only the changed setting differs: the label stays Lean when the control changes, and the
        // control stays the context control when the label changes.
        EXPECT_EQ(lean->control, c.control ? contextX : promptControlHash);
        EXPECT_EQ(lean->text, c.control ? "Lean" : polishLabel);
        EXPECT_TRUE(game.world.promptWithText("Sit") && game.world.promptWithText("Leave"));

        // Back where it started, facing the wall: the new prompt is offered and answers.
        armed(false);
        game.world.placePlayer(leanPlayerAt, 0.0f);
        // Up to 4 * settleFrames ticks, since the player, placed back at the spot, must settle
        // again.
        ASSERT_TRUE(game.tickUntilOffered(4 * settleFrames));
        const std::size_t leansBefore = game.sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE"));
        EXPECT_TRUE(game.completeHold(5, c.control ? contextX : promptControlHash));
        EXPECT_EQ(game.sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")), leansBefore + 1);
        // Still one deletion after all these ticks, so the replacement is registered once, not on
        // every tick.
        EXPECT_EQ(promptsDeleted(game), 1u) << "registered once more, not at every tick";
    }
}

}  // namespace
