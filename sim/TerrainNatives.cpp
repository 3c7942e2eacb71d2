// The map below a point: the ground's height and normal, the interiors, the water, and the
// scenario points about a spot.

#include "sim/NativeHandlers.h"

namespace sim {

void installTerrainNatives(Sim& sim) {
    World& world = sim.world;
    // (x, y, z, float* groundZ, Vector3* normal): the ground is written only where it is found.
    sim.answer(native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"), [&world](NativeCall& call) {
        const std::optional<GroundPoint> ground = world.terrain.groundBelow(call.vec(0));
        if (ground) {
            call.writeOut(3, ground->z);
            call.writeOutVector(4, ground->normal);
        }
        call.returns(ground.has_value());
    });
    sim.answer(native("INTERIOR::IS_COLLISION_MARKED_OUTSIDE"),
               [&world](NativeCall& call) { call.returns(world.terrain.outside(call.vec(0))); });
    // (x, y, z, radius, p4, ped, p6)
    sim.answer(native("TASK::DOES_SCENARIO_EXIST_IN_AREA"), [&world](NativeCall& call) {
        call.returns(world.scenarioExistsInArea(call.vec(0), call.f32(3)));
    });
    sim.answer(native("ENTITY::IS_ENTITY_IN_WATER"),
               [&world](NativeCall& call) { call.returns(world.entityInWater(call.i32(0))); });
    // (x, y, z, flags, float* waterHeight) -> 1 with the surface's height written when the point
    // is above a river's water, 0 elsewhere.
    sim.answer(native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER"), [&world](NativeCall& call) {
        const Vector3 from = call.vec(0);
        const std::optional<float> surface = world.terrain.waterSurfaceAt(from);
        const bool water = surface && from.z > *surface;
        if (water) call.writeOut(4, *surface);
        call.returns(water ? 1 : 0);
    });
}

}  // namespace sim
