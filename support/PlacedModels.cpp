#include "support/PlacedModels.h"

#include <algorithm>

#include "support/SortByModel.h"

namespace sedrin {
namespace {

constexpr ScenarioName builtInScenario = SeatPlacement{}.scenario;

// A member added to SeatPlacement is held here too, in Held, add and placementOf; this fails on
// most such additions until the size below counts it (onSurface takes a float's room, padded).
static_assert(sizeof(SeatPlacement) ==
                  3 * sizeof(float) + sizeof(ScenarioName) + sizeof(std::int32_t) + sizeof(float),
              "hold the new member of SeatPlacement in PlacedModels");

}  // namespace

PlacedModels::PlacedModels(std::initializer_list<PlacedModel> placed) {
    for (const PlacedModel& each : placed)
        add(each.model, each.placement);
}

void PlacedModels::add(Hash model, const SeatPlacement& placement) {
    std::uint32_t scenario = 0;
    if (!(placement.scenario == builtInScenario)) {
        scenarios_.push_back(placement.scenario);
        scenario = static_cast<std::uint32_t>(scenarios_.size());
    }
    held_.push_back({model, placement.height, placement.forward, placement.heading, placement.seats,
                     scenario, placement.onSurface});
}

void PlacedModels::sortHeld() {
    stableSortByModel(held_, [](const Held& held) { return held.model; });
    // A model's placements sort in the order given: its last one ends the run.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (i + 1 < held_.size() && held_[i + 1].model == held_[i].model) continue;
        if (kept != i) held_[kept] = held_[i];
        ++kept;
    }
    held_.resize(kept);
}

std::optional<SeatPlacement> PlacedModels::find(Hash model) const {
    const auto found =
        std::lower_bound(held_.begin(), held_.end(), model,
                         [](const Held& held, Hash wanted) { return held.model < wanted; });
    if (found == held_.end() || found->model != model) return std::nullopt;
    return placementOf(*found);
}

std::vector<PlacedModel> PlacedModels::each() const {
    std::vector<PlacedModel> placed;
    placed.reserve(held_.size());
    for (const Held& held : held_)
        placed.push_back({held.model, placementOf(held)});
    return placed;
}

SeatPlacement PlacedModels::placementOf(const Held& held) const {
    SeatPlacement placement;
    placement.height = held.height;
    placement.forward = held.forward;
    placement.heading = held.heading;
    placement.seats = held.seats;
    placement.onSurface = held.onSurface;
    if (held.scenario != 0) placement.scenario = scenarios_[held.scenario - 1];
    return placement;
}

}  // namespace sedrin
