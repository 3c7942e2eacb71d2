#pragma once

#include <optional>
#include <string>

#include "host/GameTypes.h"
#include "support/SeatPlacement.h"

namespace sedrin {

// What the prop report says of a prop ahead: whether its model is a seat, and for a seat what a
// player tuning its line in the seat list needs.
struct PropReport {
    Hash model = 0;
    bool seat = false;
    // The rest is a seat's only: the name the built-in list or the player's list gives the model
    // (null: none), the placement its point gets with the surface's height in use, the places
    // along the prop, and its seat surface's height as measured (nothing: not found).
    const char* name = nullptr;
    SeatPlacement placement = {};
    int places = 1;
    std::optional<float> surface = {};
};

// "prop ahead is a seat: model 0x%08X NAME PLACEMENT surface 0.45", or "prop ahead is not a
// seat: model 0x%08X".
std::string propReportLine(const PropReport& report);
// The report names no model past the limit, and says so once.
std::string reportFullLine();
// The seat's line asks for its surface, which the game's collision did not show.
std::string noSurfaceLine(Hash model, const char* name);
// The game made no scenario point for the seat with `scenario`.
std::string noPointLine(Hash model, const char* name, const ScenarioName& scenario);

}  // namespace sedrin
