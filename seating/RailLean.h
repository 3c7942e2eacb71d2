#pragma once

#include <cstddef>
#include <optional>

#include "seating/GroundSpot.h"
#include "seating/PosePrompt.h"
#include "seating/PoseStep.h"
#include "support/Settings.h"

namespace sedrin {

// Leaning on a rail or a fence, a pose at a spot offered before the wall lean: the lean's probes
// run about 1 m above the feet and meet a waist-high rail as if it were a wall, and the rail's own
// test tells the two apart. The spot fits where something stands ahead at the waist, nothing at
// the head, and its top is thin (RailSpot); the player must have stood still half a second; a
// completed hold walks the player up to the rail, turns them to it and starts the game's fence
// scenario; a movement control stands them up towards its side where there is room, never into
// the rail.
class RailLean {
  public:
    static constexpr std::size_t keys = 2;  // RailLeanEnabled, ..., RailLeanScenario
    static constexpr bool beforeSeats = true;

    explicit RailLean(const PoseSettings& settings) : prompt_(settings) {}

    // A lean the plug-in started holds the player while they are in its scenario; movement ends
    // it, even with the rail lean turned off since.
    Attention tendUnderWay(const Settings& settings);
    // The prompt at a rail, once the player has stood still half a second, where no seat is at
    // hand.
    Attention offer(const Settings& settings, Stillness& stillness);
    // A tick that ended before the offer: the player's standing still is counted anew.
    void notOffered() { clock_.restart(); }

    PosePrompt& prompt() { return prompt_; }
    const PosePrompt& prompt() const { return prompt_; }

  private:
    // A rail ahead: the point the waist-high probe met, and the ground the player stands on.
    struct RailSpot {
        Vector3 rail;
        GroundSpot stand;
    };
    // A lean the plug-in began, followed until it is seen to end.
    struct UnderWay {
        EntityHandle ped = 0;
        Hash scenario = 0;  // the scenario it began with, whatever the files say since
        GroundSpot stand;
        bool seenLeaning = false;
        bool standing = false;  // told to stand up, and still pushed
        int ticksWaiting = 0;   // ticks before the player was first seen leaning
    };

    static std::optional<RailSpot> measure(Vector3 root, Vector3 forward);
    void startLean(const PoseSettings& settings, const RailSpot& spot);

    PosePrompt prompt_;
    StillClock clock_;
    MeasuredSpot<RailSpot> measured_;
    std::optional<UnderWay> underWay_;
};

}  // namespace sedrin
