// Leaning on a fence and sitting on a porch edge, with no Sedrin.ini, so with the built-in
// settings: Arthur stops facing a fence 1.05 m high; after half a second the plug-in has told it
// from a wall and a counter and offers "Lean"; he leans on it, and the player pushes towards the
// fence, so he gets up backwards. Then he steps up onto a porch 0.6 m high and stops at its edge,
// facing the drop; after a second and a half the plug-in offers "Sit"; he sits on the edge, the
// player pushes forward over the drop, and he gets up backwards too; the point goes. Leaves
// scene.svg, with the probes, the ground asked and the exits' points.

#include "sim/ScenePicture.h"
#include "sim/Scenes.h"
#include "sim/scenes/RailAndLedge.h"

namespace sim {
namespace {

constexpr FenceAndPorch fenceAndPorch{{100.0f, 200.0f, pedRootHeight},
                                      {100.0f, 193.0f, 0.6f + pedRootHeight}};
constexpr Vector3 playerStart{96.0f, 200.0f, pedRootHeight};
constexpr Vector3 westOfPorch{93.0f, 193.0f, pedRootHeight};

}  // namespace

void railAndLedgeScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    SceneDriver driver(sim);
    ScenePicture picture;
    driver.afterEachFrame([&] { picture.follow(sim); });
    sim.world.placePlayer(playerStart, -90.0f);
    fenceAndPorch.stage(sim.world, picture);
    plugin.load();
    log.say("Sedrin.asi loaded; the game starts its script");
    driver.playFor(0.5);
    if (fenceAndPorch.leanOnTheFence(sim, driver, picture, log, playerStart, true) &&
        fenceAndPorch.sitOnThePorchEdge(sim, driver, picture, log, westOfPorch, true)) {
        for (const std::string& warning : sim.world.warnings())
            log.expect(false, "the game was not misused: " + warning);
    }
    plugin.unload();
    picture.writeSvg(sim, "scene.svg");
    log.say("wrote scene.svg");
}

}  // namespace sim
