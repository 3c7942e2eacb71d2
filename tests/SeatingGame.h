#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "host/PlayerPed.h"
#include "seating/SeatController.h"
#include "sim/GameHash.h"
#include "sim/GameNativeHashes.h"
#include "sim/Sim.h"
#include "support/Settings.h"

// The player stands still, empty-handed, far from the world's origin (a probe that misses
// reports the origin as its end point), facing +y. The plug-in's settings come from a Sedrin.ini
// holding `iniLines`; the lean is off unless a test asks for it, so traces hold the seat
// section only. tick() plays one pass of the script loop: the controller's tick, then a frame.
class SeatingGame {
  public:
    static constexpr sedrin::Vector3 kPlayerStart{100.0f, 200.0f, sim::kPedRootHeight};
    // 0.8 m ahead of the player, within the probe's reach.
    static constexpr sedrin::Vector3 kSeatSpot{100.0f, 200.8f, 0.0f};

    explicit SeatingGame(const std::vector<std::string>& iniLines = {"LeanEnabled=0"})
        : staged(stage(iniLines)) {}

    TempFolder folder;
    sim::Sim sim;
    sim::World& world = sim.world;
    // The settings and the player are in place before the controller registers its prompts.
    const bool staged;
    sedrin::SeatController controller;

    void tick() {
        controller.tick();
        sim.runFrames(1);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            tick();
    }

    // A seat prop right in front of the player, facing it (props face their -y).
    sedrin::EntityHandle seatInFront(std::string_view model = "p_chair04x") {
        return world.spawnProp(model, kSeatSpot, 180.0f);
    }
    // The chair in front, recognised on one tick and given its point on the next.
    sedrin::EntityHandle seatWithPoint() {
        const sedrin::EntityHandle seat = seatInFront();
        ticks(2);
        return seat;
    }
    // The player sits on the point the controller made.
    void sitDown() { world.sitOn(controller.seatPoint); }

    std::size_t calls(std::uint64_t hash) const { return sim.countCalls(hash); }
    // The names handed to hashOfString, in order, since the trace was last cleared.
    std::vector<std::string> hashedNames() const {
        std::vector<std::string> names;
        for (const sim::CallRecord& call : sim.callsTo(sim::natives::GET_HASH_KEY))
            names.emplace_back(call.pointer<const char>(0));
        return names;
    }
    bool pointExists(int point) const { return world.scenarioPointExists(point); }

  private:
    bool stage(const std::vector<std::string>& iniLines) {
        std::string ini;
        for (const std::string& line : iniLines)
            ini += line + "\n";
        TempFolder::write("Sedrin.ini", ini);
        sedrin::loadSettingsFile("Sedrin.ini", sedrin::defaultSettings());
        world.placePlayer(kPlayerStart, 0.0f);
        sedrin::playerPed = world.playerHandle;
        return true;
    }
};
