#include "support/SeatPlacement.h"

#include <cstdio>

namespace sedrin {

std::string describePlacement(const SeatPlacement& placement, int placesInUse) {
    std::string text;
    for (const PlacementField& field : placementFields) {
        if (!text.empty()) text += ' ';
        text += field.name;
        text += ' ';
        if (const auto* number = std::get_if<float SeatPlacement::*>(&field.member)) {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(placement.*(*number)));
            text += digits;
        } else if (const auto* whole = std::get_if<std::int32_t SeatPlacement::*>(&field.member)) {
            // seats as the places in use: what the prop's width makes of none given, or of more
            // than it holds.
            text +=
                std::to_string(*whole == &SeatPlacement::seats ? placesInUse : placement.*(*whole));
        } else {
            text += (placement.*std::get<ScenarioName SeatPlacement::*>(field.member)).view();
        }
    }
    return text;
}

}  // namespace sedrin
