#include "seating/SeatRecognition.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "seating/SeatModels.h"
#include "support/Log.h"
#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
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
// models at most: a player walking through towns for hours would otherwise fill the log.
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

std::optional<Seat> SeatRecognizer::recognize(bool reportProps) {
    if (!playerMaySit()) return std::nullopt;
    const Vector3 reach = scaleVector(entityForward(playerPed), probeReach);
    const Vector3 ahead = addVectors(playerCoords(), reach);
    const ShapeTestResult probe =
        probeCapsule(playerCoords(), ahead, probeRadius, probeObjects, playerPed);
    const EntityHandle candidate = candidateFrom(probe);
    if (!isSeat(candidate, reportProps)) return Seat{};
    return Seat{.prop = candidate, .model = memo_.model, .builtIn = memo_.builtIn};
}

void SeatRecognizer::usePlayerSeats(SeatList playerSeats) {
    playerSeats_ = std::move(playerSeats);
    forget();
}

// The player's exclusions win over both lists.
bool SeatRecognizer::isSeatModel(const Seat& seat) const {
    return !playerSeats_.isExcluded(seat.model) &&
           (seat.builtIn || playerSeats_.isAdded(seat.model));
}

bool SeatRecognizer::isSeat(EntityHandle candidate, bool reportProps) {
    if (candidate == 0) {
        forget();
        return false;
    }
    if (candidate != memo_.entity) {
        memo_.entity = candidate;
        memo_.wasSeat = examine(candidate, reportProps);
    }
    return memo_.wasSeat;
}

// The player's additions are looked up by the model the built-in scan already asked for, so they
// cost no native.
bool SeatRecognizer::examine(EntityHandle entity, bool reportProps) {
    const BuiltInScan scan = scanBuiltInList(entity);
    memo_.model = scan.model;
    memo_.builtIn = scan.listed;
    const bool seat = isSeatModel({.model = scan.model, .builtIn = scan.listed});
    if (!seat && reportProps) reportNotASeat(scan.model);
    return seat;
}

// Tells a player looking for a model to add to their seat list what the prop ahead is.
void SeatRecognizer::reportNotASeat(Hash model) {
    if (reportedModels_.size() >= reportedModelLimit) return;
    const auto at = std::lower_bound(reportedModels_.begin(), reportedModels_.end(), model);
    if (at != reportedModels_.end() && *at == model) return;
    reportedModels_.insert(at, model);
    char message[64];
    std::snprintf(message, sizeof message, "prop ahead is not a seat: model 0x%08X",
                  static_cast<unsigned>(model));
    logMessage(message);
    if (reportedModels_.size() == reportedModelLimit) {
        logMessage("prop report: " + std::to_string(reportedModelLimit) +
                   " models named, no more until the game restarts");
    }
}

}  // namespace sedrin
