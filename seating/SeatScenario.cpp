#include "seating/SeatScenario.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/CoreNatives.h"
#include "host/PlayerPed.h"
#include "seating/SeatController.h"
#include "seating/SeatRecognition.h"
#include "support/Settings.h"
#include "world/WorldNatives.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// The game's own chair scenario for the player: with such a point on a prop, the game offers
// its sit interaction there.
constexpr const char* kSeatScenario = "PROP_PLAYER_SEAT_CHAIR_GENERIC";
// Half a metre up from the prop's origin, facing the way the seat faces (props face -y).
constexpr Vector3 kSeatPointOffset{0.0f, 0.0f, 0.5f};
constexpr float kSeatPointHeading = 180.0f;
// Another ped this close to the seat has taken it, in metres.
constexpr float kOccupantRadius = 1.0f;

bool seatIsUsable(EntityHandle seat) {
    if (seat == 0) return false;
    // A distance that is not a number keeps the seat.
    if (entityDistance(playerPed, seat) >= seatDistanceLimit) return false;
    const EntityHandle occupant = closestPed(entityCoords(seat), kOccupantRadius);
    return occupant == 0 || occupant == playerPed;
}

void restoreCoresWhenDue() {
    const std::int64_t elapsedMs = coreRestoreTimer();
    const std::int64_t intervalMs = std::int64_t{getSetting("CoreRestorationFrequency")} * 1000;
    if (elapsedMs <= intervalMs) return;
    addToCore(kHealthCore, getSetting("HealthRestorationAmount"));
    addToCore(kDeadEyeCore, getSetting("DeadEyeRestorationAmount"));
    addToCore(kStaminaCore, getSetting("StaminaRestorationAmount"));
    setCoreRestoreTimer(0);
}

// The game may have removed the point itself (with its prop, say); the handle is dropped either
// way, so that a point can be made again for the next seat.
void removeSeatPoint(ScenarioPoint& point) {
    if (scenarioPointExists(point)) deleteScenarioPoint(point);
    point = 0;
}

}  // namespace

void updateSeat(SeatController& controller) {
    if (!seatIsUsable(controller.currentSeat)) {
        removeSeatPoint(controller.seatPoint);
        recognizeSeat(controller);
        return;
    }
    if (controller.seatPoint == 0) {
        ScenarioPointRequest request{0, controller.currentSeat, kSeatScenario, kSeatPointOffset,
                                     kSeatPointHeading};
        controller.seatPoint = createScenarioPoint(request);
        return;
    }
    if (pedUsingScenarioPoint(controller.seatPoint) == playerPed) {
        restoreCoresWhenDue();
    } else {
        // Restoration counts from the moment the player sits down.
        setCoreRestoreTimer(0);
    }
}

ScenarioPoint createScenarioPoint(ScenarioPointRequest& request) {
    request.handle = createAttachedScenarioPoint(request.entity, hashOfString(request.scenarioName),
                                                 request.offset, request.heading);
    return request.handle;
}

void addToCore(Core core, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{coreValue(playerPed, core)} + amount;
    setCoreValue(playerPed, core,
                 static_cast<std::int32_t>(
                     std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max())));
}

}  // namespace sedrin
