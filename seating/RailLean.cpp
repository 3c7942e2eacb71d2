#include "seating/RailLean.h"

#include <cmath>

#include "seating/PoseExit.h"
#include "world/GroundNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

constexpr std::int32_t settleTimeMs = 500;  // as the wall lean's
// The probes, in metres above the feet's ground: at the waist something stands 0.3 to 0.8 m
// ahead; at the head nothing within 1 m (a rail, not a wall); and 0.25 m beyond what the waist
// met, nothing from 1.3 down to 0.6 m (a thin top: a counter, a bar or a sill is deep).
constexpr float waistHeight = 1.0f;
constexpr float nearestRail = 0.3f;
constexpr float farthestRail = 0.8f;
constexpr float headHeight = 1.6f;
constexpr float headReach = 1.0f;
constexpr float beyondTop = 0.25f;
constexpr float topProbeFrom = 1.3f;
constexpr float topProbeTo = 0.6f;
// The map and objects: a fence is either.
constexpr int mapAndObjects = probeMap | probeObjects;
// The player walks up to this far from the rail, as the wall lean walks to its wall.
constexpr float standOffRail = 0.45f;
constexpr float walkSpeed = 1.0f;
constexpr std::int32_t walkTimeLimitMs = 4000;
constexpr std::int32_t turnDurationMs = 2000;
// A lean given to the player begins within the walk's time limit and the turn; one not seen by
// this many ticks is forgotten.
constexpr int leanBeginTickLimit = 1000;
// While a sequence is open, tasks are given to no ped: they are queued in the sequence.
constexpr EntityHandle queuedInSequence = 0;

Vector3 raised(Vector3 at, float z) {
    return {at.x, at.y, z};
}

}  // namespace

std::optional<RailLean::RailSpot> RailLean::measure(Vector3 root, Vector3 forward) {
    const std::optional<Vector3> way = levelWay(forward);
    if (!way) return std::nullopt;
    const Vector3 level = *way;
    const GroundAnswer ground = groundBelow(root);
    if (!ground.found || std::isnan(ground.z)) return std::nullopt;
    const float feetZ = ground.z;

    const Vector3 waist = raised(root, feetZ + waistHeight);
    const ShapeTestResult rail =
        probeLineWaited(waist, pointAlong(waist, level, farthestRail), mapAndObjects, playerPed);
    if (!rail.didHit()) return std::nullopt;
    const Vector3 met = rail.endCoords.value();
    const Vector3 ahead = subtractVectors(met, waist);
    if (!(dotProduct(ahead, level) >= nearestRail)) return std::nullopt;

    const Vector3 head = raised(root, feetZ + headHeight);
    if (!lineIsClear(head, pointAlong(head, level, headReach), mapAndObjects, playerPed))
        return std::nullopt;
    const Vector3 beyond = pointAlong(met, level, beyondTop);
    if (!lineIsClear(raised(beyond, feetZ + topProbeFrom), raised(beyond, feetZ + topProbeTo),
                     mapAndObjects, playerPed)) {
        return std::nullopt;
    }
    const Vector3 feet{root.x, root.y, feetZ};
    return RailSpot{met, GroundSpot{feet, level, root.z, headingOf(level)}};
}

Attention RailLean::tendUnderWay(const Settings& /*settings*/) {
    if (!underWay_) return Attention::Free;
    UnderWay& lean = *underWay_;
    if (playerPed != lean.ped) {
        underWay_.reset();
        return Attention::Free;
    }
    if (pedIsUsingScenario(playerPed, lean.scenario)) {
        lean.seenLeaning = true;
        // A push stands the player up once, from where they lean, never into the rail.
        const std::optional<Vector3> pushed = pushedWay();
        if (pushed && !lean.standing) {
            const Vector3 at = playerCoords();
            GroundSpot stand = lean.stand;
            stand.feet = {at.x, at.y, stand.feet.z};
            standUpTowards(stand, *pushed, /*closedAhead=*/true);
        }
        lean.standing = pushed.has_value();
        return Attention::Taken;
    }
    if (lean.seenLeaning || ++lean.ticksWaiting >= leanBeginTickLimit) underWay_.reset();
    return Attention::Free;
}

Attention RailLean::offer(const Settings& settings, Stillness& stillness) {
    const PoseSettings& rail = settings.railLean;
    Prompt& prompt = prompt_.prompt();
    const auto notOffered = [&] {
        if (prompt.isShown()) prompt.hide();
        return Attention::Free;
    };
    if (!rail.enabled || stillness.seatAtHand) return notOffered();
    const std::optional<std::int64_t> stillForMs = clock_.stillForMs(stillness);
    if (!stillForMs) measured_ = {};
    if (!stillForMs || *stillForMs < settleTimeMs) return notOffered();

    placePlayer(stillness);
    if (measured_.stale(stillness)) {
        measured_ = {true, stillness.position, stillness.forward,
                     measure(stillness.position, stillness.forward)};
    }
    if (!measured_.spot) return notOffered();

    prompt.show();
    if (prompt.isCompleted()) startLean(rail, *measured_.spot);
    return Attention::Taken;
}

// Walk up to the rail, face it, lean on it until told otherwise.
void RailLean::startLean(const PoseSettings& settings, const RailSpot& spot) {
    const Hash scenario = hashOfString(settings.scenario.c_str());
    TaskSequence sequence = 0;
    openTaskSequence(&sequence);
    taskNavigateToCoord(queuedInSequence, spot.rail, walkSpeed, walkTimeLimitMs, standOffRail);
    taskTurnToFaceCoord(queuedInSequence, spot.rail, turnDurationMs);
    taskStartScenarioAtFence(queuedInSequence, scenario);
    closeTaskSequence(sequence);
    performTaskSequence(playerPed, sequence);
    // The game has a small pool of sequences; the ped keeps its own copy of the tasks.
    clearSequenceTask(&sequence);
    underWay_ = UnderWay{.ped = playerPed, .scenario = scenario, .stand = spot.stand};
    prompt_.prompt().hide();
    measured_ = {};
}

}  // namespace sedrin
