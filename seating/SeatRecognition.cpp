#include "seating/SeatRecognition.h"

#include "host/PlayerPed.h"
#include "seating/SeatModels.h"
#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/ScriptNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// Faster than this the player is passing by rather than stopping at a seat, in m/s.
constexpr float passingSpeed = 2.0f;
// The probe sweeps a ball of this radius from the player to this far ahead, in metres.
constexpr float probeReach = 1.0f;
constexpr float probeRadius = 1.0f;

// On foot, hands empty, neither aiming nor fighting, and not running past.
bool playerMaySit() {
    return pedIsOnFoot(playerPed) && !playerIsFreeAiming(localPlayerIndex()) &&
           !pedIsInMeleeCombat(playerPed) && !(entitySpeed(playerPed) >= passingSpeed) &&
           pedCurrentWeapon(playerPed) == unarmedWeaponHash;
}

// The prop the probe met, or 0 when it met no object.
EntityHandle candidateFrom(const ShapeTestResult& probe) {
    const EntityHandle entity = probe.entityHit;
    return probe.didHit() && entity != 0 && entityIsObject(entity) ? entity : 0;
}

// The game is asked for the prop's model afresh beside each listed name, up to the first match.
bool modelIsListed(EntityHandle entity) {
    for (const char* name : seatModelNames) {
        const Hash listed = hashOfString(name);
        if (listed == entityModel(entity)) return true;
    }
    return false;
}

bool isListedSeat(RecognitionMemo& memo, EntityHandle candidate) {
    if (candidate == 0) {
        memo = {};
        return false;
    }
    if (candidate != memo.entity) {
        memo.entity = candidate;
        memo.wasSeat = modelIsListed(candidate);
    }
    return memo.wasSeat;
}

}  // namespace

std::optional<EntityHandle> recognizeSeat(RecognitionMemo& memo) {
    if (!playerMaySit()) return std::nullopt;
    const Vector3 reach = scaleVector(entityForward(playerPed), probeReach);
    const Vector3 ahead = addVectors(playerCoords(), reach);
    const ShapeTestResult probe =
        probeCapsule(playerCoords(), ahead, probeRadius, probeObjects, playerPed);
    const EntityHandle candidate = candidateFrom(probe);
    return isListedSeat(memo, candidate) ? candidate : 0;
}

}  // namespace sedrin
