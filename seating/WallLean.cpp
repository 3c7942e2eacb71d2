#include "seating/WallLean.h"

#include <array>
#include <cmath>

#include "host/CoreNatives.h"
#include "host/PlayerPed.h"
#include "seating/LeanNatives.h"
#include "world/Prompt.h"
#include "world/VectorMath.h"
#include "world/WorldNatives.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

constexpr const char* kLeanScenario = "WORLD_HUMAN_LEAN_BACK_WALL";
// How long the player must have stood still before the prompt is offered.
constexpr std::int32_t kSettleTimeMs = 500;
// Both diagonal probes must end closer than this to the player, in metres.
constexpr float kWallReach = 1.0f;
constexpr float kProbeLength = 1.0f;
// The player turns to face a point this far from the wall, so their back is to it, in metres.
constexpr float kFacingDistance = 10.0f;
constexpr float kWalkSpeed = 1.0f;
constexpr std::int32_t kWalkTimeLimitMs = 4000;
constexpr float kWalkStoppingDistance = 0.5f;  // metres
constexpr std::int32_t kTurnDurationMs = 2000;
constexpr std::int32_t kLeanUntilCleared = -1;
constexpr int kPad = 0;
// The game's four single-direction movement controls: down, up, left, right.
constexpr std::array<Hash, 4> movementControlHashes{0xD27782E3, 0x8FD015D8, 0x7065027D,
                                                    0xB4E465B4};

bool movementControlHeld() {
    for (const Hash control : movementControlHashes) {
        if (controlIsPressed(kPad, control)) return true;
    }
    return false;
}

// Standing still (a speed that is not a number counts as still), free of any scenario, hands
// empty, not in cover, not crouching, not climbing, on foot.
bool playerMayLean() {
    const float speed = entitySpeed(playerPed);
    return (speed == 0.0f || std::isnan(speed)) && !pedIsUsingAnyScenario(playerPed) &&
           pedCurrentWeapon(playerPed) == unarmedWeaponHash && !pedIsInCover(playerPed) &&
           !pedIsLeanBlocked(playerPed) && !pedIsClimbing(playerPed) && pedIsOnFoot(playerPed);
}

bool withinReach(Vector3 point) { return !(entityDistanceToPoint(point, playerPed) >= kWallReach); }

// Walk to the wall point, turn the back to the wall, lean until told otherwise.
void startLean(Vector3 wallA, Vector3 wallB) {
    const Vector3 wallPoint = scaleVector(addVectors(wallA, wallB), 0.5f);
    const Vector3 awayFromWall = normalizeVector(subtractVectors(playerCoords(), wallPoint));
    const Vector3 facing = addVectors(playerCoords(), scaleVector(awayFromWall, kFacingDistance));

    std::int32_t sequence = 0;
    openTaskSequence(&sequence);
    taskNavigateToCoord(0, wallPoint, kWalkSpeed, kWalkTimeLimitMs, kWalkStoppingDistance);
    taskTurnToFaceCoord(0, facing, kTurnDurationMs);
    taskStartScenarioInPlace(0, hashOfString(kLeanScenario), kLeanUntilCleared);
    closeTaskSequence(sequence);
    performTaskSequence(playerPed, sequence);
    // The game has a small pool of sequences; the ped keeps its own copy of the tasks.
    clearSequenceTask(&sequence);
}

}  // namespace

bool wallLeanStep(Prompt& leanPrompt) {
    if (pedIsUsingScenario(playerPed, hashOfString(kLeanScenario))) {
        leanPrompt.hide();
        setLeanSettleTimer(0);
        if (movementControlHeld()) clearPedTasks(playerPed);
        return false;
    }
    if (!playerMayLean()) {
        setLeanSettleTimer(0);
        leanPrompt.hide();
        return true;
    }
    if (leanSettleTimer() < kSettleTimeMs) return true;

    // Two probes, diagonally forward-right and forward-left: a wall squarely in front meets both.
    const Vector3 position = playerCoords();
    const Vector3 forward = entityForward(playerPed);
    const Vector3 right = entityRightVector(playerPed);
    const Vector3 wallA =
        probeLine(position, addVectors(forward, right), kProbeLength, kProbeMap, 0).endCoords.value();
    const Vector3 wallB = probeLine(position, subtractVectors(forward, right), kProbeLength,
                                    kProbeMap, 0)
                              .endCoords.value();
    if (!withinReach(wallA) || !withinReach(wallB)) {
        leanPrompt.hide();
        return true;
    }

    leanPrompt.show();
    if (leanPrompt.isCompleted()) startLean(wallA, wallB);
    return false;
}

}  // namespace sedrin
