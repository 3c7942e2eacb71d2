// How the player's saves reach the plug-in while the game runs, whatever the editor and the file
// system make of them. Two saves of SedrinSeats.txt a second apart keep its size and, on a file
// system with whole-second times, its write time: the plug-in reads the bytes again at each look
// while the write time is that close to its last read, so the second save is taken in too. A
// save as UTF-16 (Notepad's "Unicode") is refused and the seats stay as they were until the
// player saves the list right. An editor that saves by deleting the file and renaming a new one in
// its place may leave a look without the file: the seats stay, and only a file still missing at
// the next look is dropped. And the player's Sedrin.ini, made in Explorer, which hides known
// extensions, is Sedrin.ini.txt: the log names it, and once renamed it is read.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/LogMessages.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 playerSpot{100.0f, 200.0f, pedRootHeight};
constexpr Vector3 crateSpot{100.0f, 200.8f, 0.0f};  // right in front of the player
// The plug-in looks at its files every this many passes of its loop, one a frame here.
constexpr std::int64_t framesBetweenLooks = 30;

void write(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

// `text` as Notepad saves it as "Unicode": little-endian UTF-16 behind its byte-order mark.
std::string utf16(std::string_view text) {
    std::string wide = "\xFF\xFE";
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

}  // namespace

void editorSavesScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    const auto playUntil = [&](const std::function<bool()>& done, double seconds) {
        const auto frames = static_cast<std::int64_t>(seconds * 1000.0 / sim.frameMs());
        return sim.runUntil(done, frames);
    };
    const auto pointOn = [&world](EntityHandle prop) {
        for (const ScenarioPoint& point : world.scenarioPoints()) {
            if (point.exists && point.entity == prop) return true;
        }
        return false;
    };
    const std::uintmax_t logStart = logFileSize();
    const auto logged = [logStart](std::string_view line) {
        const std::vector<std::string> messages = logMessagesSince(logStart);
        return std::find(messages.begin(), messages.end(), line) != messages.end();
    };

    std::filesystem::remove("Sedrin.ini");
    write("Sedrin.ini.txt", "LeanEnabled=0\n");
    world.placePlayer(playerSpot, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 180.0f);
    const auto savedAt = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    write("SedrinSeats.txt", "p_crate02x\n");
    std::filesystem::last_write_time("SedrinSeats.txt", savedAt);
    log.say(
        "SedrinSeats.txt adds p_crate02x; saved a second ago; the player stands at a p_crate01x");
    log.say("the player's settings are in Sedrin.ini.txt");

    plugin.load();
    log.say("plug-in loaded");
    log.expect(!playUntil([&] { return pointOn(crate); }, 1.0),
               "the crate is no seat: the list adds another model");
    log.expect(logged("found Sedrin.ini.txt: Windows may hide its last extension; rename it "
                      "Sedrin.ini"),
               "the log names Sedrin.ini.txt");
    write("SedrinSeats.txt", "p_crate01x\n");
    std::filesystem::last_write_time("SedrinSeats.txt", savedAt);
    log.say("the player saves p_crate01x in its place: the same size, the same write time");
    log.expect(playUntil([&] { return pointOn(crate); }, 1.0),
               "the crate is a seat within a second of the save");
    log.say("the crate has a chair point");

    write("SedrinSeats.txt", utf16("p_crate01x\np_crate02x\n"));
    log.say("the player adds p_crate02x and saves the list as Unicode, which is UTF-16");
    log.expect(
        playUntil(
            [&] { return logged("SedrinSeats.txt not taken in, keeping what was loaded before"); },
            1.0),
        "the log says the seat list is not taken in and is kept");
    sim.runFrames(100);
    log.expect(pointOn(crate), "the crate is still a seat two seconds later");
    log.say("the crate is still a seat");
    write("SedrinSeats.txt", "!p_crate01x\n");
    log.say("the player saves the list right, excluding the crate");
    log.expect(playUntil([&] { return !pointOn(crate); }, 1.0),
               "the crate is no seat within a second of the save");
    log.say("the crate's point is gone");

    write("SedrinSeats.txt", "p_crate01x\n");
    log.expect(playUntil([&] { return pointOn(crate); }, 1.0),
               "the crate is a seat again within a second of the save");
    log.say("the player saves the list adding the crate again, which has its point again");
    std::filesystem::remove("SedrinSeats.txt");
    bool pointLost = sim.runUntil([&] { return !pointOn(crate); }, framesBetweenLooks);
    write("SedrinSeats.new", "p_crate01x\n");
    std::filesystem::rename("SedrinSeats.new", "SedrinSeats.txt");
    log.say(
        "an editor saves the list by deleting it and, a look later, renaming a new one, the "
        "same, in its place");
    pointLost = pointLost || playUntil([&] { return !pointOn(crate); }, 2.0);
    log.expect(!pointLost && !logged("seat list removed"),
               "the crate keeps its point throughout, and the list is not removed");
    log.say("the crate still has its point");

    std::filesystem::remove("SedrinSeats.txt");
    log.say("the player deletes the seat list");
    log.expect(playUntil([&] { return !pointOn(crate) && logged("seat list removed"); },
                         2.0 * framesBetweenLooks * sim.frameMs() / 1000.0 + 0.1),
               "the list is removed and the crate loses its point within two looks");
    log.say("the crate's point is gone");

    std::filesystem::rename("Sedrin.ini.txt", "Sedrin.ini");
    log.say("the player renames Sedrin.ini.txt to Sedrin.ini");
    log.expect(playUntil([&] { return logged("settings file loaded"); }, 1.0),
               "Sedrin.ini is read within a second");
    log.say("Sedrin.ini is read");
    std::filesystem::remove("Sedrin.ini");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
