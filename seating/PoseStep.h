#pragma once

#include <cstdint>
#include <optional>

#include "host/GameTypes.h"

namespace sedrin {

// What a step of the tick leaves for the rest of it.
enum class Attention {
    Free,   // the player is not held: the tick goes on
    Taken,  // a pose is under way or its prompt is on screen: the tick ends here
};

// What the tick has learnt of the player: whether they stand still and free (on foot, unarmed, in
// no scenario, not in cover, not crouching, not climbing), for how long, and where. The wall lean
// asks on every tick it is on, and a pose offered after it reads its answers rather than asking
// the game again.
struct Stillness {
    bool asked = false;  // the gates were asked this tick
    bool still = false;  // they held
    // How long they have held, in milliseconds, where the tick read it.
    std::optional<std::int32_t> forMs;
    // Where the player stood and faced (unit vectors), where the tick asked; `right` only where
    // the wall lean asked it.
    bool placed = false;
    Vector3 position;
    Vector3 forward;
    Vector3 right;
    // A seat is at hand from the ticks before: its own prompt is the game's, and a rail's test
    // would take a chair's back for a rail.
    bool seatAtHand = false;
};

// How long the player has stood still, for a pose whose row counts it where the wall lean does
// not: from the lean's settle timer where the tick read it, else with the game timer from the
// first tick the row saw the player still.
class StillClock {
  public:
    // How long the player has stood still and free, asking the gates (and the game timer) where
    // the tick has not; nothing while they do not.
    std::optional<std::int64_t> stillForMs(Stillness& stillness);
    // A tick that did not reach the row: the count starts again.
    void restart() { since_.reset(); }

  private:
    std::optional<std::int32_t> since_;  // the game timer when the player was first seen still
};

// Where the player stands and faces, asked of the game where the tick has not.
void placePlayer(Stillness& stillness);

// Whether the player has moved more than 0.2 m or turned more than 10 degrees from `position`
// and `forward`, where a spot was measured.
bool movedSince(const Stillness& stillness, Vector3 position, Vector3 forward);

// A spot as last measured, with where the player stood and faced when it was.
template <class Spot>
struct MeasuredSpot {
    bool done = false;
    Vector3 position;
    Vector3 forward;
    std::optional<Spot> spot;

    // Whether the spot must be measured again for the player as the tick has placed them.
    bool stale(const Stillness& stillness) const {
        return !done || movedSince(stillness, position, forward);
    }
};

}  // namespace sedrin
