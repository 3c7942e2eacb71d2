// Sitting on the ground, with no Sedrin.ini, so with the built-in settings: Arthur stops on a
// river bank facing the water, a wall on his left; after GroundSitDelay the plug-in has measured
// the spot (level, dry grass, outdoors, room for the legs) and offers "Sit"; he holds it and sits
// on a point made at his feet; the player pushes left, into the wall, and he gets up to his right,
// where there is room; the point goes. Prints what the plug-in measured and leaves scene.svg, with
// the ground and water asked and the exit's point.

#include "sim/ScenePicture.h"
#include "sim/Scenes.h"
#include "sim/scenes/RiverBankSit.h"

namespace sim {
namespace {

constexpr RiverBank riverBank{{100.0f, 200.0f, pedRootHeight}};
constexpr Vector3 playerStart{100.0f, 197.0f, pedRootHeight};
constexpr int builtInDelayMs = 3000;

}  // namespace

void groundSitScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    SceneDriver driver(sim);
    ScenePicture picture;
    driver.afterEachFrame([&] { picture.follow(sim); });
    sim.world.placePlayer(playerStart, 0.0f);
    riverBank.stage(sim.world, picture);
    plugin.load();
    log.say("Sedrin.asi loaded; the game starts its script");
    driver.playFor(0.5);
    riverBank.sitOnTheBank(sim, driver, picture, log, playerStart, true, builtInDelayMs);
    plugin.unload();
    picture.writeSvg(sim, "scene.svg");
    log.say("wrote scene.svg");
}

}  // namespace sim
