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

// The last object whose model was compared with the seat list, and the answer, so that a prop
// the player keeps facing is looked up once. Forgotten whenever the probe meets no object.
struct RecognitionMemo {
    EntityHandle entity = 0;
    bool wasSeat = false;
};

}  // namespace sedrin
