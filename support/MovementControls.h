#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sedrin {

// One of the game's four single-direction movement controls, and the way it moves a player on
// foot: relative to the gameplay camera, `right` across its view and `forward` along it.
struct MovementControl {
    std::string_view name;
    std::uint32_t hash;  // the game's hash of the name
    float right;
    float forward;
};

// Any of them held ends a pose the plug-in started; in the order the tick asks them.
inline constexpr std::array<MovementControl, 4> movementControls{{
    {"INPUT_MOVE_DOWN_ONLY", 0xD27782E3, 0.0f, -1.0f},
    {"INPUT_MOVE_UP_ONLY", 0x8FD015D8, 0.0f, 1.0f},
    {"INPUT_MOVE_LEFT_ONLY", 0x7065027D, -1.0f, 0.0f},
    {"INPUT_MOVE_RIGHT_ONLY", 0xB4E465B4, 1.0f, 0.0f},
}};

}  // namespace sedrin
