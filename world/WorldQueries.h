#pragma once

// Questions the seat and lean logic ask of the world, built from a few natives each.

#include "world/ShapeTestResult.h"

namespace sedrin {

// In the game's shape-test flags, 1 selects map geometry, 2 vehicles, 4 peds and 16 objects.
inline constexpr int probeMap = 1;
inline constexpr int probeVehicles = 2;
inline constexpr int probePeds = 4;
inline constexpr int probeObjects = 16;
// Anything a player would sit, stand or lean into: the map, vehicles, peds and objects.
inline constexpr int probeSolid = probeMap | probeVehicles | probePeds | probeObjects;

// The local player's position.
Vector3 playerCoords();

// Distance between two entities: b's position is asked for first, and a's is handed to the game
// first.
float entityDistance(EntityHandle a, EntityHandle b);

// Distance from the entity to a point; the entity's position is handed to the game first.
float entityDistanceToPoint(EntityHandle entity, Vector3 point);

// The unit vector to the entity's right, turned with its yaw and its roll: level while the entity
// is upright. Its pitch plays no part.
Vector3 entityRightVector(EntityHandle entity);

// A line probe from `start` along `direction` × `length`. The game answers line probes at once,
// so the result is read once and never waited for.
ShapeTestResult probeLine(Vector3 start, Vector3 direction, float length, int flags,
                          EntityHandle ignore);

// A line probe from `start` to `end`, waited for as a capsule sweep is (below): the probe that
// measures a seat's surface, which the game may answer frames later.
ShapeTestResult probeLineWaited(Vector3 start, Vector3 end, int flags, EntityHandle ignore);

// Whether a line probe from `start` to `end`, waited for as probeLineWaited, met nothing; a
// probe the game never finished tells nothing, so it is not clear.
bool lineIsClear(Vector3 start, Vector3 end, int flags, EntityHandle ignore);

// A capsule sweep from `start` to `end`. While the game reports the result as not ready the
// script yields a frame at a time, and once more after the poll that finds it ready. A probe still
// not ready at the 100th poll is given up without a further wait and reads as no hit.
ShapeTestResult probeCapsule(Vector3 start, Vector3 end, float radius, int flags,
                             EntityHandle ignore);

}  // namespace sedrin
