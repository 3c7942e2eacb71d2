/*
 * Registers the world's answers to the game's natives: installGameNatives runs each install
 * function in turn against one Sim, starting with the few core answers defined here.
 */
#include "sim/GameHash.h"
#include "sim/NativeHandlers.h"

namespace sim {
namespace {

void installCoreNatives(Sim& sim) {
    World& world = sim.world;
    sim.answer(native("PLAYER::PLAYER_PED_ID"),
               [&world](NativeCall& call) { call.returns(world.playerHandle); });
    sim.answer(native("MISC::GET_HASH_KEY"), [](NativeCall& call) {
        const char* name = call.text(0);
        // A null text pointer hashes to 0 instead of being read.
        call.returns(name ? gameHash(name) : 0u);
    });
    // VAR_STRING(10, "LITERAL_STRING", text) gives the game's copy of the text.
    sim.answer(native("MISC::VAR_STRING"), [&world](NativeCall& call) {
        const char* text = call.text(2);
        // A null text is kept as an empty string; the call returns the pointer that world.keepText
        // gives back as a bare slot value.
        call.returnsSlot(reinterpret_cast<std::uintptr_t>(world.keepText(text ? text : "")));
    });
    sim.answer(native("ENTITY::GET_ENTITY_COORDS"), [&world](NativeCall& call) {
        const Entity* entity = world.find(call.i32(0));
        call.returns(entity ? entity->position : Vector3{});
    });
}

}  // namespace

void installGameNatives(Sim& sim) {
    installCoreNatives(sim);
    installEntityNatives(sim);
    installShapeTestNatives(sim);
    installPromptNatives(sim);
    installTaskNatives(sim);
    installScriptNatives(sim);
    installTerrainNatives(sim);
    installCameraNatives(sim);
}

}  // namespace sim
