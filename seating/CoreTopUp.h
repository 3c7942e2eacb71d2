#pragma once

#include "support/Settings.h"

namespace sedrin {

// Tops up the player's health, dead-eye and stamina cores by the amounts of `settings` once the
// restoration timer (TIMERA) has passed their interval, and starts the timer again. Called on
// every tick the player sits, on a seat or in a pose; a tick at a seat not yet sat on sets the
// timer to 0, so that restoration counts from the moment the player sits down.
void restoreCoresWhenDue(const Settings& settings);

}  // namespace sedrin
