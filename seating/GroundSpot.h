#pragma once

#include <optional>

#include "host/GameTypes.h"

namespace sedrin {

// A spot of bare, level, dry ground outdoors where the player may sit, as measured from where
// they stand.
struct GroundSpot {
    Vector3 feet;          // the ground under the player's feet
    Vector3 level;         // the way the player faces, level and of unit length
    float rootZ = 0.0f;    // the height the player's root stood at, where the ground is asked from
    float heading = 0.0f;  // the player's heading, degrees, as the game turns a point
};

// The spot of a player whose root stands at `root`, facing `forward`: the map's ground at the
// feet, where the legs go and to either side, found, level and even; outdoors; no point of the
// game's own near; no water; nothing in the way of the legs. Nothing when any of those fails,
// asked in that order up to the first that does.
std::optional<GroundSpot> measureGroundSpot(Vector3 root, Vector3 forward);

// The level way the player gets up from `spot` when pushed towards `way`: `way` where there is
// room, else the opposite way where there is, else nothing (the game's own exit, in place). With
// `closedAhead` (a ledge's drop, a rail) no way within 60 degrees of the way the spot faces is
// taken: a push that way is turned straight back.
std::optional<Vector3> wayToGetUp(const GroundSpot& spot, Vector3 way, bool closedAhead = false);

// What the sitting spots share: the line the legs take is probed this high above the feet's
// ground, and a point of the game's own this near the feet offers its prompt on the key instead.
inline constexpr float legsProbeHeight = 0.4f;     // metres
inline constexpr float gameScenarioRadius = 1.5f;  // metres

// The way `forward` points, level and of unit length; nothing for a way straight up or down.
std::optional<Vector3> levelWay(Vector3 forward);

// The level ground under the feet of a player whose root stands at `root`: 0.7 to 1.3 m below
// it, which refuses the floor of a wagon, a train or a boat, whose ground is the map's below.
std::optional<float> feetGroundBelow(Vector3 root);

// The game's heading, in degrees from 0 to 360, of a level way.
float headingOf(Vector3 level);

// The map's ground below `from` where the game found one with a sound, level normal (about 20
// degrees at most); nothing elsewhere.
std::optional<float> levelGroundBelow(Vector3 from);

}  // namespace sedrin
