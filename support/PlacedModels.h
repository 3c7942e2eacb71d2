#pragma once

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

// The placements a seat list gives models, a model's last one only. Each is held in 28 bytes
// rather than a SeatPlacement's 84, and the scenario a line names in 64 more, apart: most lines
// keep the built-in one, a list may place thousands of models, and it is sorted and held anew at
// every reload.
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
    struct Held {
        Hash model = 0;
        float height = 0.0f;
        float forward = 0.0f;
        float heading = 0.0f;
        std::int32_t seats = 0;
        std::uint32_t scenario = 0;  // 1 + its place in scenarios_; 0: the built-in scenario
        bool onSurface = false;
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
