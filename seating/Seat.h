#pragma once

#include "host/GameTypes.h"
#include "world/TaskNatives.h"

namespace sedrin {

// The seat the player may sit on: the listed prop found in front of them, and the game's chair
// scenario point attached to it, through which the game offers its own sit interaction.
struct Seat {
    EntityHandle prop = 0;    // 0: no seat
    ScenarioPoint point = 0;  // 0: no point attached
};

}  // namespace sedrin
