#pragma once

#include "host/GameTypes.h"
#include "seating/SeatPlaces.h"
#include "support/SeatPlacement.h"
#include "world/TaskNatives.h"

namespace sedrin {

// The seat the player may sit on: the prop found in front of them, and the game's chair scenario
// point attached to it, through which the game offers its own sit interaction.
struct Seat {
    EntityHandle prop = 0;    // 0: no seat
    ScenarioPoint point = 0;  // 0: no point attached
    Hash model = 0;           // the prop's model, as recognition read it
    // The built-in list's name of the model; null when the model is not on it.
    const char* builtInName = nullptr;
    // The place offered on the prop: the placement and places its point was (or is to be)
    // attached with, the place among them, and the point's offset there. Each tick compares them
    // with what the player's seat list says now, so that a point is moved or let go without a flag
    // to remember.
    SeatPlacement placement = {};
    SeatPlaces places = {};
    float placeX = 0.0f;  // the place's x along the prop, in its frame: what walking along compares
    Vector3 offset = {};  // the point's, in the prop's frame: placeOffset of the place
};

}  // namespace sedrin
