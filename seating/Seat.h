#pragma once

#include "host/GameTypes.h"
#include "support/SeatPlacement.h"
#include "world/TaskNatives.h"

namespace sedrin {

// The seat the player may sit on: the prop found in front of them, and the game's chair scenario
// point attached to it, through which the game offers its own sit interaction.
struct Seat {
    EntityHandle prop = 0;         // 0: no seat
    ScenarioPoint point = 0;       // 0: no point attached
    Hash model = 0;                // the prop's model, as recognition read it
    bool builtIn = false;          // the model is on the built-in list
    SeatPlacement placement = {};  // where the point goes: the player's for the model, or a chair's
    // The player's seat list no longer makes it a seat: it is let go as soon as nobody sits on
    // its point.
    bool withdrawn = false;
    // The player's seat list gave the model another placement since the point was attached: the
    // point is attached anew as soon as nobody sits on it.
    bool misplaced = false;
};

}  // namespace sedrin
