#include "seating/SeatScenario.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// A seat this far from the player or further is given up, in metres.
constexpr float seatDistanceLimit = 2.0f;
// Another ped this close to the seat has taken it, in metres.
constexpr float occupantRadius = 1.0f;

// The seat's scenario point, placed as the seat says; its handle, or 0 when the game could not
// make it. The scenario's hash is asked of the game each time, as for every name.
ScenarioPoint attachSeatPoint(const Seat& seat) {
    const SeatPlacement& placement = seat.placement;
    return createAttachedScenarioPoint(seat.prop, hashOfString(placement.scenario.c_str()),
                                       {0.0f, placement.forward, placement.height},
                                       placement.heading);
}

// Raises one of the player's cores by `amount`, kept within the 32-bit range.
void addToCore(Core core, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{coreValue(playerPed, core)} + amount;
    setCoreValue(playerPed, core,
                 static_cast<std::int32_t>(
                     std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max())));
}

bool seatIsUsable(EntityHandle prop) {
    if (prop == 0) return false;
    // A distance that is not a number keeps the seat.
    if (entityDistance(playerPed, prop) >= seatDistanceLimit) return false;
    const EntityHandle occupant = closestPed(entityCoords(prop), occupantRadius);
    return occupant == 0 || occupant == playerPed;
}

void restoreCoresWhenDue(const Settings& settings) {
    const std::int64_t elapsedMs = coreRestoreTimer();
    const std::int64_t intervalMs = std::int64_t{settings.coreRestorationFrequency} * 1000;
    if (elapsedMs <= intervalMs) return;
    addToCore(Core::Health, settings.healthRestorationAmount);
    addToCore(Core::DeadEye, settings.deadEyeRestorationAmount);
    addToCore(Core::Stamina, settings.staminaRestorationAmount);
    setCoreRestoreTimer(0);
}

// The game may have removed the point itself (with its prop, say); the handle is dropped either
// way, so that a point can be made again for the next seat.
void removeSeatPoint(ScenarioPoint& point) {
    if (scenarioPointExists(point)) deleteScenarioPoint(point);
    point = 0;
}

}  // namespace

SeatStatus tendSeat(Seat& seat, const std::optional<SeatPlacement>& placementNow,
                    const Settings& settings) {
    if (!seatIsUsable(seat.prop)) {
        removeSeatPoint(seat.point);
        return SeatStatus::Lost;
    }
    if (seat.point == 0) {
        if (!placementNow) return SeatStatus::Lost;
        seat.placement = *placementNow;
        seat.point = attachSeatPoint(seat);
    } else if (pedUsingScenarioPoint(seat.point) == playerPed) {
        // A seat withdrawn or placed otherwise meanwhile is never pulled from under the player.
        restoreCoresWhenDue(settings);
    } else if (!placementNow) {
        removeSeatPoint(seat.point);
        return SeatStatus::Lost;
    } else if (*placementNow != seat.placement) {
        // The next tick attaches it where the player's list now puts it.
        removeSeatPoint(seat.point);
    } else {
        // Restoration counts from the moment the player sits down.
        setCoreRestoreTimer(0);
        // The game may remove a point by itself while the player stays at the seat; the next
        // tick then attaches a new one.
        if (!scenarioPointExists(seat.point)) seat.point = 0;
    }
    return SeatStatus::Kept;
}

}  // namespace sedrin
