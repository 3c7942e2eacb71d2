/*
 * Stages a river bank with a wall on one side, then plays a ground sit there and checks each step.
 * Arthur walks to the bank, waits for the Sit prompt, holds the key, sits, and then pushes towards
 * the wall, so he must get up on the other side. The trace length is taken when he stops, and
 * tellMeasures reads the trace from that call on, asking the world what it answers to each probe
 * the plug-in made. Every failed check returns false, so the caller can stop the scene.
 */
#include "sim/scenes/RiverBankSit.h"

#include <string>

#include "sim/GameHash.h"
#include "sim/scenes/TimelineText.h"

namespace sim {
namespace {

// The river's water begins this far beyond the bank's spot, past where the legs go (0.9 m ahead),
// and lies this far below the bank's grass; its bed lower still.
constexpr float riverAhead = 1.8f;
// The water and the river bed are measured down from the grass, which is the bank's root height
// less pedRootHeight.
constexpr float waterBelowBank = 0.2f;
constexpr float bedBelowBank = 0.6f;
// The wall on Arthur's left: the middle of its 0.2 m thickness, west of the spot.
constexpr float wallLeft = 0.7f;
constexpr Hash contextControl = gameHash("INPUT_CONTEXT_Y");
constexpr Hash moveLeft = 0x7065027D;
constexpr Hash groundScenario = gameHash("WORLD_PLAYER_CAMP_FIRE_SIT");

// Where a point lies from the player standing at `root`, facing `forward`: "0.90 m ahead",
// "0.30 m right", "at the feet".
std::string fromPlayer(Vector3 at, Vector3 root, Vector3 forward) {
    // Puts the offset onto the player's axes: `ahead` is its dot product with `forward`, and
    // `right` is its cross with it. Facing +y, forward is (0, 1): a point 0.3 m east gives ahead 0
    // and right 0.3, so "0.30 m right".
    const float dx = at.x - root.x;
    const float dy = at.y - root.y;
    const float ahead = dx * forward.x + dy * forward.y;
    const float right = dx * forward.y - dy * forward.x;
    // Within 5 cm on both axes the point counts as the player's own spot.
    if (std::abs(ahead) < 0.05f && std::abs(right) < 0.05f) return "at the feet";
    if (std::abs(right) < 0.05f) return figure("%.2f m ahead", ahead);
    return figure(right > 0.0f ? "%.2f m right" : "%.2f m left", std::abs(right));
}

// The spot's measures as the plug-in asked them from the trace's call `from` on, and what the
// world answered each: the ground below the root, where the legs go and to either side, the
// interior, the game's own points, the water and the legs' line probe.
void tellMeasures(const Sim& sim, SceneLog& log, std::size_t from) {
    const World& world = sim.world;
    const Entity& player = world.player();
    const Vector3 forward = forwardOf(player.rotation);
    const std::vector<CallRecord>& trace = sim.trace();
    // Stays false until the first ground query. Calls before it in the trace are skipped, so each
    // measure is read only after the ground check starts the plug-in's round.
    bool measuring = false;
    for (std::size_t i = from; i < trace.size(); ++i) {
        const CallRecord& call = trace[i];
        if (call.hash == native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD")) {
            measuring = true;
            const Vector3 at = call.vec(0);
            const std::optional<GroundPoint> ground = world.terrain.groundBelow(at);
            // The second figure assumes the probe starts at the root's height, so it gives the
            // root's height above the ground found.
            log.say("  the ground " + fromPlayer(at, player.position, forward) + ": " +
                    (ground ? figure("%.2f m", ground->z) +
                                  figure(", %.2f m below the root", at.z - ground->z) +
                                  figure(", its normal's z %.2f", ground->normal.z)
                            : std::string("none")));
        } else if (!measuring) {
            continue;
        } else if (call.hash == native("INTERIOR::IS_COLLISION_MARKED_OUTSIDE")) {
            log.say(std::string("  outdoors at the feet: ") +
                    (world.terrain.outside(call.vec(0)) ? "yes" : "no"));
        } else if (call.hash == native("TASK::DOES_SCENARIO_EXIST_IN_AREA")) {
            log.say("  a scenario point within " + figure("%.1f m", call.f32(3)) + ": " +
                    (world.scenarioExistsInArea(call.vec(0), call.f32(3)) ? "yes" : "none"));
        } else if (call.hash == native("ENTITY::IS_ENTITY_IN_WATER")) {
            log.say(std::string("  Arthur in water: ") +
                    (world.entityInWater(call.i32(0)) ? "yes" : "no"));
        } else if (call.hash == native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER")) {
            const Vector3 at = call.vec(0);
            const std::optional<float> surface = world.terrain.waterSurfaceAt(at);
            // Reports "yes" only when the world has a surface there and the probe's point lies
            // above it.
            log.say("  water " + fromPlayer(at, player.position, forward) + ": " +
                    (surface && at.z > *surface ? "yes" : "none"));
        } else if (call.hash ==
                   native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE")) {
            const Vector3 start = call.vec(0);
            const Vector3 end = call.vec(3);
            const bool hit = world.probe(start, end, 0.0f, call.i32(6), call.i32(7)).hit;
            log.say("  the legs' line probe, " + figure("%.2f m", distanceBetween(start, end)) +
                    " long at " + figure("%.2f m", start.z) + ": " + (hit ? "blocked" : "clear"));
            // The line probe is the last measure read. Returning here keeps later passes of the
            // plug-in out of the log.
            return;
        }
    }
}

}  // namespace

void RiverBank::stage(World& world, ScenePicture& picture) const {
    // `bank` holds the root's height, so the grass lies pedRootHeight below it.
    const float grass = bank.z - pedRootHeight;
    // The river is 12 m wide across x and runs from 1.8 m to 8 m north of the spot.
    const MapArea river{bank.x - 6.0f, bank.y + riverAhead, bank.x + 6.0f, bank.y + 8.0f};
    world.terrain.addRiver(river, grass - bedBelowBank, grass - waterBelowBank);
    const float wallX = bank.x - wallLeft;
    // The wall runs north to south from 2.5 m behind the spot to 1.5 m ahead of it, 0.7 m to the
    // west. Facing north, that is on his left.
    world.addWall({wallX, bank.y - 2.5f, 0.0f}, {wallX, bank.y + 1.5f, 0.0f});
    picture.mark({bank.x + 2.0f, bank.y + riverAhead + 1.5f, 0.0f},
                 "a river, its water " + figure("%.1f m", waterBelowBank) + " below the bank");
}

bool RiverBank::sitOnTheBank(Sim& sim, SceneDriver& driver, ScenePicture& picture, SceneLog& log,
                             Vector3 from, bool groundSitEnabled, int delayMs) const {
    World& world = sim.world;
    Entity& player = world.player();
    log.say("Arthur walks to a river bank and stops facing the water, " +
            figure("%.1f m", riverAhead) + " ahead; a wall stands on his left");
    driver.walkTo(from);
    driver.walkTo(bank);
    picture.mark(player.position, "stops on the river bank");
    // Taken before the wait, so tellMeasures sees only the queries made while the prompt was
    // pending.
    const std::size_t measuredFrom = sim.trace().size();
    const std::int64_t stoppedAt = world.nowMs;
    const bool offered =
        driver.playUntil([&] { return driver.promptShown("Sit"); }, delayMs / 1000.0 + 2.0);
    // With ground sit off, a missing prompt is the pass, and the caller's scene goes on.
    if (!groundSitEnabled) {
        log.expect(!offered, "with GroundSitEnabled=0 no Sit prompt appears");
        log.say("GroundSitEnabled=0: no Sit prompt, as set");
        return true;
    }
    log.expect(offered, "the Sit prompt appears");
    if (!offered) return false;
    const std::int64_t waited = world.nowMs - stoppedAt;
    // The plug-in may have seen him still a frame before the walk's end was seen here.
    log.expect(waited + 2 * sim.frameMs() >= delayMs, "not before GroundSitDelay");
    log.say("the Sit prompt appears, " + std::to_string(waited) + " ms after he stopped (" +
            "GroundSitDelay " + std::to_string(delayMs) + " ms); the plug-in measured the spot:");
    tellMeasures(sim, log, measuredFrom);

    // Counted before the hold, so the first new use call after it tells that the hold completed.
    const std::size_t usesBefore = sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT"));
    world.holdControl(contextControl);
    log.say("Arthur holds the prompt's key");
    const bool began = driver.playUntil(
        [&] { return sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT")) > usesBefore; }, 2.0);
    log.expect(began, "the completed hold has Arthur use a point at his feet");
    if (!began) {
        world.releaseControl(contextControl);
        return false;
    }
    // back() is taken as the point made by this hold.
    const ScenarioPoint point = world.scenarioPoints().back();
    log.expect(
        point.entity == 0 && point.scenario == groundScenario && point.flag(25) && point.flag(23),
        "a WORLD_PLAYER_CAMP_FIRE_SIT point of its own, no spawn and no attraction");
    // Compares against the grass height, within 1 cm.
    log.expect(std::abs(point.offset.z - (bank.z - pedRootHeight)) < 0.01f,
               "the point is on the ground at his feet");
    log.say("the hold completes: the plug-in makes the point " + std::to_string(point.id) +
            " of WORLD_PLAYER_CAMP_FIRE_SIT at his feet " + place(point.offset) + ", heading " +
            figure("%.0f degrees", point.heading + 0.0f) +
            ", no stranger sent to it nor taking it, and has Arthur use it");
    const bool seated =
        driver.playUntil([&] { return player.ped.scenario == groundScenario; }, 8.0);
    // Released whether or not he sat, so the key is not left held on the failure path.
    world.releaseControl(contextControl);
    log.expect(seated, "Arthur sits on the ground");
    if (!seated) return false;
    picture.mark(player.position, "sits on the ground");
    log.say("Arthur sits on the ground, facing the river");
    driver.playFor(3.0);
    log.expect(player.ped.scenario == groundScenario, "he sits until the player moves");

    world.holdControl(moveLeft);
    log.say("the player pushes left, towards the wall");
    // A scenario of 0 means he is no longer in a pose.
    const bool up = driver.playUntil([&] { return player.ped.scenario == 0; }, 1.0);
    world.releaseControl(moveLeft);
    log.expect(up, "a push stands Arthur up");
    if (!up) return false;
    // An exit counts as "to his right" only when it is Directed and its target lies more than 4 m
    // east of the spot, which is away from the wall.
    const bool toTheRight = world.lastExit &&
                            world.lastExit->exit.kind == ScenarioExit::Kind::Directed &&
                            world.lastExit->exit.towards.x > bank.x + 4.0f;
    log.expect(toTheRight, "no room on his left: the exit is aimed 5 m to his right");
    if (!toTheRight) return false;
    picture.mark(world.lastExit->stoodAt, "gets up to his right");
    log.say("no room on his left, where the wall is: the plug-in aims the game's exit at " +
            place(world.lastExit->exit.towards) + ", 5 m to his right, and Arthur stands at " +
            place(world.lastExit->stoodAt));
    // The point is removed after the pose ends, so a second of play is run before checking that it
    // is gone.
    driver.playFor(1.0);
    log.expect(!world.scenarioPointExists(point.id), "the point goes with the pose");
    log.say("the plug-in deleted point " + std::to_string(point.id));
    return true;
}

}  // namespace sim
