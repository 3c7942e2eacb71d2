#pragma once

// Natives about the gameplay camera, which on foot decides which way the movement controls move
// the player.

#include "host/NativeCall.h"

namespace sedrin {

namespace native {
inline constexpr Native<Vector3, int> gameplayCameraRotation{0x0252D2B5582957A6};
}  // namespace native

// The gameplay camera's rotation in degrees, (pitch, roll, yaw) in rotation order 2: z is the yaw
// the stick's up moves the player along.
inline Vector3 gameplayCameraRotation() {
    return call(native::gameplayCameraRotation, /*rotationOrder=*/2);
}

}  // namespace sedrin
