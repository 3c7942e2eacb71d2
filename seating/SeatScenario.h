#pragma once

#include <optional>

#include "seating/Seat.h"
#include "support/Settings.h"

namespace sedrin {

enum class SeatStatus {
    Kept,  // the seat is in reach and free: its point stays, cores are restored while sat on
    Lost,  // no seat, or it is out of reach or taken: its point is gone, a new seat is wanted
};

// The seat section of the tick: keeps a chair scenario point on the seat while the player is
// near it and nobody else is at it, and restores the player's cores as `settings` say while they
// sit on it; otherwise removes the point. `placementNow` is where the player's seat list puts the
// seat's point now, nothing when it no longer makes the prop a seat: a point placed otherwise is
// moved, and one on a seat no longer listed let go, as soon as the player is not sitting on it.
SeatStatus tendSeat(Seat& seat, const std::optional<SeatPlacement>& placementNow,
                    const Settings& settings);

}  // namespace sedrin
