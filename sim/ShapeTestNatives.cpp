// Shape tests: the line probe completes at once; a capsule's result may take frames
// (World::capsulePendingFrames), during which GET_SHAPE_TEST_RESULT reports it pending.

#include "sim/NativeHandlers.h"

namespace sim {

void installShapeTestNatives(Sim& sim) {
    World& world = sim.world;
    // (x1, y1, z1, x2, y2, z2, flags, entityToIgnore, p8)
    sim.answer(native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"),
               [&world](NativeCall& call) {
                   call.returns(world.startShapeTest(call.vec(0), call.vec(3), 0.0f, call.i32(6),
                                                     call.i32(7), world.linePendingFrames));
               });
    // (x1, y1, z1, x2, y2, z2, radius, flags, entityToIgnore, p9)
    sim.answer(native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), [&world](NativeCall& call) {
        call.returns(world.startShapeTest(call.vec(0), call.vec(3), call.f32(6), call.i32(7),
                                          call.i32(8), world.capsulePendingFrames));
    });
    // (handle, BOOL* hit, Vector3* endCoords, Vector3* surfaceNormal, Entity* entityHit) -> 0
    // for a handle the game does not know, 1 while pending, 2 once the result is written.
    sim.answer(native("SHAPETEST::GET_SHAPE_TEST_RESULT"), [&world](NativeCall& call) {
        ShapeTestResult result;
        const ShapeTestStatus status = world.takeShapeTestResult(call.i32(0), result);
        if (status == ShapeTestStatus::Ready) {
            call.writeOut(1, static_cast<std::int32_t>(result.hit ? 1 : 0));
            call.writeOutVector(2, result.endCoords);
            call.writeOutVector(3, result.normal);
            call.writeOut(4, result.entity);
        }
        call.returns(static_cast<std::int32_t>(status));
    });
}

}  // namespace sim
