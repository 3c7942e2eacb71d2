#pragma once

#include <cstdint>

namespace sedrin {

// A 32-bit game handle of a ped, object or vehicle; 0 names nothing.
using EntityHandle = std::int32_t;

// The game's 32-bit hash of a name (model, scenario, control, weapon).
using Hash = std::uint32_t;

// The game's handle of a text built by makeLiteralString; only ever handed back to the game.
using GameText = std::uint64_t;

// A position or direction in world space, in metres.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace sedrin
