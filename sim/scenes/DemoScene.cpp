// The whole of Sedrin in one evening: Arthur walks past a crate to a chair, sits and gets his
// cores back, stands up and walks away, then leans against a wall until he moves on. Prints a
// timeline and leaves a top-down picture of it in scene.svg.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "sim/GameHash.h"
#include "sim/ScenePicture.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 playerStart{100.0f, 195.0f, pedRootHeight};
constexpr Vector3 crateSpot{100.4f, 197.4f, 0.0f};
constexpr Vector3 chairSpot{100.0f, 202.0f, 0.0f};
constexpr Vector3 beforeChair{100.0f, 201.0f, pedRootHeight};
constexpr Vector3 awayFromChair{100.0f, 198.0f, pedRootHeight};
// A wall across the way back, and the spot 0.6 m in front of it.
constexpr Vector3 wallFrom{97.0f, 190.0f, 0.0f};
constexpr Vector3 wallTo{103.0f, 190.0f, 0.0f};
constexpr Vector3 beforeWall{100.0f, 190.6f, pedRootHeight};
constexpr Hash moveUp = 0x8FD015D8;

// A setting as the plug-in will read it from the game folder's Sedrin.ini, for the scene to know
// what to expect; the plug-in's own defaults otherwise.
int settingFromIni(const std::string& key, int fallback) {
    std::ifstream ini("Sedrin.ini", std::ios::binary);
    std::string line;
    int value = fallback;
    while (std::getline(ini, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) != 0) continue;
        const std::string text = line.substr(key.size() + 1);
        if (!text.empty() && text.size() < 10 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            value = std::stoi(text);
        }
    }
    return value;
}

struct Demo {
    Sim& sim;
    SceneLog& log;
    ScenePicture picture;

    World& world() { return sim.world; }
    Entity& player() { return sim.world.player(); }
    std::string cores() {
        const EntityHandle p = world().playerHandle;
        return "health " + std::to_string(world().coreValue(p, healthCore)) + ", stamina " +
               std::to_string(world().coreValue(p, staminaCore)) + ", dead-eye " +
               std::to_string(world().coreValue(p, deadEyeCore));
    }
    // Plays frames until `done` holds, at most `seconds` of game time; returns whether it held.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        const auto frames = static_cast<std::int64_t>(seconds * 1000.0 / sim.frameMs());
        for (std::int64_t i = 0; i < frames && !done(); ++i)
            picture.play(sim, 1);
        return done();
    }
    void playFor(double seconds) {
        picture.play(sim, static_cast<std::int64_t>(seconds * 1000.0 / sim.frameMs()));
    }
    bool walkTo(Vector3 target) {
        world().walkPlayerTo(target);
        return playUntil([this] { return !world().playerWalking(); }, 30.0);
    }
    const ScenarioPoint* livingPoint() {
        for (const ScenarioPoint& point : world().scenarioPoints()) {
            if (point.exists) return &point;
        }
        return nullptr;
    }
    bool leanPromptShown() {
        const Prompt* prompt = world().promptWithText("Lean");
        return prompt && prompt->onScreen();
    }
    bool leaning() { return player().ped.scenario == gameHash("WORLD_HUMAN_LEAN_BACK_WALL"); }
};

}  // namespace

void demoScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    const int frequency = settingFromIni("CoreRestorationFrequency", 8);
    const bool leanEnabled = settingFromIni("LeanEnabled", 1) != 0;
    Demo demo{sim, log, {}};
    World& world = sim.world;

    world.placePlayer(playerStart, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 0.0f);
    const EntityHandle chair = world.spawnProp("p_chair05x", chairSpot, 180.0f);
    world.addWall(wallFrom, wallTo);
    demo.picture.name(crate, "crate p_crate01x");
    demo.picture.name(chair, "chair p_chair05x");
    log.say("a crate (p_crate01x, not a seat) and a chair (p_chair05x) ahead, a wall behind");

    plugin.load();
    log.say("Sedrin.asi loaded; the game starts its script");
    demo.playFor(1.0);
    log.expect(world.promptWithText("Lean") != nullptr, "the plug-in registers its prompts");

    // Past the crate: recognised as an object, but not a seat.
    log.say("Arthur walks up to the crate and stops");
    demo.walkTo({100.0f, 196.6f, pedRootHeight});
    demo.picture.mark(world.player().position, "stops at the crate");
    demo.playFor(1.0);
    log.expect(demo.livingPoint() == nullptr, "no seat point at the crate");
    log.say("no seat offered at the crate");

    log.say("Arthur walks on to the chair and stops facing it");
    demo.walkTo(beforeChair);
    const bool offered = demo.playUntil([&] { return demo.livingPoint() != nullptr; }, 2.0);
    log.expect(offered, "a seat point appears on the chair");
    if (!offered) return;
    const int point = demo.livingPoint()->id;
    log.expect(demo.livingPoint()->entity == chair, "the point is on the chair, not the crate");
    log.say("the plug-in attached the chair scenario point " + std::to_string(point) +
            " to the chair");

    world.sitOn(point);
    demo.picture.mark(world.player().position, "sits");
    log.say("Arthur sits down; cores: " + demo.cores());
    const int healthBefore = world.coreValue(world.playerHandle, healthCore);
    std::string lastCores = demo.cores();
    const double sitSeconds = std::min(2.5 * frequency + 1.0, 120.0);
    for (int tenth = 0; tenth < sitSeconds * 10; ++tenth) {
        demo.playFor(0.1);
        if (demo.cores() != lastCores) {
            lastCores = demo.cores();
            log.say("cores topped up: " + lastCores);
        }
    }
    log.expect(
        world.coreValue(world.playerHandle, healthCore) > healthBefore || healthBefore >= 100,
        "the cores rise while Arthur sits");

    world.standUp();
    log.say("Arthur stands up and walks away from the chair");
    demo.walkTo(awayFromChair);
    demo.playFor(0.5);
    log.expect(!world.scenarioPointExists(point),
               "the chair's point is deleted once he is 2 m away");
    log.say("the plug-in deleted the chair's point");

    log.say("Arthur walks to the wall and stands still, facing it");
    demo.walkTo(beforeWall);
    demo.picture.mark(world.player().position, "stands at the wall");
    const std::int64_t stoodAt = world.nowMs;
    const bool prompted = demo.playUntil([&] { return demo.leanPromptShown(); }, 3.0);
    if (!leanEnabled) {
        log.expect(!prompted, "with LeanEnabled=0 no Lean prompt appears");
        log.say("LeanEnabled=0: no Lean prompt, as set");
        plugin.unload();
        return;
    }
    log.expect(prompted, "the Lean prompt appears");
    if (!prompted) return;
    log.say("the Lean prompt appears, " + std::to_string(world.nowMs - stoodAt) +
            " ms after he stopped");

    const Hash context = gameHash("INPUT_CONTEXT_Y");
    world.holdControl(context);
    log.say("Arthur holds the prompt's key");
    const bool handed =
        demo.playUntil([&] { return sim.countCalls(natives::TASK_PERFORM_SEQUENCE) > 0; }, 2.0);
    log.expect(handed, "the completed hold starts the lean");
    log.say(
        "the hold completes: the plug-in hands Arthur a task sequence (walk to the wall, "
        "turn his back to it, lean back) and gives the sequence back to the game");
    const bool leaning = demo.playUntil([&] { return demo.leaning(); }, 8.0);
    world.releaseControl(context);
    log.expect(leaning, "Arthur walks to the wall, turns round and leans back");
    if (!leaning) return;
    demo.picture.mark(world.player().position, "leans");
    log.say("Arthur leans against the wall");
    demo.playFor(3.0);
    log.expect(demo.leaning(), "the lean lasts until Arthur moves");

    world.holdControl(moveUp);
    log.say("Arthur pushes forward");
    const bool ended = demo.playUntil([&] { return !demo.leaning(); }, 1.0);
    world.releaseControl(moveUp);
    log.expect(ended, "a movement control ends the lean");
    log.say("the lean ends");
    demo.playFor(1.0);

    plugin.unload();
    log.say("Sedrin.asi unloaded");
    demo.picture.writeSvg(sim, "scene.svg");
    log.say("wrote scene.svg");
}

}  // namespace sim
