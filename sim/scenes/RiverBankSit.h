#pragma once

#include "sim/SceneDriver.h"
#include "sim/ScenePicture.h"
#include "sim/Scenes.h"

namespace sim {

// A river bank where Arthur sits on the ground, staged around `bank`, the spot on the bank where
// he stops: level, dry grass, the river beginning 1.8 m to the north of it (+y), and a wall 0.7 m
// to the west, on his left as he faces the water.
struct RiverBank {
    Vector3 bank;  // where the player's root stands on the bank

    // Puts the river and the wall into the world and names them on the picture.
    void stage(World& world, ScenePicture& picture) const;
    // Arthur walks to the bank from `from` (south of it), facing the water; waits, is offered
    // "Sit" and sits on the ground; then the player pushes left, into the wall, and Arthur gets up
    // to his right. `groundSitEnabled` and `delayMs` are what the game folder's Sedrin.ini says.
    // False when the scene cannot go on.
    bool sitOnTheBank(Sim& sim, SceneDriver& driver, ScenePicture& picture, SceneLog& log,
                      Vector3 from, bool groundSitEnabled, int delayMs) const;
};

}  // namespace sim
