/*
 * Keeps the staged ground as four lists (planes, rivers, interiors and the game's own points) and
 * answers each query by scanning them. Planes and rivers are scanned from the newest back, so what
 * was staged later wins where areas overlap. Where no plane covers a point, the ground is level at
 * z = 0 with an upward normal. Slopes, steps and river beds are all built as planes through
 * addPlane, so every plane's normal is unit length with a positive z part.
 */
#include "sim/Terrain.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "sim/Geometry.h"

namespace sim {
namespace {

constexpr Vector3 up{0.0f, 0.0f, 1.0f};

}  // namespace

void Terrain::addPlane(MapArea area, Vector3 through, Vector3 normal) {
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // A zero normal has z = 0 and is refused here, so the division below never divides by a zero
    // length; the kept z part stays positive, which groundAt divides by.
    if (!(normal.z > 0.0f)) throw std::invalid_argument("a ground plane must face up");
    planes_.push_back({area, through, {normal.x / length, normal.y / length, normal.z / length}});
}

void Terrain::addSlope(MapArea area, float degrees, float uphillYaw, float baseZ) {
    // The normal leans away from the uphill way, by the slope's angle.
    const Vector3 uphill = forwardOf({0.0f, 0.0f, uphillYaw});
    // The horizontal part of the normal points downhill with size sin(angle), and its z part is
    // cos(angle); addPlane then normalises the vector.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vector3 normal{-uphill.x * std::sin(radians), -uphill.y * std::sin(radians),
                         std::cos(radians)};
    const Vector3 centre{(area.minX + area.maxX) / 2.0f, (area.minY + area.maxY) / 2.0f, baseZ};
    addPlane(area, centre, normal);
}

void Terrain::addStep(MapArea area, float height) {
    // With a vertical normal every point of the plane has z = height, so the corner used as its
    // point makes no difference.
    addPlane(area, {area.minX, area.minY, height}, up);
}

void Terrain::addRiver(MapArea area, float bedZ, float surfaceZ) {
    // The bed is a level step, so groundAt returns bedZ inside the river, while waterSurfaceAt
    // returns the surface kept here.
    addStep(area, bedZ);
    rivers_.push_back({area, surfaceZ});
}

void Terrain::addInterior(MapArea area) {
    interiors_.push_back(area);
}

void Terrain::addGamePoint(Vector3 at) {
    gamePoints_.push_back(at);
}

GroundPoint Terrain::groundAt(Vector3 at) const {
    for (auto plane = planes_.rbegin(); plane != planes_.rend(); ++plane) {
        if (!plane->area.contains(at)) continue;
        const Vector3 n = plane->normal;
        const Vector3 p = plane->through;
        // Solves n·(q − p) = 0 for q's z. For example, with normal (−0.6, 0, 0.8), through (0, 0,
        // 0) and at.x = 2, z = 0 − (−1.2)/0.8 = 1.5.
        const float z = p.z - (n.x * (at.x - p.x) + n.y * (at.y - p.y)) / n.z;
        return {z, n};
    }
    return {0.0f, up};
}

std::optional<GroundPoint> Terrain::groundBelow(Vector3 from) const {
    const GroundPoint ground = groundAt(from);
    // A point exactly on the ground counts as above it; written as a negation, the test also
    // returns nothing for a NaN height.
    if (!(from.z >= ground.z)) return std::nullopt;
    return ground;
}

bool Terrain::outside(Vector3 at) const {
    for (const MapArea& interior : interiors_) {
        // A point in any interior is inside, so overlapping interiors need no ordering.
        if (interior.contains(at)) return false;
    }
    return true;
}

std::optional<float> Terrain::waterSurfaceAt(Vector3 at) const {
    for (auto river = rivers_.rbegin(); river != rivers_.rend(); ++river) {
        if (river->area.contains(at)) return river->surfaceZ;
    }
    return std::nullopt;
}

bool Terrain::gamePointWithin(Vector3 at, float radius) const {
    for (const Vector3& point : gamePoints_) {
        // Uses the full 3D distance, radius inclusive; with no points staged the answer is false.
        if (distanceBetween(point, at) <= radius) return true;
    }
    return false;
}

}  // namespace sim
