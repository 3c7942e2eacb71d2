#pragma once

// Natives about the player and peds: who the player is, what a ped is doing, who stands near a
// point, and the player's attribute cores.

#include "host/NativeCall.h"

namespace sedrin {

// The game's hash of WEAPON_UNARMED: the current weapon of a ped with empty hands.
inline constexpr Hash unarmedWeaponHash = 0xA2719263;

// The player's attribute cores: the small rings around the health, stamina and dead-eye icons.
enum class Core : int { Health = 0, Stamina = 1, DeadEye = 2 };

namespace native {
inline constexpr Native<EntityHandle> localPlayerPed{0x096275889B8E0EE0};
inline constexpr Native<std::int32_t> localPlayerIndex{0x217E9DC48139933D};
inline constexpr Native<bool, std::int32_t> playerIsFreeAiming{0x936F967D4BE1CE9D};
inline constexpr Native<bool, EntityHandle> pedIsOnFoot{0x01FEE67DB37F59B2};
inline constexpr Native<bool, EntityHandle> pedIsInMeleeCombat{0x4E209B2C1EAD5159};
inline constexpr Native<bool, EntityHandle, bool, bool> pedIsInCover{0x60DFD0691A170B88};
inline constexpr Native<bool, EntityHandle> pedIsCrouching{0xD5FE956C70FF370B};
inline constexpr Native<bool, EntityHandle> pedIsClimbing{0x53E8CB4F48BFE623};
inline constexpr Native<bool, EntityHandle, Hash> pedIsUsingScenario{0x34D6AC1157C8226C};
inline constexpr Native<bool, EntityHandle> pedIsUsingAnyScenario{0x57AB4A3080F85143};
inline constexpr Native<bool, EntityHandle, Hash*, bool, int, bool> pedCurrentWeapon{
    0x3A87E44BB9A01D54};
inline constexpr Native<bool, Vector3, float, bool, bool, EntityHandle*, bool, bool, int, int>
    closestPed{0xC33AB876A77F8164};
inline constexpr Native<std::int32_t, EntityHandle, Core> coreValue{0x36731AC041289BB1};
inline constexpr Native<void, EntityHandle, Core, std::int32_t> setCoreValue{0xC6258F41D86676E0};
}  // namespace native

// The local player's ped.
inline EntityHandle localPlayerPed() {
    return call(native::localPlayerPed);
}
// The local player's index among the session's players.
inline std::int32_t localPlayerIndex() {
    return call(native::localPlayerIndex);
}
inline bool playerIsFreeAiming(std::int32_t player) {
    return call(native::playerIsFreeAiming, player);
}

// Whether the ped stands on its own feet: not riding, not in a vehicle.
inline bool pedIsOnFoot(EntityHandle ped) {
    return call(native::pedIsOnFoot, ped);
}
inline bool pedIsInMeleeCombat(EntityHandle ped) {
    return call(native::pedIsInMeleeCombat, ped);
}
inline bool pedIsInCover(EntityHandle ped) {
    return call(native::pedIsInCover, ped, /*p1=*/false, /*p2=*/false);
}
// Whether the ped moves crouched, as the game's crouch movement test says.
inline bool pedIsCrouching(EntityHandle ped) {
    return call(native::pedIsCrouching, ped);
}
inline bool pedIsClimbing(EntityHandle ped) {
    return call(native::pedIsClimbing, ped);
}
inline bool pedIsUsingScenario(EntityHandle ped, Hash scenario) {
    return call(native::pedIsUsingScenario, ped, scenario);
}
inline bool pedIsUsingAnyScenario(EntityHandle ped) {
    return call(native::pedIsUsingAnyScenario, ped);
}

// The weapon the ped holds; 0 when the game writes nothing, which reads as armed.
inline Hash pedCurrentWeapon(EntityHandle ped) {
    Hash weapon = 0;
    call(native::pedCurrentWeapon, ped, &weapon, /*p2=*/false, /*attachPoint=*/0, /*p4=*/false);
    return weapon;
}

// The ped nearest to `point` within `radius` metres, the player included; 0 when there is none.
// The game writes the ped only when it finds one.
inline EntityHandle closestPed(Vector3 point, float radius) {
    EntityHandle ped = 0;
    call(native::closestPed, point, radius, /*p4=*/true, /*p5=*/false, &ped, /*p7=*/false,
         /*p8=*/false, /*p9=*/26, /*pedType=*/26);
    return ped;
}

inline std::int32_t coreValue(EntityHandle ped, Core core) {
    return call(native::coreValue, ped, core);
}
inline void setCoreValue(EntityHandle ped, Core core, std::int32_t value) {
    call(native::setCoreValue, ped, core, value);
}

}  // namespace sedrin
