// Entities and peds: where they are, how they move and what the peds are doing.

#include "sim/NativeHandlers.h"

namespace sim {
namespace {

// Yes-or-no questions about a ped; an entity that is no ped answers no.
struct PedQuestion {
    std::uint64_t hash;
    bool (*answer)(const PedState&);
};

constexpr PedQuestion pedQuestions[] = {
    {native("PED::IS_PED_ON_FOOT"), [](const PedState& ped) { return ped.onFoot; }},
    {native("PED::IS_PED_IN_MELEE_COMBAT"), [](const PedState& ped) { return ped.inMeleeCombat; }},
    {native("PED::IS_PED_IN_COVER"), [](const PedState& ped) { return ped.inCover; }},
    {native("PED::GET_PED_CROUCH_MOVEMENT"), [](const PedState& ped) { return ped.crouched; }},
    {native("PED::IS_PED_CLIMBING"), [](const PedState& ped) { return ped.climbing; }},
    {native("PED::IS_PED_USING_ANY_SCENARIO"),
     [](const PedState& ped) { return ped.scenario != 0; }},
};

// The local player's index, as PLAYER_ID gives it.
constexpr int localPlayer = 0;

}  // namespace

void installEntityNatives(Sim& sim) {
    World& world = sim.world;
    for (const PedQuestion& question : pedQuestions) {
        sim.answer(question.hash, [&world, answer = question.answer](NativeCall& call) {
            const Entity* ped = world.findPed(call.i32(0));
            call.returns(ped && answer(ped->ped));
        });
    }
    sim.answer(native("PED::IS_PED_USING_SCENARIO_HASH"), [&world](NativeCall& call) {
        const Entity* ped = world.findPed(call.i32(0));
        call.returns(ped && ped->ped.scenario != 0 && ped->ped.scenario == call.u32(1));
    });
    sim.answer(native("PLAYER::PLAYER_ID"), [](NativeCall& call) { call.returns(localPlayer); });
    sim.answer(native("PLAYER::IS_PLAYER_FREE_AIMING"), [&world](NativeCall& call) {
        call.returns(call.i32(0) == localPlayer && world.player().ped.freeAiming);
    });
    // GET_CURRENT_PED_WEAPON(ped, Hash* weapon, p2, attachPoint, p4)
    sim.answer(native("WEAPON::GET_CURRENT_PED_WEAPON"), [&world](NativeCall& call) {
        const Entity* ped = world.findPed(call.i32(0));
        call.returns(ped && call.writeOut(1, ped->ped.weapon));
    });
    // GET_CLOSEST_PED(x, y, z, radius, p4, p5, Ped* out, p7, p8, p9, pedType): the game writes
    // only when it finds a ped.
    sim.answer(native("PED::GET_CLOSEST_PED"), [&world](NativeCall& call) {
        const EntityHandle closest = world.closestPed(call.vec(0), call.f32(3));
        call.returns(closest != 0 && call.writeOut(6, closest));
    });

    // GET_MODEL_DIMENSIONS(model, Vector3* minimum, Vector3* maximum)
    sim.answer(native("MISC::GET_MODEL_DIMENSIONS"), [&world](NativeCall& call) {
        const UprightBox box = world.modelBox(call.u32(0));
        const Vector3 c = box.centre;
        const Vector3 h = box.halfSize;
        call.writeOutVector(1, {c.x - h.x, c.y - h.y, c.z - h.z});
        call.writeOutVector(2, {c.x + h.x, c.y + h.y, c.z + h.z});
    });
    sim.answer(native("ENTITY::GET_ENTITY_FORWARD_VECTOR"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity ? forwardOf(entity->rotation) : Vector3{});
    });
    // The rotation as the world holds it, in the order the plug-in asks for (2: the roll, then the
    // pitch, then the yaw, as rotateByRotation turns); the order argument is not otherwise read.
    sim.answer(native("ENTITY::GET_ENTITY_ROTATION"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity ? entity->rotation : Vector3{});
    });
    sim.answer(native("ENTITY::GET_ENTITY_SPEED"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity ? entity->speed : 0.0f);
    });
    sim.answer(native("ENTITY::GET_ENTITY_MODEL"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity ? entity->model : 0u);
    });
    sim.answer(native("ENTITY::IS_ENTITY_AN_OBJECT"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity && entity->kind == EntityKind::Object);
    });
    // GET_DISTANCE_BETWEEN_COORDS(x1, y1, z1, x2, y2, z2, useZ)
    sim.answer(native("MISC::GET_DISTANCE_BETWEEN_COORDS"), [](NativeCall& call) {
        const Vector3 a = call.vec(0);
        const Vector3 b = call.vec(3);
        call.returns(call.u32(6) != 0 ? distanceBetween(a, b) : horizontalDistanceBetween(a, b));
    });
}

}  // namespace sim
