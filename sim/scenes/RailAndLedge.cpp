/*
 * Builds a fence and a raised porch into the world and the scene picture, then plays two scene
 * steps against them. stage lays down the geometry that leanOnTheFence and sitOnThePorchEdge then
 * walk Arthur to. Each step waits for the plug-in's prompt, holds the context control until a task
 * call is counted, and checks the pose. Each then hands over to getsUpBackwards, which pushes the
 * stick and reads world.lastExit. Each returns false at the first failed expectation so the caller
 * can stop. Each returns true early when its feature is switched off.
 */
#include "sim/scenes/RailAndLedge.h"

#include <cmath>
#include <string>

#include "sim/GameHash.h"
#include "sim/scenes/TimelineText.h"

namespace sim {
namespace {

// The fence: its near face this far ahead of where Arthur stops, its top this high above the
// ground, a rail this thick; it runs this far to either side.
constexpr float fenceAhead = 0.6f;
constexpr float fenceHeight = 1.05f;
constexpr float fenceThickness = 0.05f;
constexpr float fenceHalfLength = 2.0f;
// The porch: its floor this high, its edge this far ahead of where Arthur stops, its floor
// reaching this far back and to either side.
constexpr float porchHeight = 0.6f;
constexpr float porchEdgeAhead = 0.3f;
constexpr float porchDepth = 5.0f;
constexpr float porchHalfWidth = 2.0f;
// The plug-in puts the ledge's point this far back from the edge it found, and finds the edge by
// halving 0.7 m four times, to within this much.
constexpr float pointBackFromEdge = 0.05f;
// Four halvings of 0.7 m leave an interval of 0.35, 0.175, 0.0875 and finally 0.04375 m, which is
// the slack allowed on the point's position.
constexpr float edgeFoundWithin = 0.7f / 16.0f;
// A directed exit is aimed this far from the player; backwards means well behind him.
constexpr float wellBehind = 4.0f;
constexpr Hash contextControl = gameHash("INPUT_CONTEXT_Y");
constexpr Hash moveUp = 0x8FD015D8;  // the stick pushed forward
constexpr Hash fenceScenario = gameHash("WORLD_HUMAN_LEAN_FENCE_FWD_CHECK_OUT_LIVESTOCK");
constexpr Hash ledgeScenario = gameHash("WORLD_PLAYER_SEAT_LEDGE");

// The player, in a pose, pushes forward; true when the plug-in stood him up with a directed exit
// aimed well behind `spot`, west of it, as the picture and the timeline then show.
bool getsUpBackwards(Sim& sim, SceneDriver& driver, ScenePicture& picture, SceneLog& log,
                     Vector3 spot, const char* towards) {
    World& world = sim.world;
    world.holdControl(moveUp);
    log.say(std::string("the player pushes forward, ") + towards);
    // A scenario of 0 means Arthur holds no pose any more, i.e. he has stood up.
    const bool up = driver.playUntil([&] { return world.player().ped.scenario == 0; }, 1.0);
    world.releaseControl(moveUp);
    log.expect(up, "a push stands Arthur up");
    // Later checks read world.lastExit, so a failure here ends the step rather than reading a
    // stale exit.
    if (!up) return false;
    // The exit counts as backwards only if it is directed and aimed more than wellBehind west of
    // the spot. For example, with spot.x = 100, towards.x must be below 96.
    const bool backwards = world.lastExit &&
                           world.lastExit->exit.kind == ScenarioExit::Kind::Directed &&
                           world.lastExit->exit.towards.x < spot.x - wellBehind;
    log.expect(backwards, std::string("not ") + towards + ": the exit is aimed straight back");
    if (!backwards) return false;
    picture.mark(world.lastExit->stoodAt, "gets up backwards");
    log.say(std::string("not ") + towards + ": the plug-in aims the game's exit at " +
            place(world.lastExit->exit.towards) + ", 5 m behind him, and Arthur stands at " +
            place(world.lastExit->stoodAt));
    return true;
}

}  // namespace

void FenceAndPorch::stage(World& world, ScenePicture& picture) const {
    // Half the thickness is added so the rail's near face, not its middle, lies fenceAhead past
    // the stopping spot. With fence.x = 100 the line is at 100.625.
    const float fenceX = fence.x + fenceAhead + fenceThickness / 2.0f;
    world.addWall({fenceX, fence.y - fenceHalfLength, 0.0f},
                  {fenceX, fence.y + fenceHalfLength, 0.0f}, fenceHeight, fenceThickness);
    picture.mark({fenceX, fence.y + fenceHalfLength, 0.0f},
                 "a fence " + figure("%.2f m", fenceHeight) + " high");
    // The floor runs from porch.x - 5 to porch.x + 0.3, so its edge is 0.3 m beyond where Arthur
    // stops. With porch.x = 100 it covers x 95 to 100.3 and y ± 2 around porch.y.
    const MapArea floor{porch.x - porchDepth, porch.y - porchHalfWidth, porch.x + porchEdgeAhead,
                        porch.y + porchHalfWidth};
    world.terrain.addStep(floor, porchHeight);
    picture.raisedGround(floor, "a porch " + figure("%.1f m", porchHeight) + " high");
}

bool FenceAndPorch::leanOnTheFence(Sim& sim, SceneDriver& driver, ScenePicture& picture,
                                   SceneLog& log, Vector3 from, bool enabled) const {
    World& world = sim.world;
    Entity& player = world.player();
    log.say("Arthur walks to a fence, " + figure("%.2f m", fenceHeight) + " high with a rail " +
            figure("%.2f m", fenceThickness) + " thick, and stops facing it, " +
            figure("%.1f m", fenceAhead) + " short of it");
    driver.walkTo(from);
    driver.walkTo(fence);
    picture.mark(player.position, "stops at the fence");
    // Game time at the stop, so the log can report how long the prompt took to appear.
    const std::int64_t stoppedAt = world.nowMs;
    const bool offered =
        driver.playUntil([&] { return driver.promptShown(PromptRow::RailLean); }, 2.0);
    // With the feature off, the prompt's absence is the expected outcome and the step counts as
    // passed without holding anything.
    if (!enabled) {
        log.expect(!offered, "with RailLeanEnabled=0 no Lean prompt appears at the fence");
        log.say("RailLeanEnabled=0: no Lean prompt at the fence, as set");
        return true;
    }
    log.expect(offered, "the rail's Lean prompt appears");
    if (!offered) return false;
    log.expect(!driver.leanShown(), "the wall lean is not offered at the fence");
    log.say("the rail's Lean prompt appears, " + std::to_string(world.nowMs - stoppedAt) +
            " ms after he stopped: the plug-in's probe at 1.6 m passes over the fence, and the one "
            "down beyond it meets nothing: a thin top");

    // Calls are counted from here because earlier steps may already have performed sequences; only
    // an increase shows this hold worked.
    const std::size_t sequencesBefore = sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE"));
    world.holdControl(contextControl);
    log.say("Arthur holds the prompt's key");
    const bool handed = driver.playUntil(
        [&] { return sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")) > sequencesBefore; },
        2.0);
    log.expect(handed, "the completed hold starts the lean");
    // The pose is only waited for when a sequence was handed over. The control stays held
    // throughout, until after this wait.
    const bool leaning =
        handed && driver.playUntil([&] { return player.ped.scenario == fenceScenario; }, 8.0);
    world.releaseControl(contextControl);
    log.expect(leaning, "Arthur steps up to the fence and leans on it");
    if (!leaning) return false;
    picture.mark(player.position, "leans on the fence");
    log.say("Arthur steps up to the fence and leans on it, " +
            figure("%.2f m", fence.x + fenceAhead - player.position.x) +
            " from it: WORLD_HUMAN_LEAN_FENCE_FWD_CHECK_OUT_LIVESTOCK, as the game's scripts "
            "start it");
    driver.playFor(2.0);
    log.expect(player.ped.scenario == fenceScenario, "he leans until the player moves");
    return getsUpBackwards(sim, driver, picture, log, fence, "towards the fence");
}

bool FenceAndPorch::sitOnThePorchEdge(Sim& sim, SceneDriver& driver, ScenePicture& picture,
                                      SceneLog& log, Vector3 from, bool enabled) const {
    World& world = sim.world;
    Entity& player = world.player();
    log.say("Arthur steps up onto a porch, " + figure("%.1f m", porchHeight) +
            " high, and walks to its edge, stopping " + figure("%.1f m", porchEdgeAhead) +
            " short of it, facing the drop");
    // Round to the porch's back, and up onto it there.
    driver.walkTo(from);
    // The first stop is 0.5 m behind the porch's back at ground level (porch.z minus the floor
    // height). The next is 0.5 m inside the back at floor height.
    driver.walkTo({porch.x - porchDepth - 0.5f, porch.y, porch.z - porchHeight});
    driver.walkTo({porch.x - porchDepth + 0.5f, porch.y, porch.z});
    driver.walkTo(porch);
    picture.mark(player.position, "stops at the porch's edge");
    const std::int64_t stoppedAt = world.nowMs;
    const bool offered =
        driver.playUntil([&] { return driver.promptShown(PromptRow::LedgeSit); }, 3.0);
    if (!enabled) {
        log.expect(!offered, "with LedgeSitEnabled=0 no Sit prompt appears at the edge");
        log.say("LedgeSitEnabled=0: no Sit prompt at the porch's edge, as set");
        return true;
    }
    log.expect(offered, "the ledge's Sit prompt appears");
    if (!offered) return false;
    log.expect(!driver.promptShown(PromptRow::GroundSit), "the ground sit is not offered there");
    log.say("the ledge's Sit prompt appears, " + std::to_string(world.nowMs - stoppedAt) +
            " ms after he stopped: the ground 0.7 m ahead is " + figure("%.1f m", porchHeight) +
            " below his feet");

    const std::size_t usesBefore = sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT"));
    world.holdControl(contextControl);
    log.say("Arthur holds the prompt's key");
    const bool began = driver.playUntil(
        [&] { return sim.countCalls(native("TASK::TASK_USE_SCENARIO_POINT")) > usesBefore; }, 2.0);
    log.expect(began, "the completed hold has Arthur use a point at the edge");
    // The control is let go before bailing out so it is not still held in whatever runs next.
    if (!began) {
        world.releaseControl(contextControl);
        return false;
    }
    // The point just made by the plug-in is taken to be the last one in the world's list.
    const ScenarioPoint point = world.scenarioPoints().back();
    // 0.3 - 0.05 = 0.25 m ahead of the stop. With the tolerance the point's x must fall between
    // porch.x + 0.206 and porch.x + 0.294.
    const float expectedAhead = porchEdgeAhead - pointBackFromEdge;
    log.expect(
        point.entity == 0 && point.scenario == ledgeScenario && point.flag(25) && point.flag(23),
        "a WORLD_PLAYER_SEAT_LEDGE point of its own, no spawn and no attraction");
    // The height check allows 1 cm around the porch floor's 0.6 m.
    log.expect(std::abs(point.offset.x - porch.x - expectedAhead) <= edgeFoundWithin &&
                   std::abs(point.offset.z - porchHeight) < 0.01f,
               "the point is on the porch's floor, just back from its edge");
    log.say("the hold completes: the plug-in makes the point " + std::to_string(point.id) +
            " of WORLD_PLAYER_SEAT_LEDGE at the edge " + place(point.offset) + ", heading " +
            figure("%.0f degrees", point.heading + 0.0f) + ", out over the drop");
    const bool seated = driver.playUntil([&] { return player.ped.scenario == ledgeScenario; }, 8.0);
    world.releaseControl(contextControl);
    log.expect(seated, "Arthur sits on the porch's edge");
    if (!seated) return false;
    picture.mark(player.position, "sits on the edge");
    log.say("Arthur sits on the porch's edge, his legs over the drop");
    driver.playFor(2.0);
    log.expect(player.ped.scenario == ledgeScenario, "he sits until the player moves");
    // Standing up must succeed before the point's removal is worth checking.
    if (!getsUpBackwards(sim, driver, picture, log, porch, "over the drop")) return false;
    // A second of play gives the plug-in time to delete its point after the pose ends.
    driver.playFor(1.0);
    log.expect(!world.scenarioPointExists(point.id), "the point goes with the pose");
    log.say("the plug-in deleted point " + std::to_string(point.id));
    return true;
}

}  // namespace sim
