#pragma once

#include <cstdint>

#include "seating/Seat.h"

namespace sedrin {

enum class SeatStatus {
    Kept,  // the seat is in reach and free: its point stays, cores are restored while sat on
    Lost,  // no seat, or it is out of reach or taken: its point is gone, a new seat is wanted
};

// How the player's cores are topped up while they sit.
struct CoreRestoration {
    std::int32_t frequencySeconds = 8;  // between two top-ups
    std::int32_t health = 8;            // added at each top-up
    std::int32_t stamina = 8;
    std::int32_t deadEye = 8;
};

// The seat section of the tick: keeps a chair scenario point on the seat while the player is
// near it and nobody else is at it, and restores the player's cores while they sit on it;
// otherwise removes the point. A seat withdrawn by the player's list is let go as soon as the
// player is not sitting on it.
SeatStatus tendSeat(Seat& seat, const CoreRestoration& restoration);

}  // namespace sedrin
