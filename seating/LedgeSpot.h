#pragma once

#include <optional>

#include "host/GameTypes.h"
#include "seating/GroundSpot.h"

namespace sedrin {

// The ledge a player whose root stands at `root` facing `forward` may sit on: level ground under
// the feet ending ahead in a drop of a seat's height (0.45 to 1.5 m, to the water where the drop
// is over water), its edge found by halving, nothing in the way out past it, no water at the feet,
// outdoors, no point of the game's own near. The spot is where the player sits, just back from
// the edge; nothing where no ledge fits.
std::optional<GroundSpot> measureLedgeSpot(Vector3 root, Vector3 forward);

}  // namespace sedrin
