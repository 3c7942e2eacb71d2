#pragma once

#include <cstdint>

namespace sedrin {

// What a step of the tick leaves for the rest of it.
enum class Attention {
    Free,   // the player is not held: the tick goes on
    Taken,  // a pose is under way or its prompt is on screen: the tick ends here
};

// How long the player has stood still and free (on foot, unarmed, in no scenario, not in cover,
// not crouching, not climbing), as the tick has learnt it: the wall lean asks on every tick it is
// on, and a pose offered after it reads its answer rather than asking again.
struct Stillness {
    bool asked = false;  // the gates were asked this tick
    bool still = false;  // they held
    // How long they have held, in milliseconds, where the tick read it; below 0 where it did not.
    std::int32_t forMs = -1;
};

}  // namespace sedrin
