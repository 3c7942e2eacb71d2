#include "seating/SeatController.h"

#include "host/CoreNatives.h"
#include "seating/SeatScenario.h"
#include "seating/WallLean.h"
#include "support/Settings.h"

namespace sedrin {
namespace {

// The context control: the one the game's own seat and interaction prompts answer to.
constexpr const char* kPromptControl = "INPUT_CONTEXT_Y";

Prompt makeHoldPrompt(const char* label) {
    return Prompt(label, hashOfString(kPromptControl), PromptMode::HoldOnce);
}

}  // namespace

SeatController::SeatController()
    : sitPrompt(makeHoldPrompt("Sit")),
      leavePrompt(makeHoldPrompt("Leave")),
      leanPrompt(makeHoldPrompt("Lean")) {
    sitPrompt.hide();
    leavePrompt.hide();
    leanPrompt.hide();
}

void SeatController::tick() {
    // While the player leans, or the Lean prompt is offered, seats are left alone.
    if (isSettingEnabled("LeanEnabled") && !wallLeanStep(leanPrompt)) return;
    // Keep a scenario point on the seat in front of the player, or look for one.
    updateSeat(*this);
}

}  // namespace sedrin
