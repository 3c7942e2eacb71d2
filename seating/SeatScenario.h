#pragma once

#include "host/GameTypes.h"
#include "seating/SeatNatives.h"

namespace sedrin {

class SeatController;

// A seat further than this from the player is given up, in metres.
inline constexpr float seatDistanceLimit = 2.0f;

// What createScenarioPoint makes: a point of `scenarioName` on `entity`.
struct ScenarioPointRequest {
    ScenarioPoint handle = 0;
    EntityHandle entity = 0;
    const char* scenarioName = nullptr;
    Vector3 offset;  // in the entity's own frame, metres
    float heading = 0.0f;  // in the entity's own frame, degrees
};

// The player's attribute cores.
enum Core : int { kHealthCore = 0, kStaminaCore = 1, kDeadEyeCore = 2 };

// The seat section of the tick: keeps a chair scenario point on the current seat while the
// player is near it and nobody else is at it, restores the player's cores while seated, and
// otherwise removes the point and looks for a new seat.
void updateSeat(SeatController& controller);

ScenarioPoint createScenarioPoint(ScenarioPointRequest& request);

// Raises one of the player's cores by `amount`, kept within the range the game accepts.
void addToCore(Core core, std::int32_t amount);

}  // namespace sedrin
