/*
 * Supplies the world's geometry: distances, yaw and rotation conversions in degrees, and a sphere
 * swept along a segment against an upright box that may be turned about z. Public functions
 * convert Vector3 floats into a private double vector, work there and convert back, so rounding to
 * float happens only at the ends. sweepSphere relies on closestPoint and outwardNormal, which both
 * bring a point into the box's own frame by undoing its yaw.
 */
#include "sim/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;
// Closer than this counts as touching; keeps the sweep stable for probes that graze a surface.
constexpr double touch = 1e-6;  // metres

// The sweep works in doubles so that repeated halving stays exact enough.
struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec toVec(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 toVector3(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Turns about z, counter-clockwise seen from above: yaw 90 sends (1, 0, 0) to (0, 1, 0).
Vec turn(Vec v, double yawDegrees) {
    const double c = std::cos(yawDegrees * radiansPerDegree);
    const double s = std::sin(yawDegrees * radiansPerDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Turned about the x axis (pitch: +y towards +z) and about the y axis (roll: +z towards +x).
Vec pitch(Vec v, double degrees) {
    const double c = std::cos(degrees * radiansPerDegree);
    const double s = std::sin(degrees * radiansPerDegree);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vec roll(Vec v, double degrees) {
    const double c = std::cos(degrees * radiansPerDegree);
    const double s = std::sin(degrees * radiansPerDegree);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vec closestPoint(const UprightBox& box, Vec p) {
    // Undoing the yaw makes the box axis-aligned about the origin, so clamping each coordinate to
    // its half-size gives the nearest point; a point inside comes back unchanged.
    const Vec local = turn(p - toVec(box.centre), -box.yaw);
    const Vec clamped{std::clamp(local.x, -double{box.halfSize.x}, double{box.halfSize.x}),
                      std::clamp(local.y, -double{box.halfSize.y}, double{box.halfSize.y}),
                      std::clamp(local.z, -double{box.halfSize.z}, double{box.halfSize.z})};
    return toVec(box.centre) + turn(clamped, box.yaw);
}

// A corner of the box, each sign saying which end of its axis.
Vec corner(const UprightBox& box, int sx, int sy, int sz) {
    const Vec half{box.halfSize.x * static_cast<double>(sx),
                   box.halfSize.y * static_cast<double>(sy),
                   box.halfSize.z * static_cast<double>(sz)};
    return toVec(box.centre) + turn(half, box.yaw);
}

// The normal of the face the point lies on, or nearest to.
Vec outwardNormal(const UprightBox& box, Vec p) {
    const Vec local = turn(p - toVec(box.centre), -box.yaw);
    const double along[3] = {local.x, local.y, local.z};
    const double half[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
    int face = 0;
    double best = -1.0;
    for (int axis = 0; axis < 3; ++axis) {
        // Depth is the coordinate as a fraction of the half-size, so the axis where the point lies
        // furthest out wins; ties keep the earlier axis, and a zero half-size counts 0.
        const double depth = half[axis] > 0.0 ? std::abs(along[axis]) / half[axis] : 0.0;
        if (depth > best) {
            best = depth;
            face = axis;
        }
    }
    Vec normal;
    const double sign = along[face] < 0.0 ? -1.0 : 1.0;
    (face == 0 ? normal.x : face == 1 ? normal.y : normal.z) = sign;
    return turn(normal, box.yaw);
}

}  // namespace

UprightBox Solid::bounds() const {
    if (parts.empty()) return {};
    // Seeding with a real corner, not zeros, keeps the origin out of the result when every part
    // lies away from it.
    Vec low = corner(parts.front(), -1, -1, -1);
    Vec high = low;
    for (const UprightBox& part : parts) {
        for (const int sx : {-1, 1}) {
            for (const int sy : {-1, 1}) {
                for (const int sz : {-1, 1}) {
                    const Vec c = corner(part, sx, sy, sz);
                    low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
                    high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
                }
            }
        }
    }
    // The result has yaw 0: an axis-aligned box around all eight corners of every part, larger
    // than any part that is turned.
    return UprightBox{toVector3((low + high) * 0.5), toVector3((high - low) * 0.5), 0.0f};
}

std::optional<Contact> sweepSphere(Vector3 start, Vector3 end, float radius,
                                   const UprightBox& box) {
    const Vec from = toVec(start);
    const Vec path = toVec(end) - from;
    const auto centreAt = [&](double t) { return from + path * t; };
    const auto closestTo = [&](Vec p) { return closestPoint(box, p); };
    // The gap between the moving sphere and the box is convex along the path, so its minimum
    // is found by ternary search and the first contact by halving the stretch before it.
    const auto gap = [&](double t) {
        const Vec centre = centreAt(t);
        return length(centre - closestTo(centre)) - radius;
    };

    // A sphere already touching at the start gives t = 0 and skips both searches.
    double touching = gap(0.0) <= touch ? 0.0 : -1.0;
    if (touching < 0.0) {
        double low = 0.0;
        double high = 1.0;
        // The search stops at the first sampled t within touch; if none of a hundred rounds
        // touches, there is no contact.
        for (int i = 0; i < 100 && touching < 0.0; ++i) {
            const double a = low + (high - low) / 3.0;
            const double b = high - (high - low) / 3.0;
            const double gapA = gap(a);
            const double gapB = gap(b);
            if (gapA <= touch)
                touching = a;
            else if (gapB <= touch)
                touching = b;
            else if (gapA < gapB)
                high = b;
            else
                low = a;
        }
        if (touching < 0.0) return std::nullopt;
        double clear = 0.0;
        // touching holds a t that touches and clear one that does not; sixty halvings pin the
        // first touch to about 2^-60 of the path.
        for (int i = 0; i < 60; ++i) {
            const double middle = (clear + touching) / 2.0;
            (gap(middle) <= touch ? touching : clear) = middle;
        }
    }

    // The contact point is the box point nearest the sphere's centre at that fraction, and its
    // normal is that of the face it lies on.
    const Vec point = closestTo(centreAt(touching));
    const Vec normal = outwardNormal(box, point);
    return Contact{static_cast<float>(touching), toVector3(point), toVector3(normal)};
}

float distanceBetween(Vector3 a, Vector3 b) {
    return static_cast<float>(length(toVec(a) - toVec(b)));
}

float horizontalDistanceBetween(Vector3 a, Vector3 b) {
    // Dropping z gives the distance in the ground plane: (0, 0, 0) to (3, 4, 10) gives 5.
    return distanceBetween({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
}

Vector3 forwardOf(Vector3 rotation) {
    // Roll does not change the facing; yaw 0 and pitch 0 face +y, and yaw 90 gives (-1, 0, 0).
    const double pitch = rotation.x * radiansPerDegree;
    const double yaw = rotation.z * radiansPerDegree;
    return toVector3(
        {-std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch), std::sin(pitch)});
}

float yawToward(Vector3 from, Vector3 to) {
    const double dx = double{to.x} - from.x;
    const double dy = double{to.y} - from.y;
    if (dx == 0.0 && dy == 0.0) return 0.0f;
    // atan2(-dx, dy) measures from +y towards -x, matching turn: a target at (-1, 0) from the
    // origin gives 90.
    return static_cast<float>(std::atan2(-dx, dy) / radiansPerDegree);
}

Vector3 rotateByYaw(Vector3 offset, float yaw) {
    return toVector3(turn(toVec(offset), yaw));
}

Vector3 rotateByRotation(Vector3 offset, Vector3 rotation) {
    // With no pitch or roll, the yaw-only turn gives the same result with less work.
    if (rotation.x == 0.0f && rotation.y == 0.0f) return rotateByYaw(offset, rotation.z);
    return toVector3(turn(pitch(roll(toVec(offset), rotation.y), rotation.x), rotation.z));
}

Vector3 unrotateByRotation(Vector3 direction, Vector3 rotation) {
    if (rotation.x == 0.0f && rotation.y == 0.0f) return rotateByYaw(direction, -rotation.z);
    // Applies the inverse turns in reverse order, so it undoes rotateByRotation.
    return toVector3(roll(pitch(turn(toVec(direction), -rotation.z), -rotation.x), -rotation.y));
}

float yawDifference(float from, float to) {
    // fmod keeps the sign of to - from, so the checks fold it into (-180, 180]: from 350 to 10
    // gives -340, then 20.
    double turnBy = std::fmod(double{to} - from, 360.0);
    if (turnBy <= -180.0) turnBy += 360.0;
    if (turnBy > 180.0) turnBy -= 360.0;
    return static_cast<float>(turnBy);
}

}  // namespace sim
