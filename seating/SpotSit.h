#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "seating/GroundSpot.h"
#include "seating/LedgeSpot.h"
#include "seating/PosePrompt.h"
#include "seating/PoseStep.h"
#include "support/Settings.h"
#include "world/TaskNatives.h"

namespace sedrin {

// What sets one sitting pose apart from another.
struct SpotSitRules {
    std::size_t keys;  // its row of poseKeys
    // How long the player stands still before the prompt, in milliseconds; 0: the row's Delay.
    std::int32_t stillMs;
    // The spot where a player whose root stands at `root` facing `forward` sits; nothing where
    // none fits.
    std::optional<GroundSpot> (*measure)(Vector3 root, Vector3 forward);
    // The log's line for a point the game did not make, %s the scenario's name.
    const char* noPointMessage;
    // The way ahead is closed to getting up (a ledge's drop): a push that way is turned back.
    bool closedAhead;
};

// Sitting at a spot where no seat is, a pose at a spot offered after the seats, as `Rules` says
// where. The player must have stood still a while; a completed hold makes a scenario point at the
// spot, as the game's photo mode does, and has the player use it; the player then sits there,
// cores topped up as on a seat, until a movement control stands them up towards its side, where
// there is room.
template <const SpotSitRules& Rules>
class SpotSit {
  public:
    static constexpr std::size_t keys = Rules.keys;
    static constexpr bool beforeSeats = false;

    explicit SpotSit(const PoseSettings& settings) : prompt_(settings) {}

    // The player sitting, or on their way to the point: the cores are topped up, and a movement
    // control stands them up; the point goes once the player is off it.
    Attention tendUnderWay(const Settings& settings);
    // The prompt at a spot that fits, once the player has stood still long enough.
    Attention offer(const Settings& settings, Stillness& stillness);
    // A tick that ended before the offer: the player's standing still is counted anew.
    void notOffered() { clock_.restart(); }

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
    void sitDown(const PoseSettings& settings, const GroundSpot& spot);
    void endPose();

    PosePrompt prompt_;
    StillClock clock_;
    MeasuredSpot<GroundSpot> measured_;
    std::optional<UnderWay> underWay_;
    // The scenarios the game made no point for, each told once a game.
    std::vector<Hash> scenariosWithoutPoint_;
};

// Sitting on the ground: bare, level, dry ground outdoors with room for the legs, after
// GroundSitDelay.
inline constexpr SpotSitRules groundSitRules{
    .keys = 1,
    .stillMs = 0,
    .measure = measureGroundSpot,
    .noPointMessage = "the game made no point to sit on the ground with scenario %s",
    .closedAhead = false};
using GroundSit = SpotSit<groundSitRules>;

// Sitting on a ledge: a porch's, a dock's or a wall's edge with a drop of a seat's height, after
// a second and a half.
inline constexpr SpotSitRules ledgeSitRules{
    .keys = 3,
    .stillMs = 1500,
    .measure = measureLedgeSpot,
    .noPointMessage = "the game made no point to sit on a ledge with scenario %s",
    .closedAhead = true};
using LedgeSit = SpotSit<ledgeSitRules>;

}  // namespace sedrin
