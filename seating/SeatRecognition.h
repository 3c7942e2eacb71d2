#pragma once

#include <optional>
#include <vector>

#include "host/GameTypes.h"
#include "seating/Seat.h"
#include "support/SeatList.h"

namespace sedrin {

// What recognition makes of the moment.
struct Sighting {
    enum class Kind {
        PlayerBusy,  // the player is not in a state to sit down: no probe, the seat stays as it is
        NoSeat,      // nothing ahead to sit on
        SeatAhead,   // `seat` is the prop ahead
    };
    Kind kind = Kind::PlayerBusy;
    Seat seat;
};

// Decides which prop in front of the player is a seat: a prop whose model is on the built-in list
// or the player's own seat list, and not excluded by the player. Remembers the last object it
// examined, so that a prop the player keeps facing is looked up once.
class SeatRecognizer {
  public:
    explicit SeatRecognizer(SeatList playerSeats = {}) : playerSeats_(std::move(playerSeats)) {}

    // Probes just in front of the player for a seat prop; no probe while the player is not in a
    // state to sit down. May take several frames while the game runs its probe. With
    // `reportProps`, each new model met is named in the log, a seat's with the placement its
    // point gets.
    Sighting recognize(bool reportProps);

    // Takes a new list of the player's own seats; the object ahead is examined anew.
    void usePlayerSeats(SeatList playerSeats);
    // The object ahead is examined anew on the next probe.
    void forget() { memo_ = {}; }
    // What the player's list as it is now and the model's size make of a seat of the model,
    // built in or not: its placement and places; nothing when the list does not make it a seat.
    // Looks up lists only: no native.
    std::optional<SeatLayout> layoutNow(Hash model, bool builtIn) const;

  private:
    bool isSeatModel(Hash model, bool builtIn) const;
    SeatPlacement placementFor(Hash model) const;
    SeatPlaces placesOf(Hash model, const SeatPlacement& placement) const;
    void measure(Hash model);
    bool isSeat(EntityHandle candidate, bool reportProps);
    bool examine(EntityHandle entity, bool reportProps);
    void report(Hash model, bool seat, const char* builtInName);

    // The last object examined, and the answer; forgotten whenever the probe meets no object.
    struct Memo {
        EntityHandle entity = 0;
        bool wasSeat = false;
        Hash model = 0;
        bool builtIn = false;
    };
    Memo memo_;
    SeatList playerSeats_;
    // Models already named in the log, sorted.
    std::vector<Hash> reportedModels_;
    // The box of each seat model met, asked of the game once a game, sorted by model.
    struct MeasuredModel {
        Hash model = 0;
        ModelBox box;
    };
    std::vector<MeasuredModel> boxes_;
};

}  // namespace sedrin
