#include "seating/GroundSit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "seating/CoreTopUp.h"
#include "seating/PoseGates.h"
#include "support/Log.h"
#include "support/MovementControls.h"
#include "world/CameraNatives.h"
#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// A pose the game has not begun by then (the player walked off, a cut-scene) is given up.
constexpr int beginTickLimit = 150;
// The spot is measured again once the player has moved or turned this much since.
constexpr float remeasureDistance = 0.2f;             // metres
constexpr float remeasureFacingCos = 0.98480775301f;  // cos 10 degrees
// The game's sleeping and camp scripts aim a directed exit this far to the side.
constexpr float exitAimDistance = 5.0f;
constexpr int playerPad = 0;

// The level way the held movement controls push the player, by the gameplay camera: up is the
// camera's forward. Nothing when none is held, they cancel out or the camera's yaw is unknown.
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

float lengthOf(Vector3 v) {
    return std::sqrt(dotProduct(v, v));
}

}  // namespace

Attention GroundSit::tendUnderWay(const Settings& settings) {
    if (!underWay_) return Attention::Free;
    UnderWay& pose = *underWay_;
    // A new player ped (a death, a story switch) never sat here.
    if (playerPed != pose.ped) {
        endPose();
        return Attention::Free;
    }
    if (pedUsingScenarioPoint(pose.point) != playerPed) {
        if (pose.seated || ++pose.ticksWaiting >= beginTickLimit) {
            endPose();
            return Attention::Free;
        }
        // Restoration counts from the moment the player sits down.
        setCoreRestoreTimer(0);
        return Attention::Taken;
    }
    pose.seated = true;
    restoreCoresWhenDue(settings);
    // A push stands the player up once; let go and pushed again, it is asked again, in case the
    // game let the first pass.
    const std::optional<Vector3> pushed = pushedWay();
    if (pushed && !pose.standing) standUp(pose.spot, *pushed);
    pose.standing = pushed.has_value();
    return Attention::Taken;
}

Attention GroundSit::offer(const Settings& settings, Stillness& stillness) {
    const PoseSettings& ground = settings.groundSit;
    Prompt& prompt = prompt_.prompt();
    const auto notOffered = [&] {
        if (prompt.isShown()) prompt.hide();
        return Attention::Free;
    };
    if (!ground.enabled) return notOffered();
    if (!stillness.asked) {
        stillness.asked = true;
        stillness.still = playerIsFreeToPose();
    }
    if (!stillness.still) {
        stillSinceMs_.reset();
        measured_ = {};
        return notOffered();
    }
    // The wall lean times the player's standing still with its settle timer; without it, the
    // game timer does.
    std::int64_t stillForMs = 0;
    if (stillness.forMs) {
        stillForMs = *stillness.forMs;
    } else {
        const std::int32_t now = gameTimer();
        if (!stillSinceMs_) stillSinceMs_ = now;
        stillForMs = std::int64_t{now} - *stillSinceMs_;
    }
    if (stillForMs < ground.delayMs) return notOffered();

    if (!stillness.placed) {
        stillness.placed = true;
        stillness.position = playerCoords();
        stillness.forward = entityForward(playerPed);
    }
    const bool moved =
        !measured_.done ||
        !(lengthOf(subtractVectors(measured_.position, stillness.position)) <= remeasureDistance) ||
        !(dotProduct(measured_.forward, stillness.forward) >= remeasureFacingCos);
    if (moved) {
        measured_ = {true, stillness.position, stillness.forward,
                     measureGroundSpot(stillness.position, stillness.forward)};
    }
    if (!measured_.spot) return notOffered();

    prompt.show();
    if (prompt.isCompleted()) sitDown(ground, *measured_.spot);
    return Attention::Taken;
}

void GroundSit::sitDown(const PoseSettings& settings, const GroundSpot& spot) {
    const Hash scenario = hashOfString(settings.scenario.c_str());
    const ScenarioPoint point = createScenarioPoint(scenario, spot.feet, spot.heading);
    if (point == 0) {
        if (std::find(scenariosWithoutPoint_.begin(), scenariosWithoutPoint_.end(), scenario) ==
            scenariosWithoutPoint_.end()) {
            scenariosWithoutPoint_.push_back(scenario);
            char message[128];
            std::snprintf(message, sizeof message,
                          "the game made no point to sit on the ground with scenario %s",
                          settings.scenario.c_str());
            logMessage(message);
        }
        return;
    }
    // No stranger is sent to the point, nor takes it.
    setScenarioPointFlag(point, scenarioPointNoSpawn, true);
    setScenarioPointFlag(point, scenarioPointNoAttraction, true);
    taskUseScenarioPoint(playerPed, point, settings.animation.c_str());
    underWay_ = UnderWay{.ped = playerPed, .point = point, .spot = spot};
    prompt_.prompt().hide();
    measured_ = {};
}

void GroundSit::standUp(const GroundSpot& spot, Vector3 pushed) {
    const bool pushedSomeWay = pushed.x != 0.0f || pushed.y != 0.0f;
    if (const std::optional<Vector3> way =
            pushedSomeWay ? wayToGetUp(spot, pushed) : std::nullopt) {
        setDirectedScenarioExit(playerPed,
                                addVectors(playerCoords(), scaleVector(*way, exitAimDistance)));
    } else {
        setNormalScenarioExit(playerPed);
    }
    clearPedTasksForExit(playerPed);
}

void GroundSit::endPose() {
    if (scenarioPointExists(underWay_->point)) deleteScenarioPoint(underWay_->point);
    underWay_.reset();
}

}  // namespace sedrin
