#include "seating/WallLean.h"

#include <cmath>

#include "seating/PoseGates.h"
#include "support/MovementControls.h"
#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/Prompt.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

constexpr const char* leanScenarioName = "WORLD_HUMAN_LEAN_BACK_WALL";
// How long the player must have stood still before the prompt is offered.
constexpr std::int32_t settleTimeMs = 500;
// Both diagonal probes must end closer than this to the player, in metres.
constexpr float wallReach = 1.0f;
constexpr float probeLength = 1.0f;
// The player turns to face a point this far from the wall, so their back is to it, in metres.
constexpr float facingDistance = 10.0f;
constexpr float walkSpeed = 1.0f;
constexpr std::int32_t walkTimeLimitMs = 4000;
constexpr float walkStoppingDistance = 0.5f;  // metres
constexpr std::int32_t turnDurationMs = 2000;
constexpr std::int32_t leanUntilCleared = -1;
constexpr int playerPad = 0;
// A lean given to the player begins within the walk's time limit and the turn; with the lean
// turned off, one not seen by this many ticks (seconds at the game's frame rates) is forgotten.
constexpr int leanBeginTickLimit = 1000;
// While a sequence is open, tasks are given to no ped: they are queued in the sequence.
constexpr EntityHandle queuedInSequence = 0;
bool movementControlHeld() {
    for (const MovementControl& control : movementControls) {
        if (controlIsPressed(playerPad, control.hash)) return true;
    }
    return false;
}

bool withinReach(Vector3 point) {
    return !(entityDistanceToPoint(playerPed, point) >= wallReach);
}

// Walk to the wall point, turn the back to the wall, lean until told otherwise.
void startLean(Vector3 wallA, Vector3 wallB) {
    const Vector3 wallPoint = scaleVector(addVectors(wallA, wallB), 0.5f);
    const Vector3 awayFromWall = normalizeVector(subtractVectors(playerCoords(), wallPoint));
    const Vector3 facing = addVectors(playerCoords(), scaleVector(awayFromWall, facingDistance));

    TaskSequence sequence = 0;
    openTaskSequence(&sequence);
    taskNavigateToCoord(queuedInSequence, wallPoint, walkSpeed, walkTimeLimitMs,
                        walkStoppingDistance);
    taskTurnToFaceCoord(queuedInSequence, facing, turnDurationMs);
    taskStartScenarioInPlace(queuedInSequence, hashOfString(leanScenarioName), leanUntilCleared);
    closeTaskSequence(sequence);
    performTaskSequence(playerPed, sequence);
    // The game has a small pool of sequences; the ped keeps its own copy of the tasks.
    clearSequenceTask(&sequence);
}

}  // namespace

Attention WallLean::tendUnderWay(const Settings& settings) {
    const bool enabled = settings.lean.enabled;
    if (!enabled && !progress_.started) return Attention::Free;
    if (pedIsUsingScenario(playerPed, hashOfString(leanScenarioName))) {
        progress_.seenLeaning = true;
        prompt_.prompt().hide();
        setLeanSettleTimer(0);
        if (movementControlHeld()) clearPedTasks(playerPed);
        return Attention::Taken;
    }
    if (progress_.seenLeaning) progress_ = {};
    if (!enabled && ++progress_.ticksSinceStart >= leanBeginTickLimit) progress_ = {};
    return Attention::Free;
}

Attention WallLean::offer(const Settings& settings, Stillness& stillness) {
    if (!settings.lean.enabled) return Attention::Free;
    Prompt& prompt = prompt_.prompt();
    stillness.asked = true;
    stillness.still = playerIsFreeToPose();
    if (!stillness.still) {
        setLeanSettleTimer(0);
        prompt.hide();
        return Attention::Free;
    }
    stillness.forMs = leanSettleTimer();
    if (*stillness.forMs < settleTimeMs) return Attention::Free;

    // Two probes, diagonally forward-right and forward-left: a wall squarely in front meets both.
    const Vector3 position = playerCoords();
    const Vector3 forward = entityForward(playerPed);
    const Vector3 right = entityRightVector(playerPed);
    stillness.placed = true;
    stillness.position = position;
    stillness.forward = forward;
    const Vector3 wallA =
        probeLine(position, addVectors(forward, right), probeLength, probeMap, 0).endCoords.value();
    const Vector3 wallB =
        probeLine(position, subtractVectors(forward, right), probeLength, probeMap, 0)
            .endCoords.value();
    if (!withinReach(wallA) || !withinReach(wallB)) {
        prompt.hide();
        return Attention::Free;
    }

    prompt.show();
    if (prompt.isCompleted()) {
        startLean(wallA, wallB);
        progress_ = {.started = true};
    }
    return Attention::Taken;
}

}  // namespace sedrin
