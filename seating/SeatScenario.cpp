#include "seating/SeatScenario.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "seating/CoreTopUp.h"
#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/TaskNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// A seat this far from the player or further is given up, in metres.
constexpr float seatDistanceLimit = 2.0f;
// Another ped this close to a prop of one place has taken it, in metres.
constexpr float occupantRadius = 1.0f;

// The seat's scenario point, placed as the seat says; its handle, or 0 when the game could not
// make it. The scenario's hash is asked of the game each time, as for every name.
ScenarioPoint attachSeatPoint(const Seat& seat) {
    const SeatPlacement& placement = seat.placement;
    return createAttachedScenarioPoint(seat.prop, hashOfString(placement.scenario.c_str()),
                                       seat.offset, placement.heading);
}

// A prop of one place is in reach, and free, as measured at its origin.
bool propIsUsable(EntityHandle prop) {
    if (prop == 0) return false;
    // A distance that is not a number keeps the seat.
    if (entityDistance(playerPed, prop) >= seatDistanceLimit) return false;
    const EntityHandle occupant = closestPed(entityCoords(prop), occupantRadius);
    return occupant == 0 || occupant == playerPed;
}

// Where a place along a longer prop is, and where the player stands, as the game has them now.
struct PlaceInWorld {
    PropFrame frame;
    Vector3 player;
};

// A place along a longer prop is in reach, and free, as measured at its own point.
bool placeIsUsable(const Seat& seat, const PlaceInWorld& place) {
    const Vector3 point = place.frame.toWorld(seat.offset);
    if (distanceBetweenCoords(place.player, point) >= seatDistanceLimit) return false;
    return !placeTaken(point, seat.places);
}

// The seat's place becomes the one at `x`, its point where the seat's placement puts it there.
void placeAt(Seat& seat, float x) {
    seat.placeX = x;
    seat.offset = placeOffset(x, seat.placement);
}

bool offerHolds(const Seat& seat, const SeatLayout& layout) {
    return seat.placement == layout.placement && seat.places == layout.places;
}

// The game may have removed the point itself (with its prop, say); the handle is dropped either
// way, so that a point can be made again for the next seat.
void removeSeatPoint(ScenarioPoint& point) {
    if (scenarioPointExists(point)) deleteScenarioPoint(point);
    point = 0;
}

}  // namespace

bool offerPlace(Seat& seat, const SeatLayout& layout) {
    float x = 0.0f;
    if (layout.places.count > 1) {
        const std::optional<float> free =
            nearestFreePlace(propFrame(seat.prop), layout, playerCoords());
        if (!free) return false;
        x = *free;
    }
    seat.placement = layout.placement;
    seat.places = layout.places;
    placeAt(seat, x);
    return true;
}

SeatStatus tendSeat(Seat& seat, const std::optional<SeatLayout>& layoutNow,
                    const Settings& settings) {
    // A place along a longer prop is measured at its own point, and the player may walk along.
    std::optional<PlaceInWorld> place;
    if (seat.prop != 0 && seat.places.count > 1) {
        place = PlaceInWorld{propFrame(seat.prop), playerCoords()};
    }
    if (place ? !placeIsUsable(seat, *place) : !propIsUsable(seat.prop)) {
        removeSeatPoint(seat.point);
        return SeatStatus::Lost;
    }
    if (seat.point == 0) {
        if (!layoutNow) return SeatStatus::Lost;
        // The list or the places changed while the point was off: the place is chosen anew.
        if (!offerHolds(seat, *layoutNow) && !offerPlace(seat, *layoutNow)) {
            return SeatStatus::Lost;
        }
        seat.point = attachSeatPoint(seat);
        if (seat.point == 0) return SeatStatus::NoPoint;
    } else if (pedUsingScenarioPoint(seat.point) == playerPed) {
        // A seat withdrawn or placed otherwise meanwhile is never pulled from under the player.
        restoreCoresWhenDue(settings);
    } else if (!layoutNow) {
        removeSeatPoint(seat.point);
        return SeatStatus::Lost;
    } else if (!offerHolds(seat, *layoutNow)) {
        // The next tick attaches it where the player's list now puts it.
        removeSeatPoint(seat.point);
    } else if (const std::optional<float> walkedTo =
                   place ? placeWalkedTo(place->frame, *layoutNow, place->player, seat.placeX)
                         : std::nullopt) {
        // One point at a time: this tick removes it, the next attaches it at the new place.
        removeSeatPoint(seat.point);
        placeAt(seat, *walkedTo);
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
