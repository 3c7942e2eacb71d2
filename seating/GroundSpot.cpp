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

// The feet's ground lies this far below the root. Metres.
constexpr float feetBelowRootMin = 0.7f;
constexpr float feetBelowRootMax = 1.3f;
constexpr float legsReach = 0.9f;      // where the legs go, ahead of the feet
constexpr float sideReach = 0.3f;      // to either side of the feet
constexpr float evenWithin = 0.1f;     // the ground there, above or below the feet's
constexpr float levelNormalZ = 0.94f;  // a slope of about 20 degrees at most
// Getting up: the ground this far that way within `standEvenWithin` of the feet's, and nothing
// in the way out to `standClearReach`.
constexpr float standReach = 0.6f;
constexpr float standEvenWithin = 0.2f;
constexpr float standClearReach = 0.8f;

bool isUnit(Vector3 v) {
    return std::abs(dotProduct(v, v) - 1.0f) < 0.02f;
}

bool evenWith(std::optional<float> ground, float feetZ, float within) {
    return ground && std::abs(*ground - feetZ) <= within;
}

bool roomTowards(const GroundSpot& spot, Vector3 way) {
    const Vector3 rootAbove{spot.feet.x, spot.feet.y, spot.rootZ};
    if (!evenWith(levelGroundBelow(pointAlong(rootAbove, way, standReach)), spot.feet.z,
                  standEvenWithin)) {
        return false;
    }
    const Vector3 knees = addVectors(spot.feet, {0.0f, 0.0f, legsProbeHeight});
    return lineIsClear(knees, pointAlong(knees, way, standClearReach), probeSolid, playerPed);
}

}  // namespace

std::optional<float> levelGroundBelow(Vector3 from) {
    const GroundAnswer ground = groundBelow(from);
    if (!ground.found || std::isnan(ground.z) || !isUnit(ground.normal) ||
        !(ground.normal.z >= levelNormalZ)) {
        return std::nullopt;
    }
    return ground.z;
}

std::optional<Vector3> levelWay(Vector3 forward) {
    const Vector3 level = normalizeVector({forward.x, forward.y, 0.0f});
    if (level.x == 0.0f && level.y == 0.0f) return std::nullopt;
    return level;
}

std::optional<float> feetGroundBelow(Vector3 root) {
    const std::optional<float> feetZ = levelGroundBelow(root);
    if (!feetZ || !(root.z - *feetZ >= feetBelowRootMin && root.z - *feetZ <= feetBelowRootMax))
        return std::nullopt;
    return feetZ;
}

float headingOf(Vector3 level) {
    constexpr double degreesPerRadian = 57.29577951308232;
    const double heading =
        std::atan2(-static_cast<double>(level.x), static_cast<double>(level.y)) * degreesPerRadian;
    return static_cast<float>(heading < 0.0 ? heading + 360.0 : heading);
}

std::optional<GroundSpot> measureGroundSpot(Vector3 root, Vector3 forward) {
    const std::optional<Vector3> way = levelWay(forward);
    if (!way) return std::nullopt;
    const Vector3 level = *way;
    const Vector3 right{level.y, -level.x, 0.0f};

    const std::optional<float> feetZ = feetGroundBelow(root);
    if (!feetZ) return std::nullopt;
    const Vector3 legs = pointAlong(root, level, legsReach);
    for (const Vector3 around :
         {legs, pointAlong(root, right, sideReach), pointAlong(root, right, -sideReach)}) {
        if (!evenWith(levelGroundBelow(around), *feetZ, evenWithin)) return std::nullopt;
    }
    const Vector3 feet{root.x, root.y, *feetZ};
    if (!collisionIsOutside(feet)) return std::nullopt;
    // Where the game offers a seat of its own (a campfire's, a ledge's), its prompt is the one on
    // the key.
    if (scenarioExistsInArea(feet, gameScenarioRadius, playerPed)) return std::nullopt;
    if (entityIsInWater(playerPed) || testForWaterBelow(root).test == WaterTest::Water ||
        testForWaterBelow(legs).test == WaterTest::Water) {
        return std::nullopt;
    }
    const Vector3 knees = addVectors(feet, {0.0f, 0.0f, legsProbeHeight});
    if (!lineIsClear(knees, pointAlong(knees, level, legsReach), probeSolid, playerPed))
        return std::nullopt;

    return GroundSpot{feet, level, root.z, headingOf(level)};
}

std::optional<Vector3> wayToGetUp(const GroundSpot& spot, Vector3 way, bool closedAhead) {
    constexpr float aheadCos = 0.5f;  // cos 60 degrees
    const auto isAhead = [&](Vector3 candidate) {
        return closedAhead && dotProduct(candidate, spot.level) > aheadCos;
    };
    if (isAhead(way)) way = scaleVector(way, -1.0f);
    for (const Vector3 candidate : {way, scaleVector(way, -1.0f)}) {
        if (!isAhead(candidate) && roomTowards(spot, candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace sedrin
