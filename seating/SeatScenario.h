#pragma once

#include <cstdint>

#include "seating/Seat.h"
#include "world/PlayerNatives.h"

namespace sedrin {

// A seat this far from the player or further is given up, in metres.
inline constexpr float seatDistanceLimit = 2.0f;

// A chair scenario point to attach to a prop.
struct ScenarioPointRequest {
    EntityHandle entity = 0;
    const char* scenarioName = nullptr;
    Vector3 offset;        // in the entity's own frame, metres
    float heading = 0.0f;  // in the entity's own frame, degrees
};

enum class SeatStatus {
    Kept,  // the seat is in reach and free: its point stays, cores are restored while sat on
    Lost,  // no seat, or it is out of reach or taken: its point is gone, a new seat is wanted
};

// The seat section of the tick: keeps a chair scenario point on the seat while the player is
// near it and nobody else is at it, and restores the player's cores while they sit on it;
// otherwise removes the point.
SeatStatus tendSeat(Seat& seat);

// Makes the point the request describes; its handle, or 0 when the game could not.
ScenarioPoint createScenarioPoint(const ScenarioPointRequest& request);

// Raises one of the player's cores by `amount`, kept within the 32-bit range.
void addToCore(Core core, std::int32_t amount);

}  // namespace sedrin
