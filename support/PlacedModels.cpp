#include "support/PlacedModels.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <variant>

#include "support/SortByModel.h"

namespace sedrin {
namespace {

constexpr SeatPlacement builtIn;

// The bytes of SeatPlacement's members that the rows of placementFields reach, padded as the
// struct pads them.
constexpr std::size_t reachedBytes = [] {
    std::size_t bytes = 0;
    for (const PlacementField& field : placementFields) {
        bytes += std::holds_alternative<ScenarioName SeatPlacement::*>(field.member)
                     ? sizeof(ScenarioName)
                     : sizeof(float);
        if (field.wordMember) bytes += sizeof(bool);
    }
    const std::size_t align = alignof(SeatPlacement);
    return (bytes + align - 1) / align * align;
}();
static_assert(sizeof(std::int32_t) == sizeof(float));
static_assert(sizeof(SeatPlacement) == reachedBytes,
              "a member of SeatPlacement that no row of placementFields reaches is not held by "
              "PlacedModels: give it a row, or make it the word member of one "
              "(support/SeatPlacement.h)");

// Calls `each(row, slot)` for each row of placementFields in order, `row` a constant and `slot`
// the slot the row's member is held in, which `each` steps past every slot it fills: the compiler
// unrolls a placement's copy as if written member by member.
template <class Each, std::size_t... Rows>
constexpr void forEachRow(Each each, std::index_sequence<Rows...>) {
    std::size_t slot = 0;
    (each(std::integral_constant<std::size_t, Rows>{}, slot), ...);
}
template <class Each>
constexpr void forEachRow(Each each) {
    forEachRow(each, std::make_index_sequence<placementFields.size()>{});
}

}  // namespace

PlacedModels::PlacedModels(std::initializer_list<PlacedModel> placed) {
    for (const PlacedModel& each : placed)
        add(each.model, each.placement);
}

void PlacedModels::add(Hash model, const SeatPlacement& placement) {
    // Written where it is held: a copy of it made first stalled each line of a long list.
    Held& held = held_.emplace_back();
    held.model = model;
    forEachRow([&](auto row, std::size_t& slot) {
        constexpr PlacementField field = placementFields[row];
        if constexpr (std::holds_alternative<float SeatPlacement::*>(field.member)) {
            held.slots[slot++] = std::bit_cast<std::uint32_t>(
                placement.*std::get<float SeatPlacement::*>(field.member));
        } else if constexpr (std::holds_alternative<std::int32_t SeatPlacement::*>(field.member)) {
            held.slots[slot++] = static_cast<std::uint32_t>(
                placement.*std::get<std::int32_t SeatPlacement::*>(field.member));
        } else {
            constexpr auto member = std::get<ScenarioName SeatPlacement::*>(field.member);
            std::uint32_t scenario = 0;
            if (!(placement.*member == builtIn.*member)) {
                scenarios_.push_back(placement.*member);
                scenario = static_cast<std::uint32_t>(scenarios_.size());
            }
            held.slots[slot++] = scenario;
        }
        if constexpr (field.wordMember != nullptr) held.slots[slot++] = placement.*field.wordMember;
    });
}

SeatPlacement PlacedModels::placementOf(const Held& held) const {
    SeatPlacement placement;
    forEachRow([&](auto row, std::size_t& slot) {
        constexpr PlacementField field = placementFields[row];
        if constexpr (std::holds_alternative<float SeatPlacement::*>(field.member)) {
            placement.*std::get<float SeatPlacement::*>(field.member) =
                std::bit_cast<float>(held.slots[slot++]);
        } else if constexpr (std::holds_alternative<std::int32_t SeatPlacement::*>(field.member)) {
            placement.*std::get<std::int32_t SeatPlacement::*>(field.member) =
                static_cast<std::int32_t>(held.slots[slot++]);
        } else {
            const std::uint32_t scenario = held.slots[slot++];
            if (scenario != 0) {
                placement.*std::get<ScenarioName SeatPlacement::*>(field.member) =
                    scenarios_[scenario - 1];
            }
        }
        if constexpr (field.wordMember != nullptr) {
            placement.*field.wordMember = held.slots[slot++] != 0;
        }
    });
    return placement;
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

}  // namespace sedrin
