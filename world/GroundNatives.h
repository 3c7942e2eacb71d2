#pragma once

// Natives about the map below a point: the ground's height and slope, whether the collision there
// is marked as outdoors, and the water a vertical probe meets.

#include <limits>

#include "host/NativeCall.h"
#include "world/ShapeTestResult.h"

namespace sedrin {

// What the game's vertical water probe met below a point. The game may answer other values; they
// pass through as the enum's value, and only Water reads as water.
enum class WaterTest : int { Nothing = 0, Water = 1, Blocked = 2 };

namespace native {
inline constexpr Native<bool, Vector3, float*, SlotVector3*> groundBelow{0x2A29CA9A6319E6AB};
inline constexpr Native<bool, Vector3> collisionIsOutside{0xF291396B517E25B2};
inline constexpr Native<std::int32_t, Vector3, int, float*> testForWaterBelow{0x2B3451FA1E3142E2};
}  // namespace native

// The map's ground below a point as the game reports it. Props are not ground: on a wagon's floor
// the answer is the map below it.
struct GroundAnswer {
    bool found;
    float z;         // metres; NaN where the game wrote nothing
    Vector3 normal;  // the ground's upward normal; zero where the game wrote nothing
};

// The ground below `from`; not found when `from` is below the ground there or the map around it
// is not loaded. The height and the normal start as NaN and zero, so that whatever the game
// leaves unwritten fails every check of a height and a slope.
inline GroundAnswer groundBelow(Vector3 from) {
    float z = std::numeric_limits<float>::quiet_NaN();
    SlotVector3 normal;
    const bool found = call(native::groundBelow, from, &z, &normal);
    return {found, z, normal.value()};
}

// Whether the map's collision at the point is marked as outdoors: false inside shops, saloons and
// houses.
inline bool collisionIsOutside(Vector3 at) {
    return call(native::collisionIsOutside, at);
}

// What the vertical water probe met, and the water's surface where it met water (NaN where the
// game wrote none).
struct WaterAnswer {
    WaterTest test;
    float height;
};

// Probes straight down from `from` for water, as the game's photo mode does (flags 0): Water when
// the point is above a river's or a lake's surface.
inline WaterAnswer testForWaterBelow(Vector3 from) {
    float waterHeight = std::numeric_limits<float>::quiet_NaN();
    const auto test =
        static_cast<WaterTest>(call(native::testForWaterBelow, from, /*flags=*/0, &waterHeight));
    return {test, waterHeight};
}

}  // namespace sedrin
