#include "seating/LedgeSpot.h"

#include <cmath>

#include "world/EntityNatives.h"
#include "world/GroundNatives.h"
#include "world/PlayerPed.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

constexpr float beyondReach = 0.7f;  // where the drop is measured, ahead of the feet
// The drop of a ledge one sits on, legs hanging: lower is a step, higher a cliff.
constexpr float lowestDrop = 0.45f;
constexpr float highestDrop = 1.5f;
// The edge lies where the ground ahead falls more than this below the feet's.
constexpr float edgeFall = 0.2f;
constexpr int edgeHalvings = 4;
constexpr float seatBackFromEdge = 0.05f;
constexpr float legsPastEdge = 0.3f;

// The height the drop ahead falls to: the ground found there, or the water's surface where it
// lies above that ground; nothing where neither answers.
std::optional<float> dropFloor(Vector3 beyond) {
    const GroundAnswer ground = groundBelow(beyond);
    std::optional<float> floor;
    if (ground.found && !std::isnan(ground.z)) floor = ground.z;
    const WaterAnswer water = testForWaterBelow(beyond);
    if (water.test == WaterTest::Water && !std::isnan(water.height) &&
        (!floor || water.height > *floor)) {
        floor = water.height;
    }
    return floor;
}

// Whether the ground at `at` (asked from the root's height) still carries the feet.
bool onTheLedge(Vector3 at, float feetZ) {
    const GroundAnswer ground = groundBelow(at);
    return ground.found && !std::isnan(ground.z) && !(ground.z < feetZ - edgeFall);
}

}  // namespace

std::optional<GroundSpot> measureLedgeSpot(Vector3 root, Vector3 forward) {
    const std::optional<Vector3> way = levelWay(forward);
    if (!way) return std::nullopt;
    const Vector3 level = *way;
    const std::optional<float> feetZ = feetGroundBelow(root);
    if (!feetZ) return std::nullopt;
    const std::optional<float> floor = dropFloor(pointAlong(root, level, beyondReach));
    if (!floor || !(*feetZ - *floor >= lowestDrop && *feetZ - *floor <= highestDrop))
        return std::nullopt;

    // The edge lies between the feet, on the ledge, and the drop: halved towards it.
    float onLedge = 0.0f;
    float pastEdge = beyondReach;
    for (int i = 0; i < edgeHalvings; ++i) {
        const float middle = (onLedge + pastEdge) / 2.0f;
        (onTheLedge(pointAlong(root, level, middle), *feetZ) ? onLedge : pastEdge) = middle;
    }
    const float edge = (onLedge + pastEdge) / 2.0f;

    const Vector3 feet{root.x, root.y, *feetZ};
    const Vector3 knees = addVectors(feet, {0.0f, 0.0f, legsProbeHeight});
    if (!lineIsClear(knees, pointAlong(knees, level, edge + legsPastEdge), probeSolid, playerPed))
        return std::nullopt;
    // The drop may be over water; the feet may not.
    if (entityIsInWater(playerPed) || testForWaterBelow(root).test == WaterTest::Water)
        return std::nullopt;
    if (!collisionIsOutside(feet)) return std::nullopt;
    // The game's own ledge seats, authored in some places, offer its prompt on the key.
    if (scenarioExistsInArea(feet, gameScenarioRadius, playerPed)) return std::nullopt;

    const Vector3 seat = pointAlong(feet, level, edge - seatBackFromEdge);
    return GroundSpot{seat, level, root.z, headingOf(level)};
}

}  // namespace sedrin
