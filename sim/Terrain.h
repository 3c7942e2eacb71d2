#pragma once

// The map's ground as the stand-in models it: the plane z = 0, outdoors and dry, unless a scene or
// a test stages something else on it: a slope, a step, a shallow river, an interior, the game's
// own scenario points. What is staged later lies over what was staged before where their areas
// meet. Props and walls are no part of it: the game's ground below a wagon is the map's.

#include <optional>
#include <vector>

#include "host/GameTypes.h"

namespace sim {

using sedrin::Vector3;

// A rectangle of the map, along the world's axes.
struct MapArea {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    bool contains(Vector3 at) const {
        return at.x >= minX && at.x <= maxX && at.y >= minY && at.y <= maxY;
    }
};

// The ground at a point: its height and its upward unit normal.
struct GroundPoint {
    float z = 0.0f;
    Vector3 normal{0.0f, 0.0f, 1.0f};
};

class Terrain {
  public:
    // A shallow river: its area and its water's surface.
    struct River {
        MapArea area;
        float surfaceZ = 0.0f;
    };

    // --- Staging.
    // The ground over `area` is the plane through `through` whose upward normal is `normal` (made
    // unit length; one with no upward part is refused).
    void addPlane(MapArea area, Vector3 through, Vector3 normal);
    // A slope: the ground over `area` rises `degrees` steeply towards yaw `uphillYaw` (the game's
    // yaw: counter-clockwise from +y), passing through height `baseZ` at the area's centre.
    void addSlope(MapArea area, float degrees, float uphillYaw, float baseZ = 0.0f);
    // A step: the ground over `area` is level at `height`.
    void addStep(MapArea area, float height);
    // A shallow river over `area`: its bed level at `bedZ`, its water's surface at `surfaceZ`.
    void addRiver(MapArea area, float bedZ, float surfaceZ);
    // An interior: the collision over `area` is not marked as outdoors.
    void addInterior(MapArea area);
    // A scenario point of the game's own, such as a campfire seat or a ledge, at `at`.
    void addGamePoint(Vector3 at);

    // --- What the natives ask.
    // The ground below `from`: nothing when `from` is below the ground there.
    std::optional<GroundPoint> groundBelow(Vector3 from) const;
    // The ground's height at the point's x and y, whatever its height.
    GroundPoint groundAt(Vector3 at) const;
    bool outside(Vector3 at) const;
    // The surface of the river at the point's x and y; nothing outside every river.
    std::optional<float> waterSurfaceAt(Vector3 at) const;
    // Whether one of the game's own points lies within `radius` metres of `at`.
    bool gamePointWithin(Vector3 at, float radius) const;
    const std::vector<Vector3>& gamePoints() const { return gamePoints_; }
    const std::vector<River>& rivers() const { return rivers_; }
    const std::vector<MapArea>& interiors() const { return interiors_; }

  private:
    struct Plane {
        MapArea area;
        Vector3 through;
        Vector3 normal;
    };

    std::vector<Plane> planes_;
    std::vector<River> rivers_;
    std::vector<MapArea> interiors_;
    std::vector<Vector3> gamePoints_;
};

}  // namespace sim
