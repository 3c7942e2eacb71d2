// Prompts: registered between _UI_PROMPT_REGISTER_BEGIN and _UI_PROMPT_REGISTER_END, then shown,
// hidden and asked whether the player completed the hold (World::holdCompleted says when).

#include "sim/NativeHandlers.h"

namespace sim {
namespace {

// Answers a native whose first argument is a prompt handle; an unknown handle is noted and the
// call does nothing.
template <class Change>
void answerForPrompt(Sim& sim, std::uint64_t hash, Change change) {
    World& world = sim.world;
    sim.answer(hash, [&world, change](NativeCall& call) {
        Prompt* prompt = world.findPrompt(call.i32(0));
        if (!prompt) {
            world.warn(std::string(call.name) + ": " + std::to_string(call.i32(0)) +
                       " is no prompt");
            return;
        }
        change(*prompt, call);
    });
}

}  // namespace

void installPromptNatives(Sim& sim) {
    World& world = sim.world;
    sim.answer(native("HUD::_UI_PROMPT_REGISTER_BEGIN"),
               [&world](NativeCall& call) { call.returns(world.beginPrompt()); });
    answerForPrompt(sim, native("HUD::_UI_PROMPT_REGISTER_END"),
                    [](Prompt& prompt, const NativeCall&) { prompt.registered = true; });
    answerForPrompt(sim, native("HUD::_UI_PROMPT_SET_CONTROL_ACTION"),
                    [](Prompt& prompt, const NativeCall& call) { prompt.control = call.u32(1); });
    // The text argument is what VAR_STRING returned: a pointer to the game's copy of the text.
    answerForPrompt(sim, native("HUD::_UI_PROMPT_SET_TEXT"), [](Prompt& prompt, NativeCall& call) {
        const char* text = call.text(1);
        prompt.text = text ? text : "";
    });
    // Groups and attributes change nothing the stand-in shows.
    answerForPrompt(sim, native("HUD::_UI_PROMPT_SET_GROUP"), [](Prompt&, const NativeCall&) {});
    answerForPrompt(sim, native("HUD::_UI_PROMPT_SET_ATTRIBUTE"),
                    [](Prompt&, const NativeCall&) {});
    answerForPrompt(sim, native("HUD::_UI_PROMPT_SET_HOLD_MODE"),
                    [](Prompt& prompt, const NativeCall& call) {
                        prompt.holdMode = true;
                        prompt.holdTimeMs = call.i32(1);
                    });
    answerForPrompt(
        sim, native("HUD::_UI_PROMPT_SET_ENABLED"),
        [](Prompt& prompt, const NativeCall& call) { prompt.enabled = call.u32(1) != 0; });
    answerForPrompt(
        sim, native("HUD::_UI_PROMPT_SET_VISIBLE"),
        [](Prompt& prompt, const NativeCall& call) { prompt.visible = call.u32(1) != 0; });
    sim.answer(native("HUD::_UI_PROMPT_DELETE"),
               [&world](NativeCall& call) { world.deletePrompt(call.i32(0)); });
    sim.answer(native("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED"),
               [&world](NativeCall& call) { call.returns(world.holdCompleted(call.i32(0))); });
}

}  // namespace sim
