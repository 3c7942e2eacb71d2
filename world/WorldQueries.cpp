#include "world/WorldQueries.h"

#include <cmath>

#include "host/PlayerPed.h"
#include "world/EntityNatives.h"
#include "world/ProbeNatives.h"
#include "world/VectorMath.h"

namespace sedrin {
namespace {

constexpr int probeNotReady = 1;

}  // namespace

Vector3 playerCoords() {
    return entityCoords(playerPed);
}

float entityDistance(EntityHandle a, EntityHandle b) {
    const Vector3 bPosition = entityCoords(b);
    const Vector3 aPosition = entityCoords(a);
    return distanceBetweenCoords(aPosition, bPosition);
}

float entityDistanceToPoint(Vector3 point, EntityHandle entity) {
    return distanceBetweenCoords(entityCoords(entity), point);
}

Vector3 entityRightVector(EntityHandle entity) {
    const Vector3 rotation = entityRotation(entity);
    constexpr double radiansPerDegree = 0.017453292519943295;
    const double roll = static_cast<double>(rotation.y) * radiansPerDegree;
    const double yaw = static_cast<double>(rotation.z) * radiansPerDegree;
    const double tilt = std::cos(roll);
    return {static_cast<float>(std::cos(yaw) * tilt), static_cast<float>(std::sin(yaw) * tilt),
            static_cast<float>(-std::sin(roll))};
}

ShapeTestResult probeLine(Vector3 start, Vector3 direction, float length, int flags,
                          EntityHandle ignore) {
    const Vector3 end = addVectors(start, scaleVector(direction, length));
    ShapeTestResult result;
    shapeTestStatus(startLineProbe(start, end, flags, ignore), result);
    return result;
}

ShapeTestResult probeCapsule(Vector3 start, Vector3 end, float radius, int flags,
                             EntityHandle ignore) {
    const int probe = startCapsuleProbe(start, end, radius, flags, ignore);
    ShapeTestResult result;
    if (shapeTestStatus(probe, result) == probeNotReady) {
        int status = probeNotReady;
        while (status == probeNotReady) {
            status = shapeTestStatus(probe, result);
            scriptWait(0);
        }
    }
    return result;
}

}  // namespace sedrin
