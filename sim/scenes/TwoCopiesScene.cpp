// Two copies of Sedrin.asi in one game, as a player has them who leaves one in the game folder
// and another in scripts\, which the ASI loader also reads. The first copy whose script starts
// claims the game and works; the other logs once that it stays idle and from then on only yields
// every frame. Arthur sits at a chair and walks to a wall: one seat point, cores rising at the
// usual rate, one Lean prompt. Then the working copy is unloaded, which gives its claim back, and
// loaded again: the new copy works beside the idle one.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/LogMessages.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 chairSpot{100.0f, 200.8f, 0.0f};
constexpr Vector3 playerStart{100.0f, 196.0f, pedRootHeight};
constexpr Vector3 beforeChair{100.0f, 200.0f, pedRootHeight};
// A wall behind the player's start, and the spot 0.6 m in front of it.
constexpr Vector3 wallFrom{97.0f, 190.0f, 0.0f};
constexpr Vector3 wallTo{103.0f, 190.0f, 0.0f};
constexpr Vector3 beforeWall{100.0f, 190.6f, pedRootHeight};
constexpr int secondsSeated = 17;
constexpr int shippedInterval = 8;  // seconds between top-ups
constexpr int shippedAmount = 8;
constexpr int startUpFrames = 30;  // the scripts' half second, and a little more
constexpr std::string_view idleLine =
    "another copy of Sedrin is already running; this one stays idle";

// Plays frames and keeps the most of what two working copies would double: seat points living
// at once and Lean prompts on screen at once.
struct Watch {
    Sim& sim;
    int mostPoints = 0;
    int mostLeanPrompts = 0;

    bool play(const std::function<bool()>& done, std::int64_t limit) {
        return sim.runUntil(
            [&] {
                mostPoints = std::max(mostPoints, sim.world.livingScenarioPoints());
                int leanPrompts = 0;
                for (const Prompt& prompt : sim.world.prompts())
                    leanPrompts += prompt.text == "Lean" && prompt.onScreen() ? 1 : 0;
                mostLeanPrompts = std::max(mostLeanPrompts, leanPrompts);
                return done();
            },
            limit);
    }
    bool walkTo(Vector3 target) {
        sim.world.walkPlayerTo(target);
        return play([this] { return !sim.world.playerWalking(); }, 500);
    }
};

// The living scenario point on the prop, or 0.
int pointOn(const World& world, EntityHandle prop) {
    for (const ScenarioPoint& point : world.scenarioPoints()) {
        if (point.exists && point.entity == prop) return point.id;
    }
    return 0;
}

bool leanShown(const World& world) {
    for (const Prompt& prompt : world.prompts()) {
        if (prompt.text == "Lean" && prompt.onScreen()) return true;
    }
    return false;
}

std::size_t idleLines(std::uintmax_t logStart) {
    const std::vector<std::string> messages = logMessagesSince(logStart);
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), idleLine));
}

// Every pass of the working copy asks for the player's ped once, and the idle copy asks for
// nothing: from the working copy's start-up on (whose frame asks twice, for the start-up and the
// first pass), the frames after `since` up to now ask once each. Returns how many do not; -1 when
// no frame asks at all.
int framesNotAskingOnce(const Sim& sim, std::int64_t since) {
    std::map<std::int64_t, int> asked;
    for (const CallRecord& call : sim.callsTo(native("PLAYER::PLAYER_PED_ID"))) {
        if (call.frame > since) ++asked[call.frame];
    }
    if (asked.empty()) return -1;
    int frames = 0;
    for (std::int64_t frame = asked.begin()->first + 1; frame <= sim.frame(); ++frame)
        frames += asked[frame] == 1 ? 0 : 1;
    return frames;
}

// What the idle copy's script did since it was loaded `frames` frames ago: resumed once on the
// first frame, then on every frame from the end of its half-second wait, and no native called.
bool idleCopyOnlyYields(const Sim::ScriptActivity& idle, std::int64_t frames, int frameMs) {
    return idle.nativeCalls == 0 && idle.resumes == 1 + frames - 500 / frameMs;
}

std::string cores(const Entity& player) {
    return "health " + std::to_string(player.ped.cores[healthCore]) + ", stamina " +
           std::to_string(player.ped.cores[staminaCore]) + ", dead-eye " +
           std::to_string(player.ped.cores[deadEyeCore]);
}

}  // namespace

void twoCopiesScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    if (!plugin.loadSecond) {
        log.say(
            "this program links the plug-in in once, so a second copy would share the first's "
            "statics: the scene plays only with two copies of Sedrin.asi, under Wine");
        return;
    }
    World& world = sim.world;
    Watch watch{sim};
    const std::uintmax_t logStart = logFileSize();
    const EntityHandle chair = world.spawnProp("p_woodenchair01x", chairSpot, 180.0f);
    world.addWall(wallFrom, wallTo);
    world.placePlayer(playerStart, 0.0f);
    log.say("a wooden chair stands 4.8 m ahead of the player, a wall 6 m behind");

    plugin.load();
    plugin.loadSecond();
    const std::int64_t bothLoadedAt = sim.frame();
    log.say("Sedrin.asi is loaded, and a copy of it from scripts\\");
    log.expect(sim.registeredScripts() == 2 && sim.keyboardHandlers().size() == 2,
               "each copy registers its script and its keyboard callback");
    watch.play([] { return false; }, startUpFrames);
    log.expect(idleLines(logStart) == 1, "one copy logs once that it stays idle");
    log.expect(world.prompts().size() == promptRows, "six prompts are registered, not twelve");

    log.say("the player walks up to the chair; " + cores(world.player()));
    watch.walkTo(beforeChair);
    const bool pointMade = watch.play([&] { return pointOn(world, chair) != 0; }, 100);
    log.expect(pointMade, "a scenario point is attached to the chair");
    if (!pointMade) return;
    world.sitOn(pointOn(world, chair));
    log.say("the player sits down");
    int health = world.player().ped.cores[healthCore];
    int topUps = 0;
    bool eachTopUpOnce = true;
    watch.play(
        [&] {
            const int now = world.player().ped.cores[healthCore];
            if (now != health) {
                log.say("the cores rise: " + cores(world.player()));
                eachTopUpOnce = eachTopUpOnce && now == health + shippedAmount;
                health = now;
                ++topUps;
            }
            return false;
        },
        secondsSeated * 1000 / sim.frameMs());
    log.expect(eachTopUpOnce && topUps == secondsSeated / shippedInterval,
               "the cores rise by 8 every 8 s, as with one copy");

    world.standUp();
    log.say("the player stands up and walks to the wall");
    watch.walkTo(beforeWall);
    log.expect(world.livingScenarioPoints() == 0, "the chair's point goes as the player walks off");
    log.expect(watch.play([&] { return leanShown(world); }, 100),
               "the Lean prompt shows in front of the wall");
    log.expect(watch.mostPoints == 1, "there is never more than one seat point");
    log.expect(watch.mostLeanPrompts == 1, "there is never more than one Lean prompt on screen");
    log.expect(framesNotAskingOnce(sim, bothLoadedAt) == 0,
               "every frame asks for the player's ped once, not twice");
    const std::vector<Sim::ScriptActivity> twoCopies = sim.scriptActivity();
    log.expect(twoCopies.size() == 2 && twoCopies[0].nativeCalls > 0 &&
                   idleCopyOnlyYields(twoCopies[1], sim.frame() - bothLoadedAt, sim.frameMs()),
               "the idle copy calls no native and yields on every frame");

    log.say("the player walks back from the wall");
    watch.walkTo(playerStart);
    plugin.unload();
    log.say("the working copy is unloaded; its claim on the game goes with it");
    log.expect(sim.registeredScripts() == 1, "the idle copy's script runs on alone");
    // The game keeps the prompts the unloaded copy made.
    const std::size_t promptsBefore = world.prompts().size();
    plugin.load();
    const std::int64_t reloadedAt = sim.frame();
    log.say("Sedrin.asi is loaded again");
    watch.play([] { return false; }, startUpFrames);
    log.expect(world.prompts().size() == promptsBefore + promptRows,
               "the copy loaded again registers its six prompts");
    log.expect(idleLines(logStart) == 1, "the copy loaded again does not stay idle");

    log.say("the player walks up to the chair again");
    watch.walkTo(beforeChair);
    log.expect(watch.play([&] { return pointOn(world, chair) != 0; }, 100),
               "the copy loaded again attaches a scenario point to the chair");
    log.expect(watch.mostPoints == 1, "there is never more than one seat point");
    log.expect(framesNotAskingOnce(sim, reloadedAt) == 0,
               "every frame asks for the player's ped once, not twice");
    const std::vector<Sim::ScriptActivity> again = sim.scriptActivity();
    log.expect(again.size() == 2 && again[1].nativeCalls > 0 &&
                   idleCopyOnlyYields(again[0], sim.frame() - bothLoadedAt, sim.frameMs()),
               "the idle copy still calls no native");

    plugin.unload();
    plugin.unloadSecond();
    log.say("both copies are unloaded");
    log.expect(!sim.scriptRegistered() && sim.keyboardHandlers().empty(),
               "no script and no keyboard callback is left registered");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game was not misused: " + warning);
}

}  // namespace sim
