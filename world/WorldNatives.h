#pragma once

// Natives that report on entities and peds, measure distances and run probes.

#include "host/NativeCall.h"
#include "world/ShapeTestResult.h"

namespace sedrin {

// The game's hash of WEAPON_UNARMED: the current weapon of a ped with empty hands.
inline constexpr Hash unarmedWeaponHash = 0xA2719263;

inline constexpr Native<float, Vector3, Vector3, bool> kDistanceBetweenCoords{
    0x0BE7F4E3CDBAFB28, "distanceBetweenCoords"};
inline constexpr Native<Vector3, EntityHandle> kEntityForward{0x2412D9C05BB09B97, "entityForward"};
inline constexpr Native<Vector3, EntityHandle, int> kEntityRotation{0xE09CAF86C32CB48F,
                                                                    "entityRotation"};
inline constexpr Native<float, EntityHandle> kEntitySpeed{0xFB6BA510A533DF81, "entitySpeed"};
inline constexpr Native<bool, EntityHandle> kPedIsOnFoot{0x01FEE67DB37F59B2, "pedIsOnFoot"};
inline constexpr Native<bool, EntityHandle, Hash*, int, int, int> kPedCurrentWeapon{
    0x3A87E44BB9A01D54, "pedCurrentWeapon"};
inline constexpr Native<bool, Vector3, float, int, int, EntityHandle*, int, int, int, int>
    kClosestPed{0xC33AB876A77F8164, "closestPed"};
inline constexpr Native<int, Vector3, Vector3, int, EntityHandle, int> kStartLineProbe{
    0x377906D8A31E5586, "startLineProbe"};
inline constexpr Native<int, Vector3, Vector3, float, int, EntityHandle, int> kStartCapsuleProbe{
    0x28579D1B8F8AAC80, "startCapsuleProbe"};
inline constexpr Native<int, int, std::int32_t*, SlotVector3*, SlotVector3*, EntityHandle*>
    kShapeTestStatus{0xEDE8AC7C5108FB1D, "shapeTestStatus"};

// Straight-line distance between two points, in metres.
inline float distanceBetweenCoords(Vector3 a, Vector3 b) {
    return call(kDistanceBetweenCoords, a, b, true);
}

// The entity's forward unit vector.
inline Vector3 entityForward(EntityHandle entity) {
    return call(kEntityForward, entity);
}

// The entity's rotation in degrees: (pitch, roll, yaw), rotation order 2.
inline Vector3 entityRotation(EntityHandle entity) {
    return call(kEntityRotation, entity, 2);
}

// The entity's speed in metres per second.
inline float entitySpeed(EntityHandle entity) {
    return call(kEntitySpeed, entity);
}

// Whether the ped stands on its own feet: not riding, not in a vehicle.
inline bool pedIsOnFoot(EntityHandle ped) {
    return call(kPedIsOnFoot, ped);
}

// The weapon the ped holds; 0 when the game tells nothing, which reads as armed.
inline Hash pedCurrentWeapon(EntityHandle ped) {
    Hash weapon = 0;
    call(kPedCurrentWeapon, ped, &weapon, 0, 0, 0);
    return weapon;
}

// The ped nearest to `point` within `radius` metres, the player included; 0 when there is none.
inline EntityHandle closestPed(Vector3 point, float radius) {
    EntityHandle ped = 0;
    call(kClosestPed, point, radius, 1, 0, &ped, 0, 0, 26, 26);
    return ped;
}

// Starts a line probe; the game answers it at once.
inline int startLineProbe(Vector3 from, Vector3 to, int flags, EntityHandle ignore) {
    return call(kStartLineProbe, from, to, flags, ignore, 7);
}

// Starts a capsule sweep; its result may take frames to be ready.
inline int startCapsuleProbe(Vector3 from, Vector3 to, float radius, int flags,
                             EntityHandle ignore) {
    return call(kStartCapsuleProbe, from, to, radius, flags, ignore, 4);
}

// Lets the game fill `result` for the probe; 1 means the result is not ready yet. The game
// takes the normal's address before the entity's.
inline int shapeTestStatus(int probe, ShapeTestResult& result) {
    return call(kShapeTestStatus, probe, &result.hit, &result.endCoords, &result.surfaceNormal,
                &result.entityHit);
}

}  // namespace sedrin
