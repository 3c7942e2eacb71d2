#include "seating/SeatPlaces.h"

#include <algorithm>
#include <cmath>

#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/VectorMath.h"

namespace sedrin {
namespace {

// Width a sitter takes when the player's line does not say how many fit, and the least width
// any place may have, in metres.
constexpr float placeWidth = 0.75f;
constexpr float narrowestPlace = 0.4f;
constexpr int mostPlaces = 8;
// Places further along the prop than this from the player are not offered, in metres.
constexpr float placeReach = 1.5f;
// The player walking along the prop must come this much nearer to another place than to the one
// offered before the point moves there, in metres, so that a player standing between two
// places does not make the point flicker.
constexpr float walkMargin = 0.25f;

}  // namespace

SeatPlaces placesAlong(const SeatBox& box, int seats) {
    if (!box.widthMakesSense) return {};
    const float width = box.maximum.x - box.minimum.x;
    int count = seats > 0 ? seats : static_cast<int>(std::floor(width / placeWidth));
    count = std::clamp(count, 1, mostPlaces);
    if (width / static_cast<float>(count) < narrowestPlace) {
        count = std::max(1, static_cast<int>(std::floor(width / narrowestPlace)));
    }
    if (count == 1) return {};
    const float spacing = width / static_cast<float>(count);
    return {count, box.minimum.x + 0.5f * spacing, spacing};
}

Vector3 PropFrame::toWorld(Vector3 offset) const {
    return addVectors(addVectors(origin, scaleVector(right, offset.x)),
                      addVectors(scaleVector(forward, offset.y), scaleVector(up, offset.z)));
}

float PropFrame::across(Vector3 point) const {
    return dotProduct(subtractVectors(point, origin), right);
}

PropFrame propFrame(EntityHandle prop) {
    PropFrame frame;
    frame.origin = entityCoords(prop);
    frame.forward = entityForward(prop);
    frame.right = normalizeVector({frame.forward.y, -frame.forward.x, 0.0f});
    frame.up = normalizeVector(crossProduct(frame.right, frame.forward));
    return frame;
}

bool placeTaken(Vector3 placePoint, const SeatPlaces& places) {
    const EntityHandle occupant = closestPed(placePoint, places.spacing / 2.0f);
    return occupant != 0 && occupant != playerPed;
}

PlacesByNearness placesByNearness(const SeatPlaces& places, float across) {
    PlacesByNearness byNearness;
    byNearness.count = std::clamp(places.count, 0, mostPlaces);
    const auto distance = [&](int place) { return std::fabs(places.x(place) - across); };
    // An insertion sort: eight places at the most, and no allocation in a tick. Places come in
    // order of x, and a place goes before another only when strictly nearer, so a tie keeps the
    // lower x first.
    auto& order = byNearness.order;
    for (int place = 0; place < byNearness.count; ++place) {
        auto at = static_cast<std::size_t>(place);
        for (; at > 0 && distance(place) < distance(order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = place;
    }
    return byNearness;
}

std::optional<float> nearestFreePlace(const PropFrame& frame, const SeatLayout& layout,
                                      Vector3 player) {
    const float across = frame.across(player);
    const PlacesByNearness byNearness = placesByNearness(layout.places, across);
    for (int i = 0; i < byNearness.count; ++i) {
        const float x = layout.places.x(byNearness.order[static_cast<std::size_t>(i)]);
        if (!(std::fabs(x - across) <= placeReach)) break;
        if (!placeTaken(frame.toWorld(placeOffset(x, layout.placement)), layout.places)) return x;
    }
    return std::nullopt;
}

std::optional<float> placeWalkedTo(const PropFrame& frame, const SeatLayout& layout, Vector3 player,
                                   float currentX) {
    const float across = frame.across(player);
    const float current = std::fabs(currentX - across);
    const PlacesByNearness byNearness = placesByNearness(layout.places, across);
    for (int i = 0; i < byNearness.count; ++i) {
        const float x = layout.places.x(byNearness.order[static_cast<std::size_t>(i)]);
        const float distance = std::fabs(x - across);
        if (!(distance + walkMargin < current && distance <= placeReach)) break;
        if (!placeTaken(frame.toWorld(placeOffset(x, layout.placement)), layout.places)) return x;
    }
    return std::nullopt;
}

}  // namespace sedrin
