#pragma once

#include <optional>
#include <vector>

#include "host/GameTypes.h"
#include "support/SeatList.h"

namespace sedrin {

// Decides which prop in front of the player is a seat: a prop whose model is on the built-in list
// or the player's own seat list, and not excluded by the player. Remembers the last object it
// examined, so that a prop the player keeps facing is looked up once.
class SeatRecognizer {
  public:
    explicit SeatRecognizer(SeatList playerSeats = {}) : playerSeats_(std::move(playerSeats)) {}

    // Probes just in front of the player: the seat prop met, or 0 when there is none. Nothing,
    // and no probe, while the player is not in a state to sit down. May take several frames while
    // the game runs its probe.
    std::optional<EntityHandle> recognize();

    // Takes a new list of the player's own seats; the object ahead is examined anew.
    void usePlayerSeats(SeatList playerSeats);
    // The object ahead is examined anew on the next probe.
    void forget() { memo_ = {}; }

  private:
    bool isSeat(EntityHandle candidate);
    bool examine(EntityHandle entity);
    void reportNotASeat(Hash model);

    // The last object examined, and the answer; forgotten whenever the probe meets no object.
    struct Memo {
        EntityHandle entity = 0;
        bool wasSeat = false;
    };
    Memo memo_;
    SeatList playerSeats_;
    // Models already named in the log as props that are not seats, sorted.
    std::vector<Hash> reportedModels_;
};

}  // namespace sedrin
