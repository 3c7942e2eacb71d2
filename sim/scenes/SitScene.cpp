// An evening at a chair, with no Sedrin.ini, so with the built-in settings: the player walks up to
// a wooden chair and stops facing it, the plug-in attaches the game's chair point to it, the player
// sits down and the cores rise every 8 s, then the player stands up and walks off, and the point
// goes.

#include <cstdio>
#include <string>
#include <vector>

#include "sim/GameHash.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

// Far from the world's origin, where a probe that misses reports its end point; no walls near,
// so the lean never offers itself.
constexpr Vector3 chairSpot{100.0f, 200.8f, 0.0f};
constexpr Vector3 approachStart{100.0f, 196.0f, pedRootHeight};
constexpr Vector3 inFrontOfChair{100.0f, 200.0f, pedRootHeight};
constexpr Vector3 walkedOff{100.0f, 197.5f, pedRootHeight};
constexpr float seatReach = 2.0f;  // metres; the plug-in gives the seat up from here on
constexpr int secondsSeated = 26;
constexpr int shippedInterval = 8;  // seconds between top-ups
constexpr int shippedAmount = 8;

std::string cores(const Entity& player) {
    return "health " + std::to_string(player.ped.cores[healthCore]) + ", stamina " +
           std::to_string(player.ped.cores[staminaCore]) + ", dead-eye " +
           std::to_string(player.ped.cores[deadEyeCore]);
}

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(value));
    return text;
}

}  // namespace

void sitScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    const EntityHandle chair = world.spawnProp("p_woodenchair01x", chairSpot, 180.0f);
    world.placePlayer(approachStart, 0.0f);
    const auto chairDistance = [&] { return distanceBetween(world.player().position, chairSpot); };
    SceneDriver driver(sim);
    // The living point on the chair, or 0.
    const auto pointOn = [&](EntityHandle prop) {
        const ScenarioPoint* point = driver.pointOn(prop);
        return point ? point->id : 0;
    };
    // Checked on every frame from here on: the game's own interaction does the sitting, so our
    // Sit and Leave prompts never show; with no wall, rail or ledge about, neither do the poses'.
    bool promptShown = false;
    driver.afterEachFrame([&] {
        for (const char* text : {"Sit", "Leave", "Lean"})
            promptShown = promptShown || driver.promptShown(text);
    });

    plugin.load();
    sim.runFrames(30);
    log.say("plug-in started; a wooden chair stands 4.8 m ahead of the player; " +
            cores(world.player()));
    log.expect(world.prompts().size() == promptRows, "the plug-in registers its six prompts");

    world.walkPlayerTo(inFrontOfChair);
    log.say("the player walks towards the chair");
    const bool pointMade = driver.playUntil([&] { return pointOn(chair) != 0; }, 8.0);
    const int point = pointOn(chair);
    log.expect(pointMade, "the plug-in attaches a scenario point to the chair");
    if (!pointMade) return;
    log.say("the plug-in attached a chair point to the chair, " + metres(chairDistance()) +
            " from the player, who is " + (world.playerWalking() ? "still walking" : "standing"));
    const ScenarioPoint& made = *world.scenarioPoint(point);
    log.expect(made.scenario == gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC") &&
                   made.offset == Vector3{0.0f, 0.0f, 0.5f} && made.heading == 180.0f,
               "the point is the player's chair scenario, half a metre up, facing the seat's way");
    driver.playUntil([&] { return !world.playerWalking(); }, 8.0);
    log.say("the player stops facing the chair");
    driver.playFor(0.5);
    log.expect(pointOn(chair) == point, "the point stays while the player stands there");

    world.sitOn(point);
    log.say("the player sits down; " + cores(world.player()));
    const std::int64_t satAtMs = world.nowMs;
    std::vector<std::int64_t> topUps;  // ms after sitting down
    int health = world.player().ped.cores[healthCore];
    driver.playUntil(
        [&] {
            const int now = world.player().ped.cores[healthCore];
            if (now != health) {
                topUps.push_back(world.nowMs - satAtMs);
                log.say("the plug-in raised the cores: " + cores(world.player()));
                log.expect(now == health + shippedAmount &&
                               world.player().ped.cores[staminaCore] == now &&
                               world.player().ped.cores[deadEyeCore] == now,
                           "each top-up raises all three cores by 8");
                health = now;
            }
            return false;
        },
        secondsSeated);
    log.expect(topUps.size() == static_cast<std::size_t>(secondsSeated / shippedInterval),
               "the cores rise three times in 26 s seated");
    for (std::size_t i = 0; i < topUps.size(); ++i) {
        const std::int64_t since = topUps[i] - (i == 0 ? 0 : topUps[i - 1]);
        log.expect(since > shippedInterval * 1000 && since <= shippedInterval * 1000 + 100,
                   "a top-up comes on the first frame after each 8 s seated");
    }

    world.standUp();
    const std::string raised = cores(world.player());
    log.say("the player stands up");
    driver.playFor(1.0);
    log.expect(pointOn(chair) == point, "the point stays while the player is near");

    world.walkPlayerTo(walkedOff);
    log.say("the player walks away");
    const bool deleted = driver.playUntil([&] { return pointOn(chair) == 0; }, 8.0);
    log.expect(deleted, "the plug-in deletes the point once the player is 2 m away");
    log.say("the plug-in deleted the chair point, " + metres(chairDistance()) + " from the player");
    log.expect(chairDistance() >= seatReach && chairDistance() < seatReach + 0.1f,
               "the point goes on the first frame the player is 2 m away");
    driver.playFor(2.0);
    log.expect(world.livingScenarioPoints() == 0, "no point is made again away from the chair");
    log.expect(cores(world.player()) == raised, "the cores stay as they were after standing up");
    log.expect(!promptShown, "none of the plug-in's prompts shows");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game was not misused: " + warning);

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
