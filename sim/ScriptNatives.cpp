// The script's own timers, the game's clock, the player's controls and the peds' attribute cores.

#include "sim/NativeHandlers.h"

namespace sim {

void installScriptNatives(Sim& sim) {
    World& world = sim.world;
    sim.answer(native("BUILTIN::TIMERA"),
               [&world](NativeCall& call) { call.returns(world.timer(ScriptTimer::A)); });
    sim.answer(native("BUILTIN::TIMERB"),
               [&world](NativeCall& call) { call.returns(world.timer(ScriptTimer::B)); });
    sim.answer(native("BUILTIN::SETTIMERA"),
               [&world](NativeCall& call) { world.setTimer(ScriptTimer::A, call.i32(0)); });
    sim.answer(native("BUILTIN::SETTIMERB"),
               [&world](NativeCall& call) { world.setTimer(ScriptTimer::B, call.i32(0)); });
    sim.answer(native("MISC::GET_GAME_TIMER"),
               [&world](NativeCall& call) { call.returns(world.gameTimer()); });
    // (pad, control hash): the stand-in has one pad, the player's.
    sim.answer(native("PAD::IS_CONTROL_PRESSED"),
               [&world](NativeCall& call) { call.returns(world.controlHeld(call.u32(1))); });
    // (ped, coreIndex)
    sim.answer(native("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE"), [&world](NativeCall& call) {
        call.returns(world.coreValue(call.i32(0), call.i32(1)));
    });
    // (ped, coreIndex, value)
    sim.answer(native("ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE"), [&world](NativeCall& call) {
        world.setCoreValue(call.i32(0), call.i32(1), call.i32(2));
    });
}

}  // namespace sim
