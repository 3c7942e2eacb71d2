#pragma once

// The prop report's lines as Tavrel.log holds them, written out once for every test and apart
// from the plug-in's code: a new placement field changes the expected lines here alone.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "sim/GameHash.h"
#include "support/SeatPlacement.h"

// A seat as the report names it.
struct ReportedSeat {
    std::string_view model;                 // its name; the game's hash of it is the model's
    std::optional<sedrin::Hash> hash = {};  // the model's hash where the prop's is not the name's
    bool named = true;                      // a list names the model, and the line with it
    // The placement in use: for height=surface, the surface's height.
    sedrin::SeatPlacement placement = {};
    int places = 1;
    std::optional<float> surface = {};  // nothing: none found
};

// "prop ahead is a seat: model 0xHHHHHHHH NAME height H forward F heading D scenario S seats N
// surface U".
inline std::string seatReportLine(const ReportedSeat& seat) {
    const sedrin::SeatPlacement& placement = seat.placement;
    char surface[16] = "none";
    if (seat.surface) std::snprintf(surface, sizeof surface, "%.2f", double{*seat.surface});
    char line[256];
    std::snprintf(line, sizeof line,
                  "prop ahead is a seat: model 0x%08X%s%s height %.2f forward %.2f heading %.2f "
                  "scenario %s seats %d surface %s",
                  static_cast<unsigned>(seat.hash.value_or(sim::gameHash(seat.model))),
                  seat.named ? " " : "", seat.named ? std::string(seat.model).c_str() : "",
                  double{placement.height}, double{placement.forward}, double{placement.heading},
                  placement.scenario.c_str(), seat.places, surface);
    return line;
}

// "prop ahead is not a seat: model 0xHHHHHHHH".
inline std::string notASeatReportLine(std::string_view model) {
    char line[64];
    std::snprintf(line, sizeof line, "prop ahead is not a seat: model 0x%08X",
                  static_cast<unsigned>(sim::gameHash(model)));
    return line;
}
