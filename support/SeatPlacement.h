#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sedrin {

// The name of one of the game's scenario types, as the seat list gives it: at most 63 characters,
// held in place so that a placement is copied without allocating.
class ScenarioName {
  public:
    static constexpr std::size_t lengthLimit = 63;

    constexpr ScenarioName() = default;
    // `name` is cut to lengthLimit characters; the seat list lets no longer name through.
    constexpr explicit ScenarioName(std::string_view name) {
        const std::size_t length = std::min(name.size(), lengthLimit);
        std::copy_n(name.begin(), length, text_.begin());
    }

    const char* c_str() const { return text_.data(); }
    std::string_view view() const { return text_.data(); }

    friend bool operator==(const ScenarioName&, const ScenarioName&) = default;

  private:
    std::array<char, lengthLimit + 1> text_{};
};

// Where a seat's chair scenario point goes on its prop, in the prop's own frame, and which of the
// game's scenarios it offers. The built-in values suit an ordinary chair; a line of the player's
// seat list may give a model others. Each member is set by a row of placementFields, as its own
// member or the member its word sets: the loader, the list's compact hold (PlacedModels) and the
// report line know the members through the rows.
struct SeatPlacement {
    float height = 0.5f;     // metres above the prop's origin
    float forward = 0.0f;    // metres along the prop's front (props face their -y)
    float heading = 180.0f;  // degrees in the prop's frame: 180 faces the way the seat faces
    // The game's own chair scenario for the player: with such a point on a prop, the game offers
    // its sit interaction there.
    ScenarioName scenario{"PROP_PLAYER_SEAT_CHAIR_GENERIC"};
    // How many sit side by side along the prop; 0: as many as its width holds.
    std::int32_t seats = 0;
    // height=surface: the point goes on the seat's surface as the game's collision has it,
    // `height` where none is found.
    bool onSurface = false;

    friend bool operator==(const SeatPlacement&, const SeatPlacement&) = default;
};

// A field a seat line may give a placement as name=value, and the member of SeatPlacement it
// sets: a number within [lowest, highest] with at most `decimals` decimals (a whole number for a
// whole member), or a scenario name; a number field may also take one word, which sets its
// `wordMember` instead.
struct PlacementField {
    std::string_view name;
    std::variant<float SeatPlacement::*, std::int32_t SeatPlacement::*,
                 ScenarioName SeatPlacement::*>
        member;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    int decimals = 0;
    std::string_view word = {};
    bool SeatPlacement::*wordMember = nullptr;
};

// Every field, in the order a report line names them.
inline constexpr std::array<PlacementField, 5> placementFields{{
    {"height", &SeatPlacement::height, -2, 3, 3, "surface", &SeatPlacement::onSurface},
    {"forward", &SeatPlacement::forward, -2, 2, 3},
    {"heading", &SeatPlacement::heading, -360, 360, 3},
    {"scenario", &SeatPlacement::scenario},
    {"seats", &SeatPlacement::seats, 1, 8, 0},
}};

// The placement as a report line writes it: each field's name and value, numbers with 2
// decimals, whole numbers as they are, and for seats the places in use ("height 0.50 forward 0.00
// heading 180.00 scenario PROP_PLAYER_SEAT_CHAIR_GENERIC seats 3"). The height is the one in use:
// `placement` gives the measured one where it asks for the surface.
std::string describePlacement(const SeatPlacement& placement, int placesInUse);

}  // namespace sedrin
