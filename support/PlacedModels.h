#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "host/GameTypes.h"
#include "support/SeatPlacement.h"

namespace sedrin {

// A model and the placement a line of the seat list gives it.
struct PlacedModel {
    Hash model = 0;
    SeatPlacement placement;
};

// The placements a seat list gives models, a model's last one only. Each is held as its model
// and one 4-byte slot a member of SeatPlacement, as the rows of placementFields reach them, rather
// than as a whole SeatPlacement with its scenario's name in place: a scenario a line names is
// held apart, once a line, and most lines keep the built-in one. A list may place thousands of
// models, and it is sorted and held anew at every reload.
class PlacedModels {
  public:
    PlacedModels() = default;
    PlacedModels(std::initializer_list<PlacedModel> placed);

    void add(Hash model, const SeatPlacement& placement);
    // Sorts the placements by model, once all are added, and keeps each model's last one, of the
    // models `isExcluded` does not exclude.
    template <class IsExcluded>
    void sort(IsExcluded isExcluded);

    // The model's placement, or nothing; sorted placements only.
    std::optional<SeatPlacement> find(Hash model) const;
    std::size_t size() const { return held_.size(); }
    // Every placement, in the order held.
    std::vector<PlacedModel> each() const;

  private:
    // A slot for each member a row of placementFields sets: a row's own member, and the member
    // its word sets.
    static constexpr std::size_t slotCount = [] {
        std::size_t slots = 0;
        for (const PlacementField& field : placementFields)
            slots += field.wordMember ? 2 : 1;
        return slots;
    }();
    struct Held {
        Hash model = 0;
        // In the rows' order: a number's bits, a word's 0 or 1, and for a scenario 1 + its place
        // in scenarios_, or 0 for the built-in one.
        std::array<std::uint32_t, slotCount> slots{};
    };
    void sortHeld();
    SeatPlacement placementOf(const Held& held) const;

    std::vector<Held> held_;
    std::vector<ScenarioName> scenarios_;
};

template <class IsExcluded>
void PlacedModels::sort(IsExcluded isExcluded) {
    sortHeld();
    std::erase_if(held_, [&](const Held& held) { return isExcluded(held.model); });
}

}  // namespace sedrin
