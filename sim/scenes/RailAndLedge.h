#pragma once

#include "sim/SceneDriver.h"
#include "sim/ScenePicture.h"
#include "sim/Scenes.h"

namespace sim {

// A fence to lean on and a porch edge to sit on, staged around the spots where Arthur stops, both
// facing east (+x): a fence 1.05 m high with a thin top 0.6 m ahead of `fence`, and a porch
// 0.6 m high under `porch`, its edge 0.3 m ahead of it, the map's ground below the edge.
struct FenceAndPorch {
    Vector3 fence;  // where the player's root stands, facing the fence
    Vector3 porch;  // where the player's root stands on the porch, facing the drop

    // Puts the fence and the porch into the world and onto the picture.
    void stage(World& world, ScenePicture& picture) const;
    // Arthur walks from `from` (west of the fence) to the fence and stops facing it; he is offered
    // "Lean", leans on it, and gets up backwards when the player pushes towards the fence.
    // `enabled` is what the game folder's Sedrin.ini says. False when the scene cannot go on.
    bool leanOnTheFence(Sim& sim, SceneDriver& driver, ScenePicture& picture, SceneLog& log,
                        Vector3 from, bool enabled) const;
    // Arthur walks from `from` round to the porch's back (west), up onto the porch and to its
    // edge, facing the drop; he is offered "Sit", sits on the edge, and gets up backwards when the
    // player pushes forward over the drop. False when the scene cannot go on.
    bool sitOnThePorchEdge(Sim& sim, SceneDriver& driver, ScenePicture& picture, SceneLog& log,
                           Vector3 from, bool enabled) const;
};

}  // namespace sim
