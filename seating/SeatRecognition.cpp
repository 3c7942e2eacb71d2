#include "seating/SeatRecognition.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "world/PlayerPed.h"
#include "seating/SeatModels.h"
#include "support/Log.h"
#include "support/Settings.h"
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
// Props ahead that are not seats get their model named in the log once each, for this many
// models at most.
constexpr std::size_t reportedModelLimit = 1000;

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

struct BuiltInScan {
    bool listed = false;
    Hash model = 0;  // the prop's model as the game last gave it during the scan
};

// The game is asked for the prop's model afresh beside each listed name, up to the first match.
BuiltInScan scanBuiltInList(EntityHandle entity) {
    BuiltInScan scan;
    for (const char* name : seatModelNames) {
        const Hash listed = hashOfString(name);
        scan.model = entityModel(entity);
        if (listed == scan.model) {
            scan.listed = true;
            break;
        }
    }
    return scan;
}

}  // namespace

std::optional<EntityHandle> SeatRecognizer::recognize() {
    if (!playerMaySit()) return std::nullopt;
    const Vector3 reach = scaleVector(entityForward(playerPed), probeReach);
    const Vector3 ahead = addVectors(playerCoords(), reach);
    const ShapeTestResult probe =
        probeCapsule(playerCoords(), ahead, probeRadius, probeObjects, playerPed);
    const EntityHandle candidate = candidateFrom(probe);
    return isSeat(candidate) ? candidate : 0;
}

void SeatRecognizer::usePlayerSeats(SeatList playerSeats) {
    playerSeats_ = std::move(playerSeats);
    forget();
}

bool SeatRecognizer::isSeat(EntityHandle candidate) {
    if (candidate == 0) {
        forget();
        return false;
    }
    if (candidate != memo_.entity) {
        memo_.entity = candidate;
        memo_.wasSeat = examine(candidate);
    }
    return memo_.wasSeat;
}

// The player's exclusions win over both lists; the player's additions are looked up by the
// model the built-in scan already asked for, so they cost no native.
bool SeatRecognizer::examine(EntityHandle entity) {
    const BuiltInScan scan = scanBuiltInList(entity);
    const bool seat =
        !playerSeats_.isExcluded(scan.model) && (scan.listed || playerSeats_.isAdded(scan.model));
    if (!seat) reportNotASeat(scan.model);
    return seat;
}

// Tells a player looking for a model to add to their seat list what the prop ahead is.
void SeatRecognizer::reportNotASeat(Hash model) {
    if (!isSettingEnabled(Setting::ReportUnlistedProps)) return;
    if (reportedModels_.size() >= reportedModelLimit) return;
    const auto at = std::lower_bound(reportedModels_.begin(), reportedModels_.end(), model);
    if (at != reportedModels_.end() && *at == model) return;
    reportedModels_.insert(at, model);
    char message[64];
    std::snprintf(message, sizeof message, "prop ahead is not a seat: model 0x%08X",
                  static_cast<unsigned>(model));
    logMessage(message);
}

}  // namespace sedrin
