// The player walks up to a wall and stands still; half a second later the Lean prompt shows. The
// player holds its control until the hold completes, walks the last bit to the wall, turns their
// back to it and leans, until a push of the stick ends the lean.

#include <cmath>
#include <string>

#include "sim/GameHash.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 playerStart{100.0f, 200.0f, pedRootHeight};
constexpr float wallFaceY = 204.0f;
// Where the player stops: 0.6 m short of the wall, close enough for both diagonal probes.
constexpr Vector3 beforeWall{100.0f, wallFaceY - 0.6f, pedRootHeight};
constexpr Hash leanScenario = gameHash("WORLD_HUMAN_LEAN_BACK_WALL");
constexpr Hash contextControl = gameHash("INPUT_CONTEXT_Y");
constexpr Hash moveUpOnly = 0x8FD015D8;  // the stick pushed forward

// What the plug-in has the player do; empty while the player moves on their own.
std::string activity(const Entity& player) {
    if (player.ped.scenario == leanScenario) return "leans against the wall";
    if (!player.ped.tasks.empty()) {
        switch (player.ped.tasks.front().kind) {
            case TaskKind::Walk:
                return "walks to the wall";
            case TaskKind::Turn:
                return "turns away from the wall";
            case TaskKind::Scenario:
                return "starts to lean";
            case TaskKind::UsePoint:
                return "goes onto a scenario point";
        }
    }
    return {};
}

std::string centimetres(float value) {
    return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " cm";
}

}  // namespace

void leanScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    SceneDriver driver(sim);
    const auto leanShown = [&driver] { return driver.leanShown(); };
    // Says what the player starts doing and when the Lean prompt comes and goes.
    std::string doing;
    bool shown = false;
    driver.afterEachFrame([&] {
        if (activity(world.player()) != doing) {
            doing = activity(world.player());
            if (!doing.empty()) log.say("the player " + doing);
        }
        if (leanShown() != shown) {
            shown = leanShown();
            log.say(shown ? "plug-in: the Lean prompt shows" : "plug-in: the Lean prompt hides");
        }
    });
    const auto leaning = [&world] { return world.player().ped.scenario == leanScenario; };

    world.addWall({playerStart.x - 10.0f, wallFaceY + 0.1f, 0.0f},
                  {playerStart.x + 10.0f, wallFaceY + 0.1f, 0.0f}, 3.0f, 0.2f);
    world.placePlayer(playerStart, 0.0f);
    plugin.load();
    log.say("plug-in loaded; the player stands 4 m from a wall, facing it");
    sim.runFrames(50);
    log.expect(world.promptWithText("Lean") != nullptr, "the plug-in registers the Lean prompt");
    log.expect(!leanShown(), "4 m from the wall there is no Lean prompt");

    log.say("the player walks up to the wall");
    driver.walkTo(beforeWall);
    const std::int64_t lastMovingFrame = sim.frame() - 1;
    log.say("the player stops " + centimetres(wallFaceY - world.player().position.y) +
            " from the wall and stands still");
    log.expect(driver.playUntil(leanShown, 2.0),
               "the Lean prompt shows while the player stands there");
    log.expect((sim.frame() - lastMovingFrame) * sim.frameMs() == 500,
               "the Lean prompt shows 500 ms after the last frame the player moved");

    world.holdControl(contextControl);
    log.say("the player holds INPUT_CONTEXT_Y");
    const auto leansHanded = [&sim] {
        return sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")) > 0;
    };
    log.expect(sim.runUntil(leansHanded, 50), "the hold completes");
    log.say("plug-in: the hold is complete; the player is told to walk to the wall, turn and lean");
    world.releaseControl(contextControl);
    log.say("the player lets go of INPUT_CONTEXT_Y");
    log.expect(world.sequencesInUse() == 0,
               "the plug-in gives the task sequence back to the game's small pool");

    log.expect(driver.playUntil(leaning, 6.0), "the player ends up leaning against the wall");
    const Entity& player = world.player();
    log.say("the player stands " + centimetres(wallFaceY - player.position.y) +
            " from the wall, facing " + std::to_string(std::lround(player.yaw())) + " degrees");
    log.expect(std::abs(std::abs(player.yaw()) - 180.0f) < 1.0f,
               "the player's back is to the wall");
    log.expect(!driver.playUntil(leanShown, 2.0) && leaning(),
               "the lean goes on, and the Lean prompt stays hidden while the player leans");
    log.expect(sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")) == 1,
               "one completed hold starts one lean");

    world.holdControl(moveUpOnly);
    log.say("the player pushes the stick forward");
    sim.runFrames(1);
    world.releaseControl(moveUpOnly);
    log.expect(sim.countCalls(native("TASK::CLEAR_PED_TASKS")) == 1,
               "the plug-in clears the player's tasks");
    log.expect(!leaning(), "a push of the stick ends the lean");
    log.say("plug-in: the player's tasks are cleared; the lean ends");

    log.expect(!driver.playUntil(leanShown, 1.0),
               "with the wall behind the player, the Lean prompt stays hidden");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game noted: " + warning);

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
