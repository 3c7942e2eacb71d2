#include "seating/PoseExit.h"

#include <cmath>

#include "support/MovementControls.h"
#include "world/CameraNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// The game's sleeping and camp scripts aim a directed exit this far to the side.
constexpr float exitAimDistance = 5.0f;
constexpr int playerPad = 0;

}  // namespace

std::optional<Vector3> pushedWay() {
    float right = 0.0f;
    float forward = 0.0f;
    bool held = false;
    for (const MovementControl& control : movementControls) {
        if (!controlIsPressed(playerPad, control.hash)) continue;
        held = true;
        right += control.right;
        forward += control.forward;
    }
    if (!held) return std::nullopt;
    // Pushed both ways at once, or by a camera whose way is unknown: up in place.
    if (right == 0.0f && forward == 0.0f) return Vector3{};
    const float yaw = gameplayCameraRotation().z;
    if (!std::isfinite(yaw)) return Vector3{};
    constexpr double radiansPerDegree = 0.017453292519943295;
    const double yawRadians = static_cast<double>(yaw) * radiansPerDegree;
    // The game's yaw turns counter-clockwise from +y: the camera looks along (-sin, cos).
    const Vector3 ahead{static_cast<float>(-std::sin(yawRadians)),
                        static_cast<float>(std::cos(yawRadians)), 0.0f};
    const Vector3 rightOfCamera{ahead.y, -ahead.x, 0.0f};
    return normalizeVector(
        addVectors(scaleVector(rightOfCamera, right), scaleVector(ahead, forward)));
}

void standUpTowards(const GroundSpot& spot, Vector3 pushed, bool closedAhead) {
    const bool pushedSomeWay = pushed.x != 0.0f || pushed.y != 0.0f;
    if (const std::optional<Vector3> way =
            pushedSomeWay ? wayToGetUp(spot, pushed, closedAhead) : std::nullopt) {
        setDirectedScenarioExit(playerPed,
                                addVectors(playerCoords(), scaleVector(*way, exitAimDistance)));
    } else {
        setNormalScenarioExit(playerPed);
    }
    clearPedTasksForExit(playerPed);
}

}  // namespace sedrin
