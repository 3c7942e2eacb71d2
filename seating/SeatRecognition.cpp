#include "seating/SeatRecognition.h"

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

// The player's exclusions win over both lists.
bool isSeatModelIn(const SeatList& playerSeats, Hash model, bool builtIn) {
    return !playerSeats.isExcluded(model) && (builtIn || playerSeats.isAdded(model));
}

SeatPlacement placementIn(const SeatList& playerSeats, Hash model) {
    return playerSeats.placementOf(model).value_or(SeatPlacement{});
}

// What the list makes of the model: its placement as a seat, or nothing when it is none.
std::optional<SeatPlacement> seatPlacementIn(const SeatList& playerSeats, Hash model,
                                             bool builtIn) {
    if (!isSeatModelIn(playerSeats, model, builtIn)) return std::nullopt;
    return placementIn(playerSeats, model);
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
            Seat{.prop = candidate, .model = seen_.model, .builtInName = seen_.builtInName}};
}

std::optional<SeatLayout> SeatRecognizer::layoutNow(Hash model, bool builtIn) const {
    if (!isSeatModel(model, builtIn)) return std::nullopt;
    const SeatPlacement placement = placementInUse(model);
    return SeatLayout{placement, measures_.placesOf(model, placement)};
}

SeatPlacement SeatRecognizer::placementInUse(Hash model) const {
    SeatPlacement placement = placementFor(model);
    if (placement.onSurface) {
        placement.height = measures_.surfaceOf(model, placement).value_or(SeatPlacement{}.height);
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
    if (measures_.surfaceMeasured(model, placement)) return;
    measures_.measureSurface(prop, model, placement);
    if (!placement.onSurface || measures_.surfaceOf(model, placement)) return;
    if (told_.firstNoSurface(model)) logMessage(noSurfaceLine(model, nameOf(model, builtInName)));
}

SeatPlacement SeatRecognizer::placementFor(Hash model) const {
    return placementIn(playerSeats_, model);
}

void SeatRecognizer::usePlayerSeats(SeatList playerSeats) {
    const SeatList before = std::exchange(playerSeats_, std::move(playerSeats));
    told_.nameAgainWhere([&](Hash model, bool builtIn) {
        return seatPlacementIn(before, model, builtIn) !=
               seatPlacementIn(playerSeats_, model, builtIn);
    });
    // A player who saves the list after a surface was not found is likely at that seat, tuning
    // it: each is measured again when next asked, and told again if again not found.
    measures_.forgetSurfacesNotFound();
    told_.forgetNoSurface();
    forget();
}

void SeatRecognizer::pointAttached(const Seat& seat, bool reportProps) {
    if (reportProps) reportSeat(seat, Naming::WhenNew);
}

void SeatRecognizer::nameSeat(const Seat& seat) {
    reportSeat(seat, Naming::Now);
}

void SeatRecognizer::tellNoPoint(const Seat& seat) {
    if (!told_.firstNoPoint(seat.model, seat.placement.scenario)) return;
    logMessage(
        noPointLine(seat.model, nameOf(seat.model, seat.builtInName), seat.placement.scenario));
}

// The name the built-in list or the player's list gives the model, or null.
const char* SeatRecognizer::nameOf(Hash model, const char* builtInName) const {
    return builtInName ? builtInName : playerSeats_.nameOf(model);
}

bool SeatRecognizer::isSeatModel(Hash model, bool builtIn) const {
    return isSeatModelIn(playerSeats_, model, builtIn);
}

bool SeatRecognizer::isSeat(EntityHandle candidate, bool reportProps) {
    if (candidate == 0) {
        forget();
        return false;
    }
    if (candidate != seen_.entity) {
        // Kept only once examined: an examination a failure cut short is made again next tick.
        seen_.seat = examine(candidate, reportProps);
        seen_.entity = candidate;
    }
    return seen_.seat;
}

// The player's additions are looked up by the model the built-in scan already asked for, so they
// cost no native.
bool SeatRecognizer::examine(EntityHandle entity, bool reportProps) {
    const BuiltInScan scan = scanBuiltInList(entity);
    seen_.model = scan.model;
    seen_.builtInName = scan.name;
    const bool seat = isSeatModel(scan.model, scan.name != nullptr);
    if (seat) {
        measures_.measureBox(scan.model);
        // The surface is measured only where it is used: in the report, or for the point.
        const SeatPlacement placement = placementFor(scan.model);
        if (reportProps || placement.onSurface) {
            measureSurface(entity, scan.model, scan.name, placement);
        }
    }
    if (reportProps && told_.mayName(scan.model, Naming::WhenNew)) {
        tellReport(seat ? seatReport(scan.model, scan.name) : PropReport{.model = scan.model},
                   scan.name);
    }
    return seat;
}

void SeatRecognizer::reportSeat(const Seat& seat, Naming naming) {
    if (!told_.mayName(seat.model, naming)) return;
    // A seat named at its point rather than at its examination may not be measured yet.
    measureSurface(seat.prop, seat.model, seat.builtInName, placementFor(seat.model));
    tellReport(seatReport(seat.model, seat.builtInName), seat.builtInName);
}

// A seat is named with the placement its point gets, for the player to tune in their list.
PropReport SeatRecognizer::seatReport(Hash model, const char* builtInName) const {
    const SeatPlacement placement = placementInUse(model);
    return {.model = model,
            .seat = true,
            .name = nameOf(model, builtInName),
            .placement = placement,
            .places = measures_.placesOf(model, placement).count,
            .surface = measures_.surfaceOf(model, placement)};
}

void SeatRecognizer::tellReport(const PropReport& report, const char* builtInName) {
    logMessage(propReportLine(report));
    if (told_.named(report.model, builtInName != nullptr)) logMessage(reportFullLine());
}

}  // namespace sedrin
