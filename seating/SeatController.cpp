#include "seating/SeatController.h"

#include <utility>

#include "seating/SeatScenario.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// The context control: the one the game's own seat and interaction prompts answer to.
constexpr const char* promptControl = "INPUT_CONTEXT_Y";

Prompt makeHoldPrompt(const char* label) {
    return Prompt(label, hashOfString(promptControl));
}

// The Lean prompt answers to the control and shows the label the player chose.
Prompt makeLeanPrompt(const Settings& settings) {
    return Prompt(settings.leanPromptText, hashOfString(settings.leanControl.c_str()));
}

CoreRestoration restorationOf(const Settings& settings) {
    return {settings.coreRestorationFrequency, settings.healthRestorationAmount,
            settings.staminaRestorationAmount, settings.deadEyeRestorationAmount};
}

}  // namespace

SeatController::SeatController(const Settings& settings, SeatList playerSeats)
    : settings_(settings),
      sitPrompt_(makeHoldPrompt("Sit")),
      leavePrompt_(makeHoldPrompt("Leave")),
      leanPrompt_(makeLeanPrompt(settings)),
      leanControl_(settings.leanControl),
      recognizer_(std::move(playerSeats)) {
    sitPrompt_.hide();
    leavePrompt_.hide();
    leanPrompt_.hide();
}

void SeatController::tick() {
    // The lean comes first: while the player leans or is offered the prompt, seats wait.
    if (wallLeanStep(leanPrompt_, lean_, settings_.leanEnabled) == Lean::Busy) return;
    // A control or label the player changed for the lean waits for a tick on which its prompt is
    // hidden and the player does not lean: a prompt is never pulled from under the player.
    if (leanPromptOutdated_ && !leanPrompt_.isShown()) registerLeanPromptAgain();
    // A seat still in reach and free keeps its chair point, and restores cores while sat on.
    if (tendSeat(seat_, restorationOf(settings_)) == SeatStatus::Kept) return;
    // The seat is gone: look for one just in front of the player. Recognition may span frames
    // while the game runs its probe.
    if (const auto found = recognizer_.recognize(settings_.reportProps)) seat_ = *found;
}

void SeatController::takeIn(FileChanges changes) {
    if (changes.settings) useSettings(*changes.settings);
    if (changes.seatList) usePlayerSeats(std::move(*changes.seatList));
}

void SeatController::useSettings(const Settings& settings) {
    const bool leanTurnedOff = settings_.leanEnabled && !settings.leanEnabled;
    const bool reportTurnedOn = !settings_.reportProps && settings.reportProps;
    settings_ = settings;
    // Compared once a save rather than on every tick, where two texts compared would cost the
    // idle tick a twentieth of its time.
    leanPromptOutdated_ =
        leanControl_ != settings_.leanControl || leanPrompt_.label() != settings_.leanPromptText;
    if (leanTurnedOff && leanPrompt_.isShown()) leanPrompt_.hide();
    if (reportTurnedOn) recognizer_.forget();
}

void SeatController::registerLeanPromptAgain() {
    leanPromptOutdated_ = false;
    leanControl_ = settings_.leanControl;
    leanPrompt_.registerAgain(settings_.leanPromptText, hashOfString(leanControl_.c_str()));
    leanPrompt_.hide();
}

void SeatController::usePlayerSeats(SeatList playerSeats) {
    recognizer_.usePlayerSeats(std::move(playerSeats));
    if (seat_.prop == 0) return;
    seat_.withdrawn = !recognizer_.isSeatModel(seat_.model, seat_.builtIn);
    const SeatPlacement placement = recognizer_.placementFor(seat_.model);
    if (placement != seat_.placement) {
        seat_.placement = placement;
        seat_.misplaced = true;
    }
}

}  // namespace sedrin
