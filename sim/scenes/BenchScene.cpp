// A long bench of three places, with the built-in settings: the player walks up to one end and
// is offered the place there; walks along the bench, and the point follows one place at a time,
// its old point deleted on one frame and the new one attached on the next, each once the player
// is a quarter of a metre nearer the new place; a stranger sits down on the middle place, and the
// player walking back is offered the far end straight away, the stranger's place skipped; the
// player sits at the end place, stands up and walks off, and the point goes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/GameHash.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

// A long bench (2.4 m: places at x = -0.8, 0 and 0.8 in its frame) facing the player, who comes
// from the south. Turned by 180 degrees, the bench's x runs west: its place at x = -0.8 is the
// east end.
constexpr std::string_view benchModel = "p_benchlong05x";
constexpr Vector3 benchSpot{100.0f, 203.0f, 0.0f};
constexpr float placeSpacing = 0.8f;  // metres
constexpr Vector3 approachStart{100.8f, 199.0f, pedRootHeight};
constexpr Vector3 eastEnd{100.8f, 202.0f, pedRootHeight};
constexpr Vector3 westEnd{99.2f, 202.0f, pedRootHeight};
constexpr Vector3 walkedOff{100.8f, 199.5f, pedRootHeight};
// The player walking along must come this much nearer to another place than to the one offered
// before the point moves there, in metres.
constexpr float walkMargin = 0.25f;
constexpr float seatReach = 2.0f;  // metres from the place; the plug-in gives the seat up there

// A point attached to the bench or deleted from it, as seen after a frame.
struct PointChange {
    std::int64_t frame = 0;
    bool attached = false;
    float x = 0.0f;       // the point's place across the bench, in its frame
    float across = 0.0f;  // where the player was along the bench, in the bench's frame
};

// Centimetres are all a player sees: -0.001 m reads 0.00 m.
std::string metres(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f m",
                  std::round(static_cast<double>(value) * 100.0) / 100.0 + 0.0);
    return text;
}

// Whether the points were attached at these places, in this order.
bool attachedAt(const std::vector<float>& xs, const std::vector<float>& places) {
    return xs.size() == places.size() &&
           std::equal(xs.begin(), xs.end(), places.begin(),
                      [](float x, float place) { return std::fabs(x - place) < 1e-4f; });
}

}  // namespace

void benchScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    SceneDriver driver(sim);
    const EntityHandle bench = world.spawnProp(benchModel, benchSpot, 180.0f);
    world.placePlayer(approachStart, 0.0f);
    // Where the player is along the bench, in its frame: its x runs west.
    const auto across = [&] { return benchSpot.x - world.player().position.x; };

    // Every point attached to the bench or deleted from it, and the most living at once.
    std::vector<PointChange> changes;
    std::vector<int> living;
    std::size_t mostLiving = 0;
    driver.afterEachFrame([&] {
        std::vector<int> now;
        for (const ScenarioPoint& point : world.scenarioPoints()) {
            if (point.entity != bench) continue;
            const bool wasLiving =
                std::find(living.begin(), living.end(), point.id) != living.end();
            if (point.exists) now.push_back(point.id);
            if (point.exists == wasLiving) continue;
            changes.push_back({sim.frame(), point.exists, point.offset.x, across()});
            log.say(std::string(point.exists ? "  the plug-in attaches a point at x = "
                                             : "  the plug-in deletes the point at x = ") +
                    metres(point.offset.x) + ", the player " + metres(across()) +
                    " along the bench");
        }
        living = now;
        mostLiving = std::max(mostLiving, living.size());
    });
    const auto placesAttached = [&](std::size_t from) {
        std::vector<float> xs;
        for (std::size_t i = from; i < changes.size(); ++i) {
            if (changes[i].attached) xs.push_back(changes[i].x);
        }
        return xs;
    };
    // Each move along the bench: the old point deleted on one frame, the new one attached on the
    // next, a neighbour's or, past a taken place, the next free one's, and only once the player
    // was nearer to it by more than the margin.
    const auto movesKeptToTheRules = [&](std::size_t from) {
        bool kept = true;
        for (std::size_t i = from + 1; i + 1 < changes.size(); i += 2) {
            const PointChange& deleted = changes[i];
            const PointChange& attached = changes[i + 1];
            const float before = std::fabs(deleted.x - deleted.across);
            const float after = std::fabs(attached.x - deleted.across);
            kept = kept && !deleted.attached && attached.attached &&
                   attached.frame == deleted.frame + 1 && after + walkMargin < before;
        }
        return kept;
    };

    plugin.load();
    driver.playFor(0.6);
    log.say("plug-in started; a long bench (" + std::string(benchModel) +
            ", 2.4 m: three places 0.8 m apart) stands 4 m ahead, the player facing its east end");

    log.say("the player walks up to the bench's east end");
    driver.walkTo(eastEnd);
    const bool offered = driver.playUntil([&] { return driver.pointOn(bench) != nullptr; }, 1.0);
    log.expect(offered, "the plug-in attaches a scenario point to the bench");
    if (!offered) return;
    const ScenarioPoint& first = *driver.pointOn(bench);
    log.say("the player stands at the bench's east end");
    log.expect(attachedAt({first.offset.x}, {-placeSpacing}) && first.offset.y == 0.0f &&
                   first.offset.z == 0.5f && first.heading == 180.0f &&
                   first.scenario == gameHash("PROP_PLAYER_SEAT_CHAIR_GENERIC"),
               "the point is at the end place nearest the player, half a metre up");

    std::size_t walkStart = changes.size() - 1;
    log.say("the player walks along the bench to its west end");
    driver.walkTo(westEnd);
    driver.playFor(0.2);
    log.expect(attachedAt(placesAttached(walkStart), {-placeSpacing, 0.0f, placeSpacing}),
               "the point moves one place at a time, to the far end");
    log.expect(movesKeptToTheRules(walkStart),
               "each move deletes the old point on one frame and attaches the new one on the "
               "next, once the player is 0.25 m nearer the new place");

    const EntityHandle stranger = world.seatStranger(bench, {0.05f, 0.08f, 0.5f});
    log.say("a stranger sits down on the bench's middle place, 5 cm off its point");
    walkStart = changes.size() - 1;
    log.say("the player walks back along the bench to its east end");
    driver.walkTo(eastEnd);
    driver.playFor(0.2);
    log.expect(attachedAt(placesAttached(walkStart), {placeSpacing, -placeSpacing}),
               "the point skips the stranger's place for the free end");
    log.expect(movesKeptToTheRules(walkStart),
               "the move past the stranger deletes and attaches on two frames in a row");
    log.expect(mostLiving == 1, "never more than one point on the bench at a time");

    const ScenarioPoint* end = driver.pointOn(bench);
    log.expect(end && world.sitOn(end->id), "the player takes the point at the east end");
    if (!end) return;
    const int seat = end->id;
    const Vector3 seated = world.player().position;
    log.say("the player sits at the east end, " +
            metres(distanceBetween(seated, world.findPed(stranger)->position)) +
            " from the stranger");
    log.expect(distanceBetween(seated, {benchSpot.x + placeSpacing, benchSpot.y, 0.5f}) < 1e-4f,
               "the player sits on the east end place");
    driver.playFor(2.0);
    log.expect(world.scenarioPointExists(seat), "the point stays while the player sits");

    world.standUp();
    log.say("the player stands up and walks off");
    world.walkPlayerTo(walkedOff);
    const bool deleted = driver.playUntil([&] { return driver.pointOn(bench) == nullptr; }, 5.0);
    const float placeDistance = distanceBetween(world.player().position, seated);
    log.expect(deleted && placeDistance >= seatReach && placeDistance < seatReach + 0.1f,
               "the point goes on the first frame the player is 2 m from its place");
    log.expect(sim.countCalls(native("MISC::GET_MODEL_DIMENSIONS")) == 1,
               "the bench's size is asked of the game once");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game was not misused: " + warning);

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
