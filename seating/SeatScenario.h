#pragma once

#include <optional>

#include "seating/Seat.h"
#include "support/Settings.h"

namespace sedrin {

enum class SeatStatus {
    Kept,     // the seat is in reach and free: its point stays, cores are restored while sat on
    Lost,     // no seat, or it is out of reach or taken: its point is gone, a new seat is wanted
    NoPoint,  // the seat is kept, but the game made no point for it: tried again next tick
};

// The seat section of the tick: keeps a chair scenario point at the seat's place while the player
// is near it and nobody else is at it, and restores the player's cores as `settings` say while
// they sit on it; otherwise removes the point. `layoutNow` is what the player's seat list and the
// model's size make of the seat now, nothing when the list no longer makes the prop a seat: a
// point placed otherwise is moved, and one on a seat no longer listed let go, as soon as the
// player is not sitting on it. A player walking along a prop of several places is offered the
// free place they come to.
SeatStatus tendSeat(Seat& seat, const std::optional<SeatLayout>& layoutNow,
                    const Settings& settings);

// Offers the player the place on the seat's prop that `layout` gives: on a prop of one place its
// only place; on a longer one the free place nearest the player. False when every place near
// the player is taken.
bool offerPlace(Seat& seat, const SeatLayout& layout);

}  // namespace sedrin
