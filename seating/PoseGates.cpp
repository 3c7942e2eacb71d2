/*
 * Joins the game's answers on the player's movement, scenario, weapon, cover, stance and footing
 * into one yes or no.
 */
#include "seating/PoseGates.h"

#include <cmath>

#include "world/EntityNatives.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"

namespace sedrin {

bool playerIsFreeToPose() {
    const float speed = entitySpeed(playerPed);
    // The && chain stops at the first failing test.
    return (speed == 0.0f || std::isnan(speed)) && !pedIsUsingAnyScenario(playerPed) &&
           pedCurrentWeapon(playerPed) == unarmedWeaponHash && !pedIsInCover(playerPed) &&
           !pedIsCrouching(playerPed) && !pedIsClimbing(playerPed) && pedIsOnFoot(playerPed);
}

}  // namespace sedrin
