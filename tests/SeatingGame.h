#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PluginGame.h"

// The plug-in in the stand-in game for seat tests. The settings come from `iniLines`; the lean
// is off unless a test asks for it, so traces hold the seat section only.
class SeatingGame : public PluginGame {
  public:
    // 0.8 m ahead of the player, within the probe's reach.
    static constexpr sedrin::Vector3 seatSpot{100.0f, 200.8f, 0.0f};

    // The seats alone: no lean, no rail, no ledge, whose probes would share the ticks.
    static inline const std::vector<std::string> seatsAlone{"LeanEnabled=0", "RailLeanEnabled=0",
                                                            "LedgeSitEnabled=0"};

    explicit SeatingGame(const std::vector<std::string>& iniLines = seatsAlone)
        : PluginGame(joinLines(iniLines)) {}
    // A seat prop right in front of the player, facing it (props face their -y).
    sedrin::EntityHandle seatInFront(std::string_view model = "p_chair04x") {
        return world.spawnProp(model, seatSpot, 180.0f);
    }
    // The chair in front, recognised on one tick and given its point on the next.
    sedrin::EntityHandle seatWithPoint() {
        const sedrin::EntityHandle seat = seatInFront();
        ticks(2);
        return seat;
    }
    // The player sits on the point the controller made.
    void sitDown() { world.sitOn(controller.seat().point); }

    std::size_t calls(std::uint64_t hash) const { return sim.countCalls(hash); }
    // The names handed to hashOfString, in order, since the trace was last cleared.
    std::vector<std::string> hashedNames() const {
        std::vector<std::string> names;
        for (const sim::CallRecord& call : sim.callsTo(sim::native("MISC::GET_HASH_KEY")))
            names.emplace_back(call.pointer<const char>(0));
        return names;
    }
    bool pointExists(int point) const { return world.scenarioPointExists(point); }

  private:
    static std::string joinLines(const std::vector<std::string>& lines) {
        std::string ini;
        for (const std::string& line : lines)
            ini += line + "\n";
        return ini;
    }
};
