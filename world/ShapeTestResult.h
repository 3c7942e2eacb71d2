#pragma once

#include <cstdint>

#include "host/GameTypes.h"

namespace sedrin {

// A Vector3 as the game writes it through an out-parameter: three 8-byte slots, each float in
// the low four bytes of its slot.
struct alignas(8) SlotVector3 {
    float x = 0.0f;
    std::uint32_t xHigh = 0;
    float y = 0.0f;
    std::uint32_t yHigh = 0;
    float z = 0.0f;
    std::uint32_t zHigh = 0;

    Vector3 value() const { return {x, y, z}; }
};
static_assert(sizeof(SlotVector3) == 24);

// The outcome of a probe, written by the game through the addresses handed to shapeTestStatus.
// Zero-filled before the probe, so a field the game leaves alone reads as 0.
struct ShapeTestResult {
    std::int32_t hit = 0;  // the game sets the lowest byte when the probe met something
    SlotVector3 endCoords;
    EntityHandle entityHit = 0;  // 0 for bare map geometry
    SlotVector3 surfaceNormal;

    bool didHit() const { return (hit & 0xFF) != 0; }
};

}  // namespace sedrin
