#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

// The game's name of a native ("ENTITY::GET_ENTITY_COORDS"), or an empty view for a hash the
// game does not know.
std::string_view gameNativeName(std::uint64_t hash);

}  // namespace sim
