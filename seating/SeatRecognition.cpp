#include "seating/SeatRecognition.h"

#include "host/CoreNatives.h"
#include "host/PlayerPed.h"
#include "seating/SeatController.h"
#include "seating/SeatModels.h"
#include "seating/SeatNatives.h"
#include "world/VectorMath.h"
#include "world/WorldNatives.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// Faster than this the player is passing by rather than stopping at a seat, in m/s.
constexpr float kPassingSpeed = 2.0f;
// The probe sweeps a ball of this radius from the player to this far ahead, in metres.
constexpr float kProbeReach = 1.0f;
constexpr float kProbeRadius = 1.0f;

// On foot, hands empty, neither aiming nor fighting, and not running past.
bool playerMaySit() {
    return pedIsOnFoot(playerPed) && !playerIsFreeAiming(localPlayerIndex()) &&
           !pedIsInMeleeCombat(playerPed) && !(entitySpeed(playerPed) >= kPassingSpeed) &&
           pedCurrentWeapon(playerPed) == unarmedWeaponHash;
}

// The prop the probe met, or 0 when it met no object.
EntityHandle candidateFrom(const ShapeTestResult& probe) {
    const EntityHandle entity = probe.entityHit;
    return probe.didHit() && entity != 0 && entityIsObject(entity) ? entity : 0;
}

bool modelIsListed(EntityHandle entity) {
    for (const char* name : seatModelNames) {
        const Hash listed = hashOfString(name);
        if (listed == entityModel(entity)) return true;
    }
    return false;
}

bool isListedSeat(SeatController& controller, EntityHandle candidate) {
    if (candidate == 0) {
        controller.lastTestedEntity = 0;
        controller.lastTestedWasSeat = false;
        return false;
    }
    if (candidate != controller.lastTestedEntity) {
        controller.lastTestedEntity = candidate;
        controller.lastTestedWasSeat = modelIsListed(candidate);
    }
    return controller.lastTestedWasSeat;
}

}  // namespace

void recognizeSeat(SeatController& controller) {
    if (!playerMaySit()) return;
    const Vector3 reach = scaleVector(entityForward(playerPed), kProbeReach);
    const Vector3 ahead = addVectors(playerCoords(), reach);
    const ShapeTestResult probe =
        probeCapsule(playerCoords(), ahead, kProbeRadius, kProbeObjects, playerPed);
    const EntityHandle candidate = candidateFrom(probe);
    controller.currentSeat = isListedSeat(controller, candidate) ? candidate : 0;
}

}  // namespace sedrin
