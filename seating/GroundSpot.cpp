#include "seating/GroundSpot.h"

#include <cmath>

#include "world/EntityNatives.h"
#include "world/GroundNatives.h"
#include "world/PlayerPed.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// The feet's ground lies this far below the root; a wagon's, a train's or a boat's floor stands
// higher above the map's ground the game answers with, and is refused. Metres.
constexpr float feetBelowRootMin = 0.7f;
constexpr float feetBelowRootMax = 1.3f;
constexpr float legsReach = 0.9f;      // where the legs go, ahead of the feet
constexpr float sideReach = 0.3f;      // to either side of the feet
constexpr float evenWithin = 0.1f;     // the ground there, above or below the feet's
constexpr float levelNormalZ = 0.94f;  // a slope of about 20 degrees at most
constexpr float gameScenarioRadius = 1.5f;
constexpr float legsProbeHeight = 0.4f;  // above the feet's ground
// Getting up: the ground this far that way within `standEvenWithin` of the feet's, and nothing
// in the way out to `standClearReach`.
constexpr float standReach = 0.6f;
constexpr float standEvenWithin = 0.2f;
constexpr float standClearReach = 0.8f;
// The map, vehicles, peds and objects: anything the player would sit or stand into.
constexpr int anythingSolid = probeMap | probeVehicles | probePeds | probeObjects;

bool isUnit(Vector3 v) {
    return std::abs(dotProduct(v, v) - 1.0f) < 0.02f;
}

// The map's ground below `from`, where the game found one with a sound, level normal.
std::optional<float> levelGroundBelow(Vector3 from) {
    const GroundAnswer ground = groundBelow(from);
    if (!ground.found || std::isnan(ground.z) || !isUnit(ground.normal) ||
        !(ground.normal.z >= levelNormalZ)) {
        return std::nullopt;
    }
    return ground.z;
}

bool evenWith(std::optional<float> ground, float feetZ, float within) {
    return ground && std::abs(*ground - feetZ) <= within;
}

Vector3 along(Vector3 from, Vector3 way, float distance) {
    return addVectors(from, scaleVector(way, distance));
}

bool roomTowards(const GroundSpot& spot, Vector3 way) {
    const Vector3 rootAbove{spot.feet.x, spot.feet.y, spot.rootZ};
    if (!evenWith(levelGroundBelow(along(rootAbove, way, standReach)), spot.feet.z,
                  standEvenWithin)) {
        return false;
    }
    const Vector3 knees = addVectors(spot.feet, {0.0f, 0.0f, legsProbeHeight});
    return lineIsClear(knees, along(knees, way, standClearReach), anythingSolid, playerPed);
}

}  // namespace

std::optional<GroundSpot> measureGroundSpot(Vector3 root, Vector3 forward) {
    const Vector3 level = normalizeVector({forward.x, forward.y, 0.0f});
    if (level.x == 0.0f && level.y == 0.0f) return std::nullopt;
    const Vector3 right{level.y, -level.x, 0.0f};

    const std::optional<float> feetZ = levelGroundBelow(root);
    if (!feetZ || !(root.z - *feetZ >= feetBelowRootMin && root.z - *feetZ <= feetBelowRootMax))
        return std::nullopt;
    const Vector3 legs = along(root, level, legsReach);
    for (const Vector3 around :
         {legs, along(root, right, sideReach), along(root, right, -sideReach)}) {
        if (!evenWith(levelGroundBelow(around), *feetZ, evenWithin)) return std::nullopt;
    }
    const Vector3 feet{root.x, root.y, *feetZ};
    if (!collisionIsOutside(feet)) return std::nullopt;
    // Where the game offers a seat of its own (a campfire's, a ledge's), its prompt is the one on
    // the key.
    if (scenarioExistsInArea(feet, gameScenarioRadius, playerPed)) return std::nullopt;
    if (entityIsInWater(playerPed) || testForWaterBelow(root) == WaterTest::Water ||
        testForWaterBelow(legs) == WaterTest::Water) {
        return std::nullopt;
    }
    const Vector3 knees = addVectors(feet, {0.0f, 0.0f, legsProbeHeight});
    if (!lineIsClear(knees, along(knees, level, legsReach), anythingSolid, playerPed))
        return std::nullopt;

    constexpr float degreesPerRadian = 57.29577951308232f;
    float heading = static_cast<float>(
                        std::atan2(-static_cast<double>(level.x), static_cast<double>(level.y))) *
                    degreesPerRadian;
    if (heading < 0.0f) heading += 360.0f;
    return GroundSpot{feet, level, root.z, heading};
}

std::optional<Vector3> wayToGetUp(const GroundSpot& spot, Vector3 way) {
    if (roomTowards(spot, way)) return way;
    const Vector3 opposite = scaleVector(way, -1.0f);
    if (roomTowards(spot, opposite)) return opposite;
    return std::nullopt;
}

}  // namespace sedrin
