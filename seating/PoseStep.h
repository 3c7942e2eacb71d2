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
    // Where the player stood and faced (a unit vector), where the tick asked.
    bool placed = false;
    Vector3 position;
    Vector3 forward;
};

}  // namespace sedrin
