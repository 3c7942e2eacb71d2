// The player's own files while the game runs: a SedrinSeats.txt in the game folder makes a crate,
// which no built-in list has, a seat; the player turns the lean off in Sedrin.ini while the Lean
// prompt shows, and the prompt goes and no longer comes at the wall; then the player adds a barrel
// to the seat list while another program holds the file, and the barrel becomes a seat once the
// file is free, the crate staying one meanwhile.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sim/FileHold.h"
#include "sim/LogMessages.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 playerStart{100.0f, 197.0f, pedRootHeight};
constexpr Vector3 crateSpot{100.0f, 200.8f, 0.0f};
constexpr Vector3 beforeCrate{100.0f, 200.0f, pedRootHeight};
constexpr Vector3 barrelSpot{104.0f, 200.8f, 0.0f};
constexpr Vector3 beforeBarrel{104.0f, 200.0f, pedRootHeight};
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

    const auto logged = [](std::string_view line) {
        const std::vector<std::string> messages = logMessagesSince(0);
        return std::find(messages.begin(), messages.end(), line) != messages.end();
    };

    write("Sedrin.ini", "LeanEnabled=1\n");
    write("SedrinSeats.txt", "; crates make fine seats\np_crate01x\n");
    world.placePlayer(playerStart, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 180.0f);
    const EntityHandle barrel = world.spawnProp("p_barrel01x", barrelSpot, 180.0f);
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

    write("Sedrin.ini", "; the lean gets in the way\nLeanEnabled=0\n");
    log.say("the player saves Sedrin.ini with LeanEnabled=0, the prompt on screen");
    log.expect(playUntil([&] { return !leanShown(); }, 1.0),
               "the Lean prompt goes within a second of the save");
    log.say("the Lean prompt is gone");
    walkTo(awayFromWall);
    walkTo(beforeWall);
    log.expect(!playUntil(leanShown, 2.0), "no Lean prompt at the wall any more");
    log.say("no Lean prompt at the wall");

    write("SedrinSeats.txt", "; crates make fine seats\np_crate01x\np_barrel01x\n");
    FileHold hold("SedrinSeats.txt");
    log.say("the player adds p_barrel01x to SedrinSeats.txt; another program holds the file");
    walkTo(beforeCrate);
    log.expect(playUntil(
                   [&] {
                       return logged(
                           "cannot read SedrinSeats.txt, keeping what was "
                           "loaded before");
                   },
                   1.0),
               "the log says the seat list cannot be read and is kept");
    log.expect(playUntil([&] { return pointOn(crate); }, 2.0),
               "the crate is still a seat while the file is held");
    log.say("the crate is still a seat");
    hold.release();
    log.say("the other program lets the file go");
    walkTo(beforeBarrel);
    log.expect(playUntil([&] { return pointOn(barrel); }, 2.0),
               "the barrel is a seat once the file is free");
    log.say("the barrel has a chair point");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
