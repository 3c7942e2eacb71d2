#pragma once

#include "seating/Seat.h"
#include "world/Prompt.h"

namespace sedrin {

// The plug-in's per-frame work: the wall lean first, then the seat the player stands at. One
// controller exists, built at start-up once the settings are loaded, and lives as long as the
// game.
class SeatController {
  public:
    // Registers the hidden "Sit", "Leave" and "Lean" prompts with the game.
    SeatController();

    void tick();

    const Seat& seat() const { return seat_; }
    // Makes the next probe examine the object ahead anew, as after a change of the seat list.
    void forgetRecognition() { memo_ = {}; }

  private:
    // "Sit" and "Leave" are registered for the control they share with the game's own seat
    // prompts and stay hidden: the game's scenario interaction does the sitting.
    Prompt sitPrompt_;
    Prompt leavePrompt_;
    Prompt leanPrompt_;
    Seat seat_;
    RecognitionMemo memo_;
};

}  // namespace sedrin
