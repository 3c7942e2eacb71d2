#pragma once

#include <optional>

#include "host/GameTypes.h"
#include "seating/PropReport.h"
#include "seating/Seat.h"
#include "seating/SeatMeasures.h"
#include "seating/ToldInLog.h"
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
// or the player's own seat list, and not excluded by the player. It remembers what it has seen
// (the last object examined, so that a prop the player keeps facing is looked up once), what it
// has told the log (each thing once) and what the game has measured of each model (asked once).
class SeatRecognizer {
  public:
    explicit SeatRecognizer(SeatList playerSeats = {}) : playerSeats_(std::move(playerSeats)) {}

    // Probes just in front of the player for a seat prop; no probe while the player is not in a
    // state to sit down. May take several frames while the game runs its probe. With
    // `reportProps`, each new model met is named in the log, a seat's with the placement its
    // point gets.
    Sighting recognize(bool reportProps);

    // Takes a new list of the player's own seats; the object ahead is examined anew. A model the
    // report has named whose seat status or placement the new list changes is named again, at
    // its next examination or when its point is attached anew, whichever comes first. A surface
    // not found before is measured again when next asked.
    void usePlayerSeats(SeatList playerSeats);
    // The seat's point was attached: with `reportProps`, its model is named again if the player's
    // list changed it since it was named.
    void pointAttached(const Seat& seat, bool reportProps);
    // Names the seat in the report now, named before or not: the player turned the report on
    // while at it.
    void nameSeat(const Seat& seat);
    // The game made no point for the seat: said once per model and scenario.
    void tellNoPoint(const Seat& seat);
    // Measures the seat's surface where its model's line asks for its point to go on it (once
    // per model and probe spot); a surface not found is said once per model.
    void measureSurfaceFor(const Seat& seat);
    // The object ahead is examined anew on the next probe.
    void forget() { seen_ = {}; }
    // What the player's list as it is now and the model's size make of a seat of the model,
    // built in or not: its placement (with the surface's height for a line that asks for it)
    // and places; nothing when the list does not make it a seat. Looks up lists only: no native.
    std::optional<SeatLayout> layoutNow(Hash model, bool builtIn) const;

  private:
    bool isSeatModel(Hash model, bool builtIn) const;
    SeatPlacement placementFor(Hash model) const;
    // The placement in use: the line's, its height the surface's where the line asks for it.
    SeatPlacement placementInUse(Hash model) const;
    void measureSurface(EntityHandle prop, Hash model, const char* builtInName,
                        const SeatPlacement& placement);
    bool isSeat(EntityHandle candidate, bool reportProps);
    bool examine(EntityHandle entity, bool reportProps);
    // Names the seat in the report as `naming` says, its surface measured first if need be.
    void reportSeat(const Seat& seat, Naming naming);
    // What the report says of a seat of the model, as the lists and measures have it now.
    PropReport seatReport(Hash model, const char* builtInName) const;
    // Logs the report's line and records the model as named.
    void tellReport(const PropReport& report, const char* builtInName);
    const char* nameOf(Hash model, const char* builtInName) const;

    // What was seen: the last object examined, and what recognition made of it; forgotten
    // whenever the probe meets no object.
    struct Seen {
        EntityHandle entity = 0;
        bool seat = false;
        Hash model = 0;
        const char* builtInName = nullptr;
    };
    Seen seen_;
    SeatList playerSeats_;
    ToldInLog told_;
    SeatMeasures measures_;
};

}  // namespace sedrin
