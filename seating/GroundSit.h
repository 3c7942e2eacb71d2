#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "seating/GroundSpot.h"
#include "seating/PosePrompt.h"
#include "seating/PoseStep.h"
#include "support/Settings.h"
#include "world/TaskNatives.h"

namespace sedrin {

// Sitting on the ground, a pose at a spot offered where no seat is. The spot fits where the
// ground is bare, level, dry and outdoors with room for the legs (GroundSpot); the player must
// have stood still GroundSitDelay ms; a completed hold makes a scenario point at the player's
// feet, as the game's photo mode does, and has the player use it; the player then sits there,
// cores topped up as on a seat, until a movement control stands them up towards its side, where
// there is room.
class GroundSit {
  public:
    static constexpr std::size_t keys = 1;  // GroundSitEnabled, ..., GroundSitAnimation
    static constexpr bool beforeSeats = false;

    explicit GroundSit(const PoseSettings& settings) : prompt_(settings) {}

    // The player sitting, or on their way to the point: the cores are topped up, and a movement
    // control stands them up; the point goes once the player is off it.
    Attention tendUnderWay(const Settings& settings);
    // The Sit prompt at a spot that fits, once the player has stood still long enough.
    Attention offer(const Settings& settings, Stillness& stillness);
    // A tick that ended before the offer: the player's standing still is counted anew.
    void notOffered() { stillSinceMs_.reset(); }

    PosePrompt& prompt() { return prompt_; }
    const PosePrompt& prompt() const { return prompt_; }
    // The spot last measured, where it fit.
    const std::optional<GroundSpot>& spot() const { return measured_.spot; }

  private:
    // A pose the plug-in began: what it keeps until the pose ends, whatever the files say since.
    struct UnderWay {
        EntityHandle ped = 0;  // the player's ped it was given to
        ScenarioPoint point = 0;
        GroundSpot spot;
        int ticksWaiting = 0;   // ticks before the player was first seen on the point
        bool seated = false;    // the player has been seen on the point
        bool standing = false;  // told to stand up, and still pushed
    };
    // Where the spot was measured from, and what it was.
    struct Measured {
        bool done = false;
        Vector3 position;
        Vector3 forward;
        std::optional<GroundSpot> spot;
    };

    void sitDown(const PoseSettings& settings, const GroundSpot& spot);
    // The game's exit towards `pushed` where there is room (its opposite, else in place).
    void standUp(const GroundSpot& spot, Vector3 pushed);
    void endPose();

    PosePrompt prompt_;
    // The game timer when the player was first seen standing still, where the wall lean is off
    // and does not time it.
    std::optional<std::int32_t> stillSinceMs_;
    Measured measured_;
    std::optional<UnderWay> underWay_;
    // The scenarios the game made no point for, each told once a game.
    std::vector<Hash> scenariosWithoutPoint_;
};

}  // namespace sedrin
