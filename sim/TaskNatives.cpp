// Scenario points and ped tasks.

#include <string>

#include "sim/NativeHandlers.h"

namespace sim {

void installTaskNatives(Sim& sim) {
    World& world = sim.world;
    // (entity, scenarioHash, x, y, z, heading, p6, p7, p8): the offset and heading are in the
    // entity's own frame.
    sim.answer(native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY"),
               [&world](NativeCall& call) {
                   ScenarioPoint request;
                   request.entity = call.i32(0);
                   request.scenario = call.u32(1);
                   request.offset = call.vec(2);
                   request.heading = call.f32(5);
                   request.p7 = call.u32(7);
                   call.returns(world.createScenarioPoint(request));
               });
    // (scenarioHash, x, y, z, heading, p5, p6, p7): a point on no entity, in the world's frame.
    sim.answer(native("TASK::CREATE_SCENARIO_POINT_HASH"), [&world](NativeCall& call) {
        call.returns(world.createScenarioPointAt(call.u32(0), call.vec(1), call.f32(4)));
    });
    // (point, flag, value)
    sim.answer(native("TASK::_SET_SCENARIO_POINT_FLAG"), [&world](NativeCall& call) {
        world.setScenarioPointFlag(call.i32(0), call.i32(1), call.u32(2) != 0);
    });
    sim.answer(native("TASK::DOES_SCENARIO_POINT_EXIST"), [&world](NativeCall& call) {
        call.returns(world.scenarioPointExists(call.i32(0)));
    });
    sim.answer(native("TASK::_DELETE_SCENARIO_POINT"),
               [&world](NativeCall& call) { world.deleteScenarioPoint(call.i32(0)); });
    sim.answer(native("TASK::_GET_PED_USING_SCENARIO_POINT"), [&world](NativeCall& call) {
        const ScenarioPoint* point = world.scenarioPoint(call.i32(0));
        call.returns(point && point->exists ? point->user : 0);
    });

    // The game writes the new id to the caller's variable.
    sim.answer(native("TASK::OPEN_SEQUENCE_TASK"), [&world](NativeCall& call) {
        if (call.out(0)) call.writeOut(0, world.openSequence());
    });
    sim.answer(native("TASK::CLOSE_SEQUENCE_TASK"),
               [&world](NativeCall& call) { world.closeSequence(call.i32(0)); });
    // Releases the id back to the pool and sets the caller's variable to 0.
    sim.answer(native("TASK::CLEAR_SEQUENCE_TASK"), [&world](NativeCall& call) {
        const auto* id = static_cast<const std::int32_t*>(call.out(0));
        if (!id) return;
        world.clearSequence(*id);
        call.writeOut(0, 0);
    });
    sim.answer(native("TASK::TASK_PERFORM_SEQUENCE"),
               [&world](NativeCall& call) { world.performSequence(call.i32(0), call.i32(1)); });
    // (ped, x, y, z, speedMultiplier, timeout, stoppingRange, flags, heading)
    sim.answer(native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"), [&world](NativeCall& call) {
        Task walk;
        walk.kind = TaskKind::Walk;
        walk.target = call.vec(1);
        walk.moveSpeed = call.f32(4);
        walk.durationMs = call.i32(5);
        walk.stoppingRange = call.f32(6);
        world.giveTask(call.i32(0), walk);
    });
    // (ped, x, y, z, duration)
    sim.answer(native("TASK::TASK_TURN_PED_TO_FACE_COORD"), [&world](NativeCall& call) {
        Task turn;
        turn.kind = TaskKind::Turn;
        turn.target = call.vec(1);
        turn.durationMs = call.i32(4);
        world.giveTask(call.i32(0), turn);
    });
    // (ped, scenarioHash, duration, playEnterAnim, conditionalHash, heading, p6): a duration of 0,
    // as the game's scripts pass for a fence lean on the player, lasts as -1 does, until cleared.
    sim.answer(native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH"), [&world](NativeCall& call) {
        Task scenario;
        scenario.kind = TaskKind::Scenario;
        scenario.scenario = call.u32(1);
        scenario.durationMs = call.i32(2) == 0 ? -1 : call.i32(2);
        world.giveTask(call.i32(0), scenario);
    });
    // (ped, point, conditionalAnim, p3, p4, p5, p6, p7, p8, p9)
    sim.answer(native("TASK::TASK_USE_SCENARIO_POINT"), [&world](NativeCall& call) {
        const char* animation = call.text(2);
        if (!world.scenarioPointExists(call.i32(1))) {
            world.warn("ped " + std::to_string(call.i32(0)) + " told to use scenario point " +
                       std::to_string(call.i32(1)) + ", which does not exist");
        }
        Task use;
        use.kind = TaskKind::UsePoint;
        use.point = call.i32(1);
        use.animation = animation ? animation : "";
        world.giveTask(call.i32(0), use);
    });
    // (ped, x, y, z): the point the ped gets up towards.
    sim.answer(native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"),
               [&world](NativeCall& call) {
                   call.returns(world.setScenarioExit(call.i32(0),
                                                      {ScenarioExit::Kind::Directed, call.vec(1)}));
               });
    sim.answer(native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT"), [&world](NativeCall& call) {
        world.setScenarioExit(call.i32(0), {ScenarioExit::Kind::Normal, {}});
    });
    // (ped, p1, p2): p2 false lets a scenario play the exit set for it.
    sim.answer(native("TASK::CLEAR_PED_TASKS"), [&world](NativeCall& call) {
        world.clearTasks(call.i32(0), /*withExit=*/call.u32(2) == 0);
    });
}

}  // namespace sim
