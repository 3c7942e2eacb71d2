// The player's own files while the game runs: a SedrinSeats.txt in the game folder makes a crate,
// which no built-in list has, a seat; then the player turns the lean off in Sedrin.ini without
// leaving the game, and the Lean prompt no longer comes at the wall.

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 playerStart{100.0f, 197.0f, pedRootHeight};
constexpr Vector3 crateSpot{100.0f, 200.8f, 0.0f};
constexpr Vector3 beforeCrate{100.0f, 200.0f, pedRootHeight};
// A wall across the way back, and the spot 0.6 m in front of it.
constexpr Vector3 wallFrom{97.0f, 190.0f, 0.0f};
constexpr Vector3 wallTo{103.0f, 190.0f, 0.0f};
constexpr Vector3 beforeWall{100.0f, 190.6f, pedRootHeight};
constexpr Vector3 awayFromWall{100.0f, 194.0f, pedRootHeight};

void write(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

void playerFilesScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    const auto playUntil = [&](const std::function<bool()>& done, double seconds) {
        const auto frames = static_cast<std::int64_t>(seconds * 1000.0 / sim.frameMs());
        return sim.runUntil(done, frames);
    };
    const auto walkTo = [&](Vector3 target) {
        world.walkPlayerTo(target);
        return playUntil([&] { return !world.playerWalking(); }, 30.0);
    };
    const auto pointOn = [&world](EntityHandle prop) {
        for (const ScenarioPoint& point : world.scenarioPoints()) {
            if (point.exists && point.entity == prop) return true;
        }
        return false;
    };
    const auto leanShown = [&world] {
        const Prompt* prompt = world.promptWithText("Lean");
        return prompt && prompt->onScreen();
    };

    write("Sedrin.ini", "LeanEnabled=1\n");
    write("SedrinSeats.txt", "; crates make fine seats\np_crate01x\n");
    world.placePlayer(playerStart, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 180.0f);
    world.addWall(wallFrom, wallTo);
    log.say("Sedrin.ini turns the lean on; SedrinSeats.txt adds p_crate01x, which no list has");

    plugin.load();
    log.say("plug-in loaded");
    walkTo(beforeCrate);
    log.expect(playUntil([&] { return pointOn(crate); }, 2.0),
               "the crate is offered as a seat: a chair point appears on it");
    log.say("the crate has a chair point");

    walkTo(beforeWall);
    log.expect(playUntil(leanShown, 2.0), "the Lean prompt comes at the wall");
    log.say("the Lean prompt shows at the wall");
    walkTo(awayFromWall);

    write("Sedrin.ini", "; the lean gets in the way\nLeanEnabled=0\n");
    log.say("the player saves Sedrin.ini with LeanEnabled=0, the game running");
    playUntil([] { return false; }, 1.0);
    walkTo(beforeWall);
    log.expect(!playUntil(leanShown, 2.0), "no Lean prompt at the wall any more");
    log.say("no Lean prompt at the wall");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
