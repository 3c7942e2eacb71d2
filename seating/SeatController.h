#pragma once

#include "seating/Poses.h"
#include "seating/Seat.h"
#include "seating/SeatRecognition.h"
#include "support/FileChanges.h"
#include "support/SeatList.h"
#include "support/Settings.h"
#include "world/Prompt.h"

namespace sedrin {

// The plug-in's per-frame work: a pose under way, the wall lean's offer, the seat the player
// stands at, then the poses offered where no seat is. One
// controller exists, built at start-up once the player's files are loaded, and lives as long as
// the game. It holds the settings in force and hands each section what it needs of them.
class SeatController {
  public:
    // Registers the hidden "Sit" and "Leave" prompts with the game, then each pose's, with the
    // control and label of `settings`. `playerSeats` are the player's own additions to and
    // exclusions from the built-in seat models.
    explicit SeatController(const Settings& settings = {}, SeatList playerSeats = {});

    void tick();

    // Takes in what the player changed in their files, between two ticks.
    void takeIn(FileChanges changes);

    // The player saved Sedrin.ini: a pose turned off takes its prompt off the screen at once
    // (a pose under way still ends on movement), a report turned on examines the prop ahead
    // anew, so that the player standing at it hears of it, and a new control or label for a
    // pose's prompt registers it again once it is hidden and the player is in no pose.
    void useSettings(const Settings& settings);
    // The player saved their seat list: the object ahead is examined anew, and a seat that the
    // list no longer makes one is let go as soon as nobody sits on its point.
    void usePlayerSeats(SeatList playerSeats);

    // The object ahead is examined anew on the next probe, as if never met.
    void forgetRecognition() { recognizer_.forget(); }

    const Seat& seat() const { return seat_; }
    const Settings& settings() const { return settings_; }
    const Poses& poses() const { return poses_; }

  private:
    // What the player's list and the model's size make of `seat` now.
    std::optional<SeatLayout> layoutOf(const Seat& seat) const;
    // The seat step: true when the seat is kept, and the tick ends there.
    bool keepSeat();
    // Recognition of a seat in front of the player, offered at its nearest free place.
    void lookForSeat();

    Settings settings_;
    // "Sit" and "Leave" are registered for the control they share with the game's own seat
    // prompts and stay hidden: the game's scenario interaction does the sitting.
    Prompt sitPrompt_;
    Prompt leavePrompt_;
    Poses poses_;
    Seat seat_;
    SeatRecognizer recognizer_;
};

}  // namespace sedrin
