#pragma once

namespace sedrin {

class SeatController;

// Looks for a listed seat prop just in front of the player and makes it the controller's
// current seat (0 when the probe finds none). While the player is not in a state to sit, it
// leaves everything as it was. May take several frames while the game runs its probe.
void recognizeSeat(SeatController& controller);

}  // namespace sedrin
