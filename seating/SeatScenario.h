#pragma once

#include "seating/Seat.h"

namespace sedrin {

enum class SeatStatus {
    Kept,  // the seat is in reach and free: its point stays, cores are restored while sat on
    Lost,  // no seat, or it is out of reach or taken: its point is gone, a new seat is wanted
};

// The seat section of the tick: keeps a chair scenario point on the seat while the player is
// near it and nobody else is at it, and restores the player's cores while they sit on it;
// otherwise removes the point.
SeatStatus tendSeat(Seat& seat);

}  // namespace sedrin
