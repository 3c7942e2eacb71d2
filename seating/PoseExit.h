#pragma once

#include <optional>

#include "host/GameTypes.h"
#include "seating/GroundSpot.h"

namespace sedrin {

// The level way the held movement controls push the player, by the gameplay camera: up is the
// camera's forward, two held their sum. Nothing when none is held; the zero vector when they
// cancel out or the camera's yaw is unknown.
std::optional<Vector3> pushedWay();

// Ends the player's pose in the game's own way: a directed exit towards `pushed` where
// `wayToGetUp` finds room from `spot`, else the scenario's normal exit; then the player's tasks
// are cleared as the game's scripts clear them, letting the exit play.
void standUpTowards(const GroundSpot& spot, Vector3 pushed, bool closedAhead);

}  // namespace sedrin
