#pragma once

#include <tuple>

#include "seating/PoseStep.h"
#include "seating/RailLean.h"
#include "seating/SpotSit.h"
#include "seating/WallLean.h"
#include "support/Settings.h"

namespace sedrin {

// The poses at a spot, a row each, in the order the tick offers them. A row is a class with its
// settings' row in Sedrin.ini (`keys`, a row of poseKeys), whether it is offered before the seats
// (`beforeSeats`), its prompt (`prompt()`), and two steps: `tendUnderWay` (a pose it started holds
// the player until it ends) and `offer` (its prompt at a spot that fits); a row that counts the
// player's standing still itself is told by `notOffered()` of a tick that never reached it. At most
// one of the plug-in's prompts is on screen: a step that ends the tick hides the prompt of every
// row after it.
class Poses {
  public:
    // Registers each row's hidden prompt, in the rows' order.
    explicit Poses(const Settings& settings);

    // Hides each row's prompt, as a prompt newly registered shows until told otherwise.
    void hidePromptsAtStartUp();

    // A pose under way, of any row, holds the player, and the tick ends.
    Attention tendUnderWay(const Settings& settings);
    // The rows offered before the seats: the tick ends while one's prompt is on screen. The wall
    // lean's gates and settle timer are asked first, for every row.
    // `seatAtHand`: a seat found on the ticks before, which a rail is not offered beside.
    Attention offerBeforeSeats(const Settings& settings, bool seatAtHand);
    // A control or label the player changed is registered once its prompt is hidden; the caller
    // knows that no pose is under way.
    void registerPromptsAgain(const Settings& settings);
    // The rows offered after the seats, where no seat is at hand: `seatAtHand` hides their
    // prompts instead.
    void offerAfterSeats(const Settings& settings, bool seatAtHand);
    // The seats took the tick: no later row's prompt stays on screen.
    void hidePromptsAfterSeats();

    // The player saved Sedrin.ini: see PosePrompt::useSettings.
    void useSettings(const Settings& before, const Settings& now);

    const RailLean& railLean() const { return railLean_; }
    const WallLean& wallLean() const { return wallLean_; }
    const LedgeSit& ledgeSit() const { return ledgeSit_; }
    const GroundSit& groundSit() const { return groundSit_; }

  private:
    // Hides the prompt of each row after `taken`, the index of the row that took the tick, where
    // it shows.
    void hidePromptsAfter(std::size_t taken);

    // The rows, in the table's order; members, so that their prompts are registered in it.
    auto rows() { return std::tie(railLean_, wallLean_, ledgeSit_, groundSit_); }

    RailLean railLean_;
    WallLean wallLean_;
    LedgeSit ledgeSit_;
    GroundSit groundSit_;
    Stillness stillness_;  // what this tick learnt of the player's standing still
};

}  // namespace sedrin
