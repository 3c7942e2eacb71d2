// The player's own files while the game runs: a SedrinSeats.txt in the game folder makes a crate,
// which no built-in list has, a seat; the player turns the lean off in Sedrin.ini while the Lean
// prompt shows, and the prompt goes and no longer comes at the wall; then the player adds a barrel
// to the seat list while another program holds the file, and the barrel becomes a seat once the
// file is free, the crate staying one meanwhile.

#include <fstream>
#include <string>

#include "sim/FileHold.h"
#include "sim/SceneDriver.h"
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
    SceneDriver driver(sim);
    const auto pointOn = [&driver](EntityHandle prop) { return driver.pointOn(prop) != nullptr; };
    const auto leanShown = [&driver] { return driver.leanShown(); };

    write("Sedrin.ini", "LeanEnabled=1\n");
    write("SedrinSeats.txt", "; crates make fine seats\np_crate01x\n");
    world.placePlayer(playerStart, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 180.0f);
    const EntityHandle barrel = world.spawnProp("p_barrel01x", barrelSpot, 180.0f);
    world.addWall(wallFrom, wallTo);
    log.say("Sedrin.ini turns the lean on; SedrinSeats.txt adds p_crate01x, which no list has");

    plugin.load();
    log.say("plug-in loaded");
    driver.walkTo(beforeCrate);
    log.expect(driver.playUntil([&] { return pointOn(crate); }, 2.0),
               "the crate is offered as a seat: a chair point appears on it");
    log.say("the crate has a chair point");

    driver.walkTo(beforeWall);
    log.expect(driver.playUntil(leanShown, 2.0), "the Lean prompt comes at the wall");
    log.say("the Lean prompt shows at the wall");

    write("Sedrin.ini", "; the lean gets in the way\nLeanEnabled=0\n");
    log.say("the player saves Sedrin.ini with LeanEnabled=0, the prompt on screen");
    log.expect(driver.playUntil([&] { return !leanShown(); }, 1.0),
               "the Lean prompt goes within a second of the save");
    log.say("the Lean prompt is gone");
    driver.walkTo(awayFromWall);
    driver.walkTo(beforeWall);
    log.expect(!driver.playUntil(leanShown, 2.0), "no Lean prompt at the wall any more");
    log.say("no Lean prompt at the wall");

    write("SedrinSeats.txt", "; crates make fine seats\np_crate01x\np_barrel01x\n");
    FileHold hold("SedrinSeats.txt");
    log.say("the player adds p_barrel01x to SedrinSeats.txt; another program holds the file");
    driver.walkTo(beforeCrate);
    log.expect(driver.playUntil(
                   [&] {
                       return SceneDriver::logged(
                           "cannot read SedrinSeats.txt, keeping what was loaded before");
                   },
                   1.0),
               "the log says the seat list cannot be read and is kept");
    log.expect(driver.playUntil([&] { return pointOn(crate); }, 2.0),
               "the crate is still a seat while the file is held");
    log.say("the crate is still a seat");
    hold.release();
    log.say("the other program lets the file go");
    driver.walkTo(beforeBarrel);
    log.expect(driver.playUntil([&] { return pointOn(barrel); }, 2.0),
               "the barrel is a seat once the file is free");
    log.say("the barrel has a chair point");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
