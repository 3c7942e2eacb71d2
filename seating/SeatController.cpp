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

}  // namespace

SeatController::SeatController(const Settings& settings, SeatList playerSeats)
    : settings_(settings),
      sitPrompt_(makeHoldPrompt("Sit")),
      leavePrompt_(makeHoldPrompt("Leave")),
      poses_(settings),
      recognizer_(std::move(playerSeats)) {
    sitPrompt_.hide();
    leavePrompt_.hide();
    poses_.hidePromptsAtStartUp();
}

void SeatController::tick() {
    // A pose under way holds the player: seats and other poses wait until it ends.
    if (poses_.tendUnderWay(settings_) == Attention::Taken) return;
    // The rail lean and the wall lean come first: while a prompt of theirs is on screen, seats
    // wait.
    if (poses_.offerBeforeSeats(settings_, seat_.prop != 0) == Attention::Taken) return;
    // A control or label the player changed for a pose waits for a tick on which its prompt is
    // hidden and the player is in no pose: a prompt is never pulled from under the player.
    poses_.registerPromptsAgain(settings_);
    // A seat still in reach and free keeps its chair point, and restores cores while sat on.
    if (keepSeat()) {
        poses_.hidePromptsAfterSeats();
        return;
    }
    // The seat is gone: look for one just in front of the player. Recognition may span frames
    // while the game runs its probe.
    lookForSeat();
    // Where no seat is at hand, the poses that need no wall may be offered.
    poses_.offerAfterSeats(settings_, seat_.prop != 0);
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
    const bool reportTurnedOn = !settings_.reportProps && settings.reportProps;
    poses_.useSettings(settings_, settings);
    settings_ = settings;
    if (reportTurnedOn) {
        recognizer_.forget();
        // The player asked at a seat: it is named at once, named earlier in the game or not.
        if (seat_.point != 0) recognizer_.nameSeat(seat_);
    }
}

void SeatController::usePlayerSeats(SeatList playerSeats) {
    recognizer_.usePlayerSeats(std::move(playerSeats));
}

}  // namespace sedrin
