/*
 * Keeps what the game reports about seat models, asking at most once per model for the box and
 * once per model and probe spot for the surface height. measureBox fills a vector kept sorted by
 * model, which boxOf searches by binary search. measureSurface then reads that box for the probe's
 * vertical span and the place to probe. Each probe's outcome is recorded, including a miss. Later
 * lookups only read these vectors.
 */
#include "seating/SeatMeasures.h"

#include <algorithm>

#include "world/PlayerPed.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// The probe starts this far above the box, so that it meets the seat's top from above.
constexpr float probeClearance = 0.05f;
// A surface whose normal, in the prop's frame, points up less than this is an arm's side or a
// backrest, not a seat.
constexpr float leastUpwardNormal = 0.7f;
// A measured height outside what a line's height= may say is not believed.
constexpr const PlacementField& heightField = placementFields[0];
// Fails the build if the height field stops being the first entry of placementFields.
static_assert(heightField.name == "height");

// Casts a line from just above the box's top to its bottom at (x, forward) in the prop's frame. It
// keeps a hit only if it lands on this prop, on a face whose normal has at least 0.7 along the
// prop's up, at a height within the range height= accepts. The negated comparisons also reject
// NaN.
std::optional<float> probeSurface(EntityHandle prop, const ModelBox& box, float x, float forward) {
    const PropFrame frame = propFrame(prop);
    const Vector3 from = frame.toWorld({x, forward, box.maximum.z + probeClearance});
    const Vector3 to = frame.toWorld({x, forward, box.minimum.z});
    const ShapeTestResult probe = probeLineWaited(from, to, probeObjects, playerPed);
    if (!probe.didHit() || probe.entityHit != prop) return std::nullopt;
    if (!(dotProduct(probe.surfaceNormal.value(), frame.up) >= leastUpwardNormal))
        return std::nullopt;
    // The height is measured along the prop's own up from its origin, so a tilted prop gives a
    // height in its own frame.
    const float height =
        dotProduct(subtractVectors(probe.endCoords.value(), frame.origin), frame.up);
    if (!(height >= static_cast<float>(heightField.lowest) &&
          height <= static_cast<float>(heightField.highest))) {
        return std::nullopt;
    }
    return height;
}

}  // namespace

void SeatMeasures::measureBox(Hash model) {
    const auto at =
        std::lower_bound(boxes_.begin(), boxes_.end(), model,
                         [](const Box& each, Hash wanted) { return each.model < wanted; });
    // A model already held is not asked of the game again.
    if (at != boxes_.end() && at->model == model) return;
    // Inserting at the lower bound keeps boxes_ sorted, which boxOf's search needs.
    boxes_.insert(at, {model, checkedBox(modelDimensions(model))});
}

const SeatMeasures::Box* SeatMeasures::boxOf(Hash model) const {
    const auto found =
        std::lower_bound(boxes_.begin(), boxes_.end(), model,
                         [](const Box& each, Hash wanted) { return each.model < wanted; });
    return found != boxes_.end() && found->model == model ? &*found : nullptr;
}

SeatPlaces SeatMeasures::placesOf(Hash model, const SeatPlacement& placement) const {
    const Box* box = boxOf(model);
    return box ? placesAlong(box->box, placement.seats) : SeatPlaces{};
}

// The place nearest the prop's origin.
float SeatMeasures::probedX(Hash model, const SeatPlacement& placement) const {
    const SeatPlaces places = placesOf(model, placement);
    // Orders the places by distance from x = 0 and takes the nearest; on a tie the lower x wins.
    return places.x(placesByNearness(places, 0.0f).order[0]);
}

const SeatMeasures::Surface* SeatMeasures::surfaceAt(Hash model,
                                                     const SeatPlacement& placement) const {
    const float x = probedX(model, placement);
    const auto found = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const Surface& each) {
        // Exact float equality holds because x and forward come from the same calls each time. A
        // seats= change moves x, so it gets a new record.
        return each.model == model && each.x == x && each.forward == placement.forward;
    });
    return found != surfaces_.end() ? &*found : nullptr;
}

bool SeatMeasures::surfaceMeasured(Hash model, const SeatPlacement& placement) const {
    return surfaceAt(model, placement) != nullptr;
}

std::optional<float> SeatMeasures::surfaceOf(Hash model, const SeatPlacement& placement) const {
    const Surface* surface = surfaceAt(model, placement);
    return surface ? surface->height : std::nullopt;
}

void SeatMeasures::forgetSurfacesNotFound() {
    std::erase_if(surfaces_, [](const Surface& each) { return !each.height; });
}

void SeatMeasures::measureSurface(EntityHandle prop, Hash model, const SeatPlacement& placement) {
    if (surfaceMeasured(model, placement)) return;
    const Box* box = boxOf(model);
    const float x = probedX(model, placement);
    std::optional<float> height;
    if (box && box->box.heightMakesSense) {
        height = probeSurface(prop, box->box, x, placement.forward);
    }
    // A miss is recorded too, so the spot counts as measured and is not probed again until
    // forgetSurfacesNotFound drops it.
    surfaces_.push_back({model, x, placement.forward, height});
}

}  // namespace sedrin
