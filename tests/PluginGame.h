#pragma once

#include <string>

#include "TempFolder.h"
#include "seating/SeatController.h"
#include "sim/GameHash.h"
#include "sim/GameNatives.h"
#include "sim/Sim.h"
#include "support/Settings.h"
#include "world/PlayerPed.h"

// The plug-in started in the stand-in game, as the script's start-up step leaves it: settings
// loaded from a Sedrin.ini holding `ini`, the player standing still, empty-handed and facing +y,
// well away from the world's origin (a probe that misses reports the origin as its end point),
// and the one seat controller. tick() plays one pass of the script loop on the caller's thread:
// the controller's tick, then the game's frame. The tests and the benchmarks share it.
class PluginGame {
  public:
    static constexpr sedrin::Vector3 playerStart{100.0f, 200.0f, sim::pedRootHeight};

    explicit PluginGame(const std::string& ini) : staged(stage(ini)) {}

    TempFolder folder;
    sim::Sim sim;
    sim::World& world = sim.world;
    // The settings and the player are in place before the controller registers its prompts.
    const sedrin::Settings staged;
    sedrin::SeatController controller{staged};

    sim::Entity& player() { return world.player(); }
    void tick() {
        controller.tick();
        sim.runFrames(1);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            tick();
    }

  private:
    sedrin::Settings stage(const std::string& ini) {
        TempFolder::write("Sedrin.ini", ini);
        world.placePlayer(playerStart, 0.0f);
        sedrin::playerPed = world.playerHandle;
        return sedrin::loadSettingsFile("Sedrin.ini", sedrin::OnRefusal::LoadNothing).content;
    }
};
