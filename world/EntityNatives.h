#pragma once

// Natives about entities: where they are, which way they face, how fast they move, what they are.

#include "host/NativeCall.h"
#include "world/ShapeTestResult.h"

namespace sedrin {

namespace native {
inline constexpr Native<Vector3, EntityHandle, bool, bool> entityCoords{0xA86D5F069399F44D};
inline constexpr Native<Vector3, EntityHandle> entityForward{0x2412D9C05BB09B97};
inline constexpr Native<Vector3, EntityHandle, int> entityRotation{0xE09CAF86C32CB48F};
inline constexpr Native<float, EntityHandle> entitySpeed{0xFB6BA510A533DF81};
inline constexpr Native<Hash, EntityHandle> entityModel{0xDA76A9F39210D365};
inline constexpr Native<bool, EntityHandle> entityIsObject{0x0A27A546A375FDEF};
inline constexpr Native<bool, EntityHandle> entityIsInWater{0xDDE5C125AC446723};
inline constexpr Native<float, Vector3, Vector3, bool> distanceBetweenCoords{0x0BE7F4E3CDBAFB28};
inline constexpr Native<void, Hash, SlotVector3*, SlotVector3*> modelDimensions{0xDCB8DDD5D054A7E7};
}  // namespace native

// The box a model's props fill, in the model's own frame (x across, y front to back, z up),
// arms and backrests included; its origin need not be the box's centre.
struct ModelBox {
    Vector3 minimum;
    Vector3 maximum;
};

// The entity's position in the world.
inline Vector3 entityCoords(EntityHandle entity) {
    return call(native::entityCoords, entity, /*alive=*/true, /*realCoords=*/false);
}

// The entity's forward unit vector.
inline Vector3 entityForward(EntityHandle entity) {
    return call(native::entityForward, entity);
}

// The entity's rotation in degrees: (pitch, roll, yaw), rotation order 2.
inline Vector3 entityRotation(EntityHandle entity) {
    return call(native::entityRotation, entity, /*rotationOrder=*/2);
}

// The entity's speed in metres per second.
inline float entitySpeed(EntityHandle entity) {
    return call(native::entitySpeed, entity);
}

// The hash of the entity's model name.
inline Hash entityModel(EntityHandle entity) {
    return call(native::entityModel, entity);
}

// Whether the entity is an object (a prop), as opposed to a ped or a vehicle.
inline bool entityIsObject(EntityHandle entity) {
    return call(native::entityIsObject, entity);
}

// Whether the entity is in water: a ped wading in a river or swimming.
inline bool entityIsInWater(EntityHandle entity) {
    return call(native::entityIsInWater, entity);
}

// The model's box as the game knows it; the zero box where the game writes nothing.
inline ModelBox modelDimensions(Hash model) {
    SlotVector3 minimum;
    SlotVector3 maximum;
    call(native::modelDimensions, model, &minimum, &maximum);
    return {minimum.value(), maximum.value()};
}

// Straight-line distance between two points, in metres.
inline float distanceBetweenCoords(Vector3 a, Vector3 b) {
    return call(native::distanceBetweenCoords, a, b, /*useZ=*/true);
}

}  // namespace sedrin
