#pragma once

#include "world/EntityNatives.h"

namespace sedrin {

// A seat model's box as the game gave it, and what of it makes sense, checked once as the game
// answers: the places along the prop need its width, the probe for its seat surface its height.
struct SeatBox : ModelBox {
    // The corners in order on every axis, and the width a number from 0.01 to 20 m.
    bool widthMakesSense = false;
    // The height a number from 0.01 to 10 m.
    bool heightMakesSense = false;
};

SeatBox checkedBox(const ModelBox& box);

}  // namespace sedrin
