#pragma once

// Natives of the game's shape tests: probes swept through the world that report what they met.

#include "host/NativeCall.h"
#include "world/ShapeTestResult.h"

namespace sedrin {

namespace native {
inline constexpr Native<int, Vector3, Vector3, int, EntityHandle, int> startLineProbe{
    0x377906D8A31E5586};
inline constexpr Native<int, Vector3, Vector3, float, int, EntityHandle, int> startCapsuleProbe{
    0x28579D1B8F8AAC80};
inline constexpr Native<int, int, std::int32_t*, SlotVector3*, SlotVector3*, EntityHandle*>
    shapeTestStatus{0xEDE8AC7C5108FB1D};
}  // namespace native

// Starts a line probe; the game answers it at once.
inline int startLineProbe(Vector3 from, Vector3 to, int flags, EntityHandle ignore) {
    return call(native::startLineProbe, from, to, flags, ignore, /*p8=*/7);
}

// Starts a capsule sweep; its result may take frames to be ready.
inline int startCapsuleProbe(Vector3 from, Vector3 to, float radius, int flags,
                             EntityHandle ignore) {
    return call(native::startCapsuleProbe, from, to, radius, flags, ignore, /*p9=*/4);
}

// Lets the game fill `result` for the probe; 1 means the result is not ready yet. The game
// takes the normal's address before the entity's.
inline int shapeTestStatus(int probe, ShapeTestResult& result) {
    return call(native::shapeTestStatus, probe, &result.hit, &result.endCoords,
                &result.surfaceNormal, &result.entityHit);
}

}  // namespace sedrin
