#pragma once

#include <array>
#include <optional>

#include "host/GameTypes.h"
#include "seating/SeatBox.h"
#include "support/SeatPlacement.h"
#include "world/EntityNatives.h"

namespace sedrin {

// Where sitters go along a prop: `count` places side by side across its width, at x (in the
// prop's frame) firstX, firstX + spacing, ... A prop of one place has its place at x = 0, as a
// chair's point always was.
struct SeatPlaces {
    int count = 1;
    float firstX = 0.0f;   // metres
    float spacing = 0.0f;  // metres between neighbouring places; 0 for one place

    float x(int place) const { return firstX + static_cast<float>(place) * spacing; }

    friend bool operator==(const SeatPlaces&, const SeatPlaces&) = default;
};

// The places a prop of the model's box holds: `seats` of them when the player's line gives
// seats= (0: none given), else one a 0.75 m of width; 1 to 8, never closer than 0.4 m, and one
// for a box whose width makes no sense.
SeatPlaces placesAlong(const SeatBox& box, int seats);

// What the player's list and the model's size make of a seat's model now.
struct SeatLayout {
    SeatPlacement placement;
    SeatPlaces places;
};

// A prop's own axes in the world, from its position and forward vector: right = (f.y, -f.x, 0),
// up square to both.
struct PropFrame {
    Vector3 origin;
    Vector3 right;
    Vector3 forward;
    Vector3 up;

    // The world point of `offset`, given in the prop's frame.
    Vector3 toWorld(Vector3 offset) const;
    // How far along the prop's right axis the world point lies from the prop's origin.
    float across(Vector3 point) const;
};

// The prop's frame as the game places it now.
PropFrame propFrame(EntityHandle prop);

// The offset in the prop's frame of a sitter's place at `x`.
inline Vector3 placeOffset(float x, const SeatPlacement& placement) {
    return {x, placement.forward, placement.height};
}

// Whether a ped other than the player is within half the place spacing of the place's point.
bool placeTaken(Vector3 placePoint, const SeatPlaces& places);

// The places in the order a player at `across` (metres along the prop's right axis) reaches them:
// nearest first, the lower x first on a tie, so that a player midway between two places always
// gets the same one.
struct PlacesByNearness {
    std::array<int, 8> order{};
    int count = 0;
};
PlacesByNearness placesByNearness(const SeatPlaces& places, float across);

// The free place nearest the player along the prop, among those within 1.5 m of the player
// along its right axis; its x, or nothing when every such place is taken.
std::optional<float> nearestFreePlace(const PropFrame& frame, const SeatLayout& layout,
                                      Vector3 player);

// The place the player walking along the prop has come nearer to, by more than 0.25 m, than to
// the place at `currentX`, and that is free; its x, or nothing.
std::optional<float> placeWalkedTo(const PropFrame& frame, const SeatLayout& layout, Vector3 player,
                                   float currentX);

}  // namespace sedrin
