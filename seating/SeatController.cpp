#include "seating/SeatController.h"

#include <utility>

#include "seating/SeatScenario.h"
#include "seating/WallLean.h"
#include "support/Settings.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// The context control: the one the game's own seat and interaction prompts answer to.
constexpr const char* promptControl = "INPUT_CONTEXT_Y";

Prompt makeHoldPrompt(const char* label) {
    return Prompt(label, hashOfString(promptControl));
}

}  // namespace

SeatController::SeatController(SeatList playerSeats)
    : sitPrompt_(makeHoldPrompt("Sit")),
      leavePrompt_(makeHoldPrompt("Leave")),
      leanPrompt_(makeHoldPrompt("Lean")),
      recognizer_(std::move(playerSeats)) {
    sitPrompt_.hide();
    leavePrompt_.hide();
    leanPrompt_.hide();
}

void SeatController::tick() {
    // The lean comes first: while the player leans or is offered the prompt, seats wait.
    if (isSettingEnabled(Setting::LeanEnabled) && wallLeanStep(leanPrompt_) == Lean::Busy) return;
    // A seat still in reach and free keeps its chair point, and restores cores while sat on.
    if (tendSeat(seat_) == SeatStatus::Kept) return;
    // The seat is gone: look for one just in front of the player.
    if (const auto found = recognizer_.recognize()) seat_.prop = *found;
}

}  // namespace sedrin
