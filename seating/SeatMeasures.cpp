#include "seating/SeatMeasures.h"

#include <algorithm>
#include <cmath>

#include "world/PlayerPed.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// A box lower or taller than this is not believed, in metres.
constexpr float lowestBox = 0.01f;
constexpr float tallestBox = 10.0f;
// The probe starts this far above the box, so that it meets the seat's top from above.
constexpr float probeClearance = 0.05f;
// A surface whose normal, in the prop's frame, points up less than this is an arm's side or a
// backrest, not a seat.
constexpr float leastUpwardNormal = 0.7f;
// A measured height outside what a line's height= may say is not believed.
constexpr const PlacementField& heightField = placementFields[0];
static_assert(heightField.name == "height");

bool believableHeight(const ModelBox& box) {
    const float height = box.maximum.z - box.minimum.z;
    return std::isfinite(height) && height >= lowestBox && height <= tallestBox;
}

// The x of the place nearest the prop's origin: where the surface is probed.
float probedX(const SeatPlaces& places) {
    return places.x(placesByNearness(places, 0.0f).order[0]);
}

std::optional<float> probeSurface(EntityHandle prop, const ModelBox& box, float x, float forward) {
    const PropFrame frame = propFrame(prop);
    const Vector3 from = frame.toWorld({x, forward, box.maximum.z + probeClearance});
    const Vector3 to = frame.toWorld({x, forward, box.minimum.z});
    const ShapeTestResult probe = probeLineWaited(from, to, probeObjects, playerPed);
    if (!probe.didHit() || probe.entityHit != prop) return std::nullopt;
    if (!(dotProduct(probe.surfaceNormal.value(), frame.up) >= leastUpwardNormal))
        return std::nullopt;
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
    if (at != boxes_.end() && at->model == model) return;
    boxes_.insert(at, {model, modelDimensions(model)});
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

const SeatMeasures::Surface* SeatMeasures::surfaceAt(Hash model, float forward) const {
    const auto found = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const Surface& each) {
        return each.model == model && each.forward == forward;
    });
    return found != surfaces_.end() ? &*found : nullptr;
}

bool SeatMeasures::surfaceMeasured(Hash model, float forward) const {
    return surfaceAt(model, forward) != nullptr;
}

std::optional<float> SeatMeasures::surfaceOf(Hash model, float forward) const {
    const Surface* surface = surfaceAt(model, forward);
    return surface ? surface->height : std::nullopt;
}

void SeatMeasures::measureSurface(EntityHandle prop, Hash model, const SeatPlacement& placement) {
    if (surfaceMeasured(model, placement.forward)) return;
    const Box* box = boxOf(model);
    std::optional<float> height;
    if (box && believableHeight(box->box)) {
        height =
            probeSurface(prop, box->box, probedX(placesOf(model, placement)), placement.forward);
    }
    surfaces_.push_back({model, placement.forward, height});
}

}  // namespace sedrin
