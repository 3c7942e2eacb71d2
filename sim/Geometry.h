#pragma once

// The geometry of the stand-in world: the solids that shape tests hit, the sweep that finds the
// first contact, and the game's conventions for angles (degrees; yaw counter-clockwise from +y,
// so an untilted entity faces (-sin yaw, cos yaw, 0)).

#include <optional>
#include <utility>
#include <vector>

#include "host/GameTypes.h"

namespace sim {

using sedrin::Vector3;

// A box standing upright, turned about the vertical by `yaw` degrees; halfSize is measured along
// the box's own right, forward and up axes.
struct UprightBox {
    Vector3 centre;
    Vector3 halfSize;
    float yaw = 0.0f;
};

// A prop's solid: one box, or several in the prop's own frame, as a chair's seat, backrest and
// arms are.
struct Solid {
    std::vector<UprightBox> parts;

    // Not explicit: wherever a scene gives a prop a solid, one box will do.
    Solid(UprightBox box) : parts{box} {}
    explicit Solid(std::vector<UprightBox> boxes) : parts(std::move(boxes)) {}
    // The upright box, unturned, that holds every part: the model's box the game gives.
    UprightBox bounds() const;
};

// Where a swept sphere first touches a solid: the fraction of the way from start to end, the
// point on the solid's surface and the surface's outward normal there.
struct Contact {
    float fraction = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// The first contact of a sphere of `radius` moved from `start` to `end` with `box`; a radius of
// 0 sweeps a line. A sweep that starts touching the box contacts it at fraction 0.
std::optional<Contact> sweepSphere(Vector3 start, Vector3 end, float radius, const UprightBox& box);

float distanceBetween(Vector3 a, Vector3 b);
float horizontalDistanceBetween(Vector3 a, Vector3 b);

// The forward unit vector of an entity with rotation (pitch, roll, yaw) in degrees.
Vector3 forwardOf(Vector3 rotation);
// The yaw in degrees, in (-180, 180], that makes an entity at `from` face `to` across the ground.
float yawToward(Vector3 from, Vector3 to);
// `offset`, given in the frame of an entity turned by `yaw` degrees, in world axes.
Vector3 rotateByYaw(Vector3 offset, float yaw);
// `offset`, given in the frame of an entity with rotation (pitch, roll, yaw) in degrees, in world
// axes: rolled about the entity's forward axis, pitched about its right one, then turned by its
// yaw, so that its forward axis is forwardOf(rotation). An upright entity's is rotateByYaw's.
Vector3 rotateByRotation(Vector3 offset, Vector3 rotation);
// The world direction `direction` in the frame of an entity of that rotation: rotateByRotation
// undone.
Vector3 unrotateByRotation(Vector3 direction, Vector3 rotation);
// The angle in degrees, in (-180, 180], to turn from yaw `from` to yaw `to` the short way.
float yawDifference(float from, float to);

}  // namespace sim
