#pragma once

#include "host/GameTypes.h"
#include "seating/SeatNatives.h"
#include "world/Prompt.h"

namespace sedrin {

// The plug-in's per-frame work: the wall lean first, then the seat the player stands at. One
// controller exists, built at start-up once the settings are loaded, and lives as long as the
// game.
class SeatController {
public:
    // Registers the hidden "Sit", "Leave" and "Lean" prompts with the game.
    SeatController();

    void tick();

    // The listed seat prop in front of the player; 0 when there is none.
    EntityHandle currentSeat = 0;
    // "Sit" and "Leave" are registered for the control they share with the game's own seat
    // prompts and stay hidden: the game's scenario interaction does the sitting.
    Prompt sitPrompt;
    Prompt leavePrompt;
    // The scenario point attached to currentSeat; 0 when there is none.
    ScenarioPoint seatPoint = 0;
    Prompt leanPrompt;
    // The last object whose model was checked against the seat list, and the answer, so that a
    // prop the player keeps facing is looked up once.
    EntityHandle lastTestedEntity = 0;
    bool lastTestedWasSeat = false;
};

}  // namespace sedrin
