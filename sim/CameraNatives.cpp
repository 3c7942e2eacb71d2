// The gameplay camera.

#include "sim/NativeHandlers.h"

namespace sim {

void installCameraNatives(Sim& sim) {
    World& world = sim.world;
    // (rotationOrder): order 2, the only one the world's upright camera needs.
    sim.answer(native("CAM::GET_GAMEPLAY_CAM_ROT"),
               [&world](NativeCall& call) { call.returns(world.gameplayCameraRotation()); });
}

}  // namespace sim
