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
    if (keepSeat()) return;
    // The seat is gone: look for one just in front of the player. Recognition may span frames
    // while the game runs its probe.
    lookForSeat();
}

std::optional<SeatLayout> SeatController::layoutOf(const Seat& seat) const {
    return recognizer_.layoutNow(seat.model, seat.builtInName != nullptr);
}

bool SeatController::keepSeat() {
    // A seat list saved with height=surface for the seat at hand has it measured at once.
    if (seat_.prop != 0) recognizer_.measureSurfaceFor(seat_);
    const ScenarioPoint pointBefore = seat_.point;
    switch (tendSeat(seat_, layoutOf(seat_), settings_)) {
        case SeatStatus::Kept:
            // A point attached anew after the player's list changed its seat names it again.
            if (pointBefore == 0 && seat_.point != 0) {
                recognizer_.pointAttached(seat_, settings_.reportProps);
            }
            return true;
        case SeatStatus::NoPoint:
            recognizer_.tellNoPoint(seat_);
            return true;
        case SeatStatus::Lost:
            break;
    }
    return false;
}

// On a prop of several places the nearest free one is offered; with none free, the prop is
// looked at again on the next tick.
void SeatController::lookForSeat() {
    const Sighting sighting = recognizer_.recognize(settings_.reportProps);
    if (sighting.kind == Sighting::Kind::PlayerBusy) return;
    seat_ = sighting.seat;
    if (sighting.kind == Sighting::Kind::NoSeat) return;
    const std::optional<SeatLayout> layout = layoutOf(seat_);
    if (!layout || !offerPlace(seat_, *layout)) seat_ = Seat{};
}

void SeatController::takeIn(FileChanges changes) {
    // The seat list first: a report the new settings turn on names the seat as the new list has
    // it.
    if (changes.seatList) usePlayerSeats(std::move(*changes.seatList));
    if (changes.settings) useSettings(*changes.settings);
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
    if (reportTurnedOn) {
        recognizer_.forget();
        // The player asked at a seat: it is named at once, named earlier in the game or not.
        if (seat_.point != 0) recognizer_.nameSeat(seat_);
    }
}

void SeatController::registerLeanPromptAgain() {
    leanPromptOutdated_ = false;
    leanControl_ = settings_.leanControl;
    leanPrompt_.registerAgain(settings_.leanPromptText, hashOfString(leanControl_.c_str()));
    leanPrompt_.hide();
}

void SeatController::usePlayerSeats(SeatList playerSeats) {
    recognizer_.usePlayerSeats(std::move(playerSeats));
}

}  // namespace sedrin
