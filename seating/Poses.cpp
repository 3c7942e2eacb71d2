/*
 * Steps the four pose rows, held as a tuple of member references, in the table's order through
 * fold expressions; a step stops at the first row that takes the tick and hides the prompt of each
 * row after it. stillness_ is cleared only by tendUnderWay and filled by the wall lean's glance in
 * offerBeforeSeats, so offerAfterSeats reads what that tick learnt.
 */
#include "seating/Poses.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace sedrin {
namespace {

// The index answered when no row takes the tick; it lies past every row's.
constexpr std::size_t noRow = std::numeric_limits<std::size_t>::max();

template <class Row>
const PoseSettings& settingsOf(const Settings& settings) {
    // Reads the PoseSettings member of Settings that the row's keys entry in poseKeys points to.
    return settings.*(poseKeys[Row::keys].member);
}

// Calls `step` on each row in order until one answers true; the index of that row, or noRow.
template <class Rows, class Step, std::size_t... Index>
std::size_t firstRowThat(Rows rows, Step&& step, std::index_sequence<Index...>) {
    std::size_t found = noRow;
    // The || fold calls rows left to right and stops at the first true step, whose Index the comma
    // expression records; with rows 0 and 1 false and row 2 true, found is 2 and row 3 is never
    // called.
    static_cast<void>(((step(std::get<Index>(rows)) && (found = Index, true)) || ...));
    return found;
}

template <class Rows, class Step>
std::size_t firstRowThat(Rows rows, Step&& step) {
    return firstRowThat(rows, std::forward<Step>(step),
                        std::make_index_sequence<std::tuple_size_v<Rows>>{});
}

// Offers the rows on one side of the seats in the table's order, up to the first whose prompt is
// on screen; its index, or noRow.
template <bool BeforeSeats, class Rows>
std::size_t offerRows(Rows rows, const Settings& settings, Stillness& stillness) {
    return firstRowThat(rows, [&](auto& row) {
        using Row = std::remove_reference_t<decltype(row)>;
        // A row on the other side of the seats counts as false without being offered, so the fold
        // moves on.
        if constexpr (Row::beforeSeats != BeforeSeats) return false;
        return row.offer(settings, stillness) == Attention::Taken;
    });
}

// A row the tick did not reach: its prompt goes from the screen, and its count of the player's
// standing still starts again.
template <class Row>
void notOffered(Row& row) {
    if (row.prompt().prompt().isShown()) row.prompt().prompt().hide();
    // Only rows that declare notOffered() are told, restarting their own count.
    if constexpr (requires { row.notOffered(); }) row.notOffered();
}

template <class Rows, class Step>
void eachRow(Rows rows, Step&& step) {
    std::apply([&](auto&... row) { (step(row), ...); }, rows);
}

}  // namespace

Poses::Poses(const Settings& settings)
    : railLean_(settingsOf<RailLean>(settings)),
      wallLean_(settingsOf<WallLean>(settings)),
      ledgeSit_(settingsOf<LedgeSit>(settings)),
      groundSit_(settingsOf<GroundSit>(settings)) {}

void Poses::hidePromptsAtStartUp() {
    eachRow(rows(), [](auto& row) { row.prompt().prompt().hide(); });
}

Attention Poses::tendUnderWay(const Settings& settings) {
    stillness_ = {};
    const std::size_t taken = firstRowThat(
        rows(), [&](auto& row) { return row.tendUnderWay(settings) == Attention::Taken; });
    if (taken == noRow) return Attention::Free;
    hidePromptsAfter(taken);
    return Attention::Taken;
}

Attention Poses::offerBeforeSeats(const Settings& settings, bool seatAtHand) {
    stillness_.seatAtHand = seatAtHand;
    // Asked before any row, so every row offered this tick reads the same gates and timer.
    wallLean_.glance(settings, stillness_);
    const std::size_t taken = offerRows<true>(rows(), settings, stillness_);
    if (taken == noRow) return Attention::Free;
    hidePromptsAfter(taken);
    return Attention::Taken;
}

void Poses::registerPromptsAgain(const Settings& settings) {
    eachRow(rows(), [&](auto& row) {
        using Row = std::remove_reference_t<decltype(row)>;
        row.prompt().registerAgainIfChanged(settingsOf<Row>(settings));
    });
}

void Poses::offerAfterSeats(const Settings& settings, bool seatAtHand) {
    if (seatAtHand) {
        hidePromptsAfterSeats();
        return;
    }
    // Reads the stillness_ that offerBeforeSeats left this tick.
    const std::size_t taken = offerRows<false>(rows(), settings, stillness_);
    if (taken != noRow) hidePromptsAfter(taken);
}

void Poses::hidePromptsAfterSeats() {
    eachRow(rows(), [&](auto& row) {
        using Row = std::remove_reference_t<decltype(row)>;
        if constexpr (!Row::beforeSeats) notOffered(row);
    });
}

void Poses::hidePromptsAfter(std::size_t taken) {
    std::size_t index = 0;
    eachRow(rows(), [&](auto& row) {
        // Rows up to and including `taken` keep their prompts; with taken 1, the wall lean, only
        // ledgeSit_ and groundSit_ are hidden.
        if (index++ <= taken) return;
        notOffered(row);
    });
}

void Poses::useSettings(const Settings& before, const Settings& now) {
    eachRow(rows(), [&](auto& row) {
        using Row = std::remove_reference_t<decltype(row)>;
        row.prompt().useSettings(settingsOf<Row>(before), settingsOf<Row>(now));
    });
}

}  // namespace sedrin
