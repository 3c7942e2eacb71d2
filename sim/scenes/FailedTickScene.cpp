// A tick that fails: the player walks up to a wooden chair, and on the way one of the game's
// answers fails with a C++ exception, as a failure deep inside a tick would raise one. The
// plug-in's barrier writes "Something wrong happened" and the reason to Tavrel.log, the script
// loop goes on with the next frame, and the chair's point is attached as usual. Under Wine the
// exception crosses from the stand-in host into Sedrin.asi and is caught there by the DLL's own
// runtime, which has no terminate handler of its own to fall back on.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/LogMessages.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr Vector3 chairSpot{100.0f, 200.8f, 0.0f};
constexpr Vector3 approachStart{100.0f, 196.0f, pedRootHeight};
constexpr Vector3 inFrontOfChair{100.0f, 200.0f, pedRootHeight};
constexpr const char* failure = "the game could not tell whether the player is on foot";

}  // namespace

void failedTickScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    const EntityHandle chair = world.spawnProp("p_woodenchair01x", chairSpot, 180.0f);
    world.placePlayer(approachStart, 0.0f);
    SceneDriver driver(sim);
    const std::uintmax_t logStart = logFileSize();

    plugin.load();
    driver.playFor(1.0);
    log.say("plug-in started; a wooden chair stands 4.8 m ahead of the player");

    // Asked at the start of both the lean's gates and the seat's: the tick fails before it
    // changes anything.
    std::int64_t failedOn = 0;
    sim.answer(native("PED::IS_PED_ON_FOOT"), [&](NativeCall&) {
        failedOn = sim.frame();
        throw std::runtime_error(failure);
    });
    world.walkPlayerTo(inFrontOfChair);
    log.say("the player walks towards the chair; the game fails its next answer");
    driver.playUntil([&] { return failedOn != 0; }, 1.0);
    installGameNatives(sim);
    log.expect(failedOn != 0, "a tick meets the failure");

    const std::vector<std::string> told = logMessagesSince(logStart);
    const std::vector<std::string> barrier{"Something wrong happened", failure};
    log.expect(std::search(told.begin(), told.end(), barrier.begin(), barrier.end()) != told.end(),
               "the barrier logs that something went wrong, and the reason");

    const std::size_t passesBefore = sim.countCalls(native("PLAYER::PLAYER_PED_ID"));
    driver.playFor(0.1);
    log.expect(sim.countCalls(native("PLAYER::PLAYER_PED_ID")) == passesBefore + 5,
               "the script loop comes round on each of the next frames");
    const bool pointMade = driver.playUntil([&] { return driver.pointOn(chair) != nullptr; }, 8.0);
    log.expect(pointMade, "the plug-in attaches the chair's point as usual");
    if (pointMade) log.say("the plug-in attached a chair point to the chair");
    log.expect(logMessagesSince(logStart) == told, "nothing more is logged");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game was not misused: " + warning);

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
