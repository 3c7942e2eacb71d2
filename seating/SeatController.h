#pragma once

#include "seating/Seat.h"
#include "seating/SeatRecognition.h"
#include "support/SeatList.h"
#include "world/Prompt.h"

namespace sedrin {

// The plug-in's per-frame work: the wall lean first, then the seat the player stands at. One
// controller exists, built at start-up once the settings are loaded, and lives as long as the
// game.
class SeatController {
  public:
    // Registers the hidden "Sit", "Leave" and "Lean" prompts with the game. `playerSeats` are the
    // player's own additions to and exclusions from the built-in seat models.
    explicit SeatController(SeatList playerSeats = {});

    void tick();

    const Seat& seat() const { return seat_; }
    // Takes a new list of the player's own seats; the object ahead is examined anew.
    void usePlayerSeats(SeatList playerSeats) {
        recognizer_.usePlayerSeats(std::move(playerSeats));
    }
    // Makes the next probe examine the object ahead anew.
    void forgetRecognition() { recognizer_.forget(); }

  private:
    // "Sit" and "Leave" are registered for the control they share with the game's own seat
    // prompts and stay hidden: the game's scenario interaction does the sitting.
    Prompt sitPrompt_;
    Prompt leavePrompt_;
    Prompt leanPrompt_;
    Seat seat_;
    SeatRecognizer recognizer_;
};

}  // namespace sedrin
