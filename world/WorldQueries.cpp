#include "world/WorldQueries.h"

#include <cmath>
#include <optional>

#include "world/EntityNatives.h"
#include "world/PlayerPed.h"
#include "world/ProbeNatives.h"
#include "world/VectorMath.h"

namespace sedrin {
namespace {

constexpr int probeNotReady = 1;
// A probe waited for still not ready at this poll is given up, so that a probe the game never
// finishes cannot hold up seat recognition and the lean for the rest of the session.
constexpr int maxProbePolls = 100;

// Polls the probe until the game has its result. While the game reports the result as not ready
// the script yields a frame at a time, and once more after the poll that finds it ready; a probe
// still not ready at the 100th poll is given up without a further wait: nothing.
std::optional<ShapeTestResult> awaitProbe(int probe) {
    ShapeTestResult result;
    for (int poll = 1;; ++poll) {
        const bool ready = shapeTestStatus(probe, result) != probeNotReady;
        // A probe not ready at the first poll is polled again at once; from then on each poll is
        // followed by a frame, the one that finds the result ready included.
        if (poll > 1 && (ready || poll < maxProbePolls)) scriptWait(0);
        if (ready) return result;
        if (poll == maxProbePolls) return std::nullopt;
    }
}

// The game never finished the probe: it met nothing, whatever it wrote meanwhile.
ShapeTestResult orNoHit(const std::optional<ShapeTestResult>& result) {
    return result.value_or(ShapeTestResult{});
}

}  // namespace

Vector3 playerCoords() {
    return entityCoords(playerPed);
}

float entityDistance(EntityHandle a, EntityHandle b) {
    const Vector3 bPosition = entityCoords(b);
    const Vector3 aPosition = entityCoords(a);
    return distanceBetweenCoords(aPosition, bPosition);
}

float entityDistanceToPoint(EntityHandle entity, Vector3 point) {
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

ShapeTestResult probeLineWaited(Vector3 start, Vector3 end, int flags, EntityHandle ignore) {
    return orNoHit(awaitProbe(startLineProbe(start, end, flags, ignore)));
}

bool lineIsClear(Vector3 start, Vector3 end, int flags, EntityHandle ignore) {
    const std::optional<ShapeTestResult> result =
        awaitProbe(startLineProbe(start, end, flags, ignore));
    return result && !result->didHit();
}

ShapeTestResult probeCapsule(Vector3 start, Vector3 end, float radius, int flags,
                             EntityHandle ignore) {
    return orNoHit(awaitProbe(startCapsuleProbe(start, end, radius, flags, ignore)));
}

}  // namespace sedrin
