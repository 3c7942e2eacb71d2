#pragma once

#include <optional>

#include "seating/Seat.h"

namespace sedrin {

// Looks for a listed seat prop just in front of the player: the prop, or 0 when the probe finds
// none. Nothing (and no probe) while the player is not in a state to sit down. May take several
// frames while the game runs its probe.
std::optional<EntityHandle> recognizeSeat(RecognitionMemo& memo);

}  // namespace sedrin
