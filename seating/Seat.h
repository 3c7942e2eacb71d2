#pragma once

#include "host/GameTypes.h"
#include "support/SeatPlacement.h"
#include "world/TaskNatives.h"

namespace sedrin {

// The seat the player may sit on: the prop found in front of them, and the game's chair scenario
// point attached to it, through which the game offers its own sit interaction.
struct Seat {
    EntityHandle prop = 0;    // 0: no seat
    ScenarioPoint point = 0;  // 0: no point attached
    Hash model = 0;           // the prop's model, as recognition read it
    bool builtIn = false;     // the model is on the built-in list
    // The placement the point was attached with. Each tick compares it with what the player's
    // seat list says now, so that a point is moved or let go without a flag to remember.
    SeatPlacement placement = {};
};

}  // namespace sedrin
