#include "seating/PoseStep.h"

#include <cmath>

#include "seating/PoseGates.h"
#include "world/EntityNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"
#include "world/VectorMath.h"
#include "world/WorldQueries.h"

namespace sedrin {
namespace {

// A spot is measured again once the player has moved or turned this much since.
constexpr float remeasureDistance = 0.2f;             // metres
constexpr float remeasureFacingCos = 0.98480775301f;  // cos 10 degrees

}  // namespace

std::optional<std::int64_t> StillClock::stillForMs(Stillness& stillness) {
    if (!stillness.asked) {
        stillness.asked = true;
        stillness.still = playerIsFreeToPose();
    }
    if (!stillness.still) {
        since_.reset();
        return std::nullopt;
    }
    // The wall lean times the player's standing still with its settle timer; without it, the
    // game timer does, counted in 64 bits lest a timer that jumps overflow it.
    if (stillness.forMs) return *stillness.forMs;
    const std::int32_t now = gameTimer();
    if (!since_) since_ = now;
    return std::int64_t{now} - *since_;
}

void placePlayer(Stillness& stillness) {
    if (stillness.placed) return;
    stillness.placed = true;
    stillness.position = playerCoords();
    stillness.forward = entityForward(playerPed);
}

bool movedSince(const Stillness& stillness, Vector3 position, Vector3 forward) {
    const Vector3 moved = subtractVectors(stillness.position, position);
    return !(std::sqrt(dotProduct(moved, moved)) <= remeasureDistance) ||
           !(dotProduct(stillness.forward, forward) >= remeasureFacingCos);
}

}  // namespace sedrin
