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
// With the report on, props ahead get their model named in the log once each, for this many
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
    const char* name = nullptr;  // the listed name of the prop's model; null when unlisted
    Hash model = 0;              // the prop's model as the game last gave it during the scan
};

// Each listed name is hashed by the game itself, so that the plug-in never needs the game's hash
// function; the prop's model is asked again beside every name, so that a prop the game swaps
// while it streams the area is compared by the model it has now. The tests pin this order of
// calls, two a name up to the first match.
BuiltInScan scanBuiltInList(EntityHandle entity) {
    BuiltInScan scan;
    for (const char* name : seatModelNames) {
        const Hash listed = hashOfString(name);
        scan.model = entityModel(entity);
        if (listed == scan.model) {
            scan.name = name;
            break;
        }
    }
    return scan;
}

}  // namespace

Sighting SeatRecognizer::recognize(bool reportProps) {
    if (!playerMaySit()) return {Sighting::Kind::PlayerBusy, {}};
    const Vector3 reach = scaleVector(entityForward(playerPed), probeReach);
    const Vector3 ahead = addVectors(playerCoords(), reach);
    const ShapeTestResult probe =
        probeCapsule(playerCoords(), ahead, probeRadius, probeObjects, playerPed);
    const EntityHandle candidate = candidateFrom(probe);
    if (!isSeat(candidate, reportProps)) return {Sighting::Kind::NoSeat, {}};
    return {Sighting::Kind::SeatAhead,
            Seat{.prop = candidate, .model = memo_.model, .builtInName = memo_.builtInName}};
}

std::optional<SeatLayout> SeatRecognizer::layoutNow(Hash model, bool builtIn) const {
    if (!isSeatModel(model, builtIn)) return std::nullopt;
    const SeatPlacement placement = placementInUse(model);
    return SeatLayout{placement, measures_.placesOf(model, placement)};
}

SeatPlacement SeatRecognizer::placementInUse(Hash model) const {
    SeatPlacement placement = placementFor(model);
    if (placement.onSurface) {
        placement.height =
            measures_.surfaceOf(model, placement.forward).value_or(SeatPlacement{}.height);
    }
    return placement;
}

// Called on every tick a seat is held: a lookup, and a measure only where the line asks.
void SeatRecognizer::measureSurfaceFor(const Seat& seat) {
    const std::optional<SeatPlacement> placement = playerSeats_.placementOf(seat.model);
    if (placement && placement->onSurface) {
        measureSurface(seat.prop, seat.model, seat.builtInName, *placement);
    }
}

void SeatRecognizer::measureSurface(EntityHandle prop, Hash model, const char* builtInName,
                                    const SeatPlacement& placement) {
    if (measures_.surfaceMeasured(model, placement.forward)) return;
    measures_.measureSurface(prop, model, placement);
    if (!placement.onSurface || measures_.surfaceOf(model, placement.forward)) return;
    if (std::find(toldNoSurface_.begin(), toldNoSurface_.end(), model) != toldNoSurface_.end()) {
        return;
    }
    toldNoSurface_.push_back(model);
    char head[64];
    std::snprintf(head, sizeof head, "no seat surface found on model 0x%08X",
                  static_cast<unsigned>(model));
    std::string message = head;
    if (const char* name = nameOf(model, builtInName)) message += std::string(" ") + name;
    char used[32];
    std::snprintf(used, sizeof used, ", height %.2f used",
                  static_cast<double>(SeatPlacement{}.height));
    logMessage(message + used);
}

SeatPlacement SeatRecognizer::placementFor(Hash model) const {
    return playerSeats_.placementOf(model).value_or(SeatPlacement{});
}

void SeatRecognizer::usePlayerSeats(SeatList playerSeats) {
    // What each model named so far is under the old list, to tell which the new one changes.
    const auto seatPlacement = [this](const ReportedModel& reported) {
        return isSeatModel(reported.model, reported.builtInName != nullptr)
                   ? std::optional(placementFor(reported.model))
                   : std::nullopt;
    };
    std::vector<std::optional<SeatPlacement>> before;
    before.reserve(reportedModels_.size());
    for (const ReportedModel& reported : reportedModels_)
        before.push_back(seatPlacement(reported));
    playerSeats_ = std::move(playerSeats);
    for (std::size_t i = 0; i < reportedModels_.size(); ++i) {
        if (seatPlacement(reportedModels_[i]) != before[i]) reportedModels_[i].nameAgain = true;
    }
    forget();
}

void SeatRecognizer::pointAttached(const Seat& seat, bool reportProps) {
    if (reportProps) report(seat.model, true, seat.builtInName, false, seat.prop);
}

void SeatRecognizer::nameSeat(const Seat& seat) {
    report(seat.model, true, seat.builtInName, true, seat.prop);
}

void SeatRecognizer::tellNoPoint(const Seat& seat) {
    const std::pair<Hash, ScenarioName> told{seat.model, seat.placement.scenario};
    if (std::find(toldNoPoint_.begin(), toldNoPoint_.end(), told) != toldNoPoint_.end()) return;
    toldNoPoint_.push_back(told);
    char model[16];
    std::snprintf(model, sizeof model, "0x%08X", static_cast<unsigned>(seat.model));
    std::string message = std::string("the game made no seat point for model ") + model;
    if (const char* name = nameOf(seat.model, seat.builtInName)) message += std::string(" ") + name;
    message += " with scenario " + std::string(seat.placement.scenario.view());
    logMessage(message);
}

// The name the built-in list or the player's list gives the model, or null.
const char* SeatRecognizer::nameOf(Hash model, const char* builtInName) const {
    return builtInName ? builtInName : playerSeats_.nameOf(model);
}

// The player's exclusions win over both lists.
bool SeatRecognizer::isSeatModel(Hash model, bool builtIn) const {
    return !playerSeats_.isExcluded(model) && (builtIn || playerSeats_.isAdded(model));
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
    memo_.builtInName = scan.name;
    const bool seat = isSeatModel(scan.model, scan.name != nullptr);
    if (seat) {
        measures_.measureBox(scan.model);
        // The surface is measured only where it is used: in the report, or for the point.
        const SeatPlacement placement = placementFor(scan.model);
        if (reportProps || placement.onSurface) {
            measureSurface(entity, scan.model, scan.name, placement);
        }
    }
    if (reportProps) report(scan.model, seat, scan.name, false);
    return seat;
}

// Tells a player what the prop ahead is, once a model: a model to add to their seat list, or a
// seat with the placement its point gets, to tune in the list.
void SeatRecognizer::report(Hash model, bool seat, const char* builtInName, bool again,
                            EntityHandle prop) {
    const auto at = std::lower_bound(
        reportedModels_.begin(), reportedModels_.end(), model,
        [](const ReportedModel& reported, Hash wanted) { return reported.model < wanted; });
    const bool named = at != reportedModels_.end() && at->model == model;
    if (named) {
        // Named again without counting twice: the limit is on models.
        if (!again && !at->nameAgain) return;
        at->nameAgain = false;
    } else {
        if (reportedModels_.size() >= reportedModelLimit) return;
        reportedModels_.insert(at, {model, builtInName, false});
    }
    char head[64];
    std::snprintf(head, sizeof head, "prop ahead is %s: model 0x%08X",
                  seat ? "a seat" : "not a seat", static_cast<unsigned>(model));
    std::string message = head;
    if (seat) {
        if (const char* name = nameOf(model, builtInName)) message += std::string(" ") + name;
        const SeatPlacement line = placementFor(model);
        // A seat named at its point rather than at its examination may not be measured yet.
        if (prop != 0) measureSurface(prop, model, builtInName, line);
        const SeatPlacement placement = placementInUse(model);
        message += ' ' + describePlacement(placement, measures_.placesOf(model, placement).count);
        const std::optional<float> surface = measures_.surfaceOf(model, line.forward);
        char figure[32];
        std::snprintf(figure, sizeof figure, " surface %.2f",
                      static_cast<double>(surface.value_or(0.0f)));
        message += surface ? figure : " surface none";
    }
    logMessage(message);
    if (!named && reportedModels_.size() == reportedModelLimit) {
        logMessage("prop report: " + std::to_string(reportedModelLimit) +
                   " models named, no more until the game restarts");
    }
}

}  // namespace sedrin
