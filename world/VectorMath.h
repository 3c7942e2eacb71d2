#pragma once

// Single-precision vector arithmetic on world positions and directions.

#include "host/GameTypes.h"

namespace sedrin {

inline Vector3 scaleVector(Vector3 v, float s) {
    return {s * v.x, s * v.y, s * v.z};
}
inline Vector3 addVectors(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 subtractVectors(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The point `distance` along `way` from `from`.
inline Vector3 pointAlong(Vector3 from, Vector3 way, float distance) {
    return addVectors(from, scaleVector(way, distance));
}
inline float dotProduct(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 crossProduct(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector along v, or the zero vector when v has no length (or a length that is not a
// number). The length is taken in double precision, the products in single.
Vector3 normalizeVector(Vector3 v);

}  // namespace sedrin
