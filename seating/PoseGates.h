#pragma once

namespace sedrin {

// Whether the player may be offered a pose at a spot: standing still (a speed that is not a
// number counts as still), in no scenario, hands empty, not in cover, not crouching, not
// climbing, on foot. Asked in that order, up to the first that fails.
bool playerIsFreeToPose();

}  // namespace sedrin
