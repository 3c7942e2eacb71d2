#pragma once

// Natives of sitting: the player's state, props, scenario points, the restoration timer and the
// player's attribute cores.

#include "host/NativeCall.h"

namespace sedrin {

using ScenarioPoint = std::int32_t;

inline constexpr Native<std::int32_t> kLocalPlayerIndex{0x217E9DC48139933D, "localPlayerIndex"};
inline constexpr Native<bool, std::int32_t> kPlayerIsFreeAiming{0x936F967D4BE1CE9D,
                                                                "playerIsFreeAiming"};
inline constexpr Native<bool, EntityHandle> kPedIsInMeleeCombat{0x4E209B2C1EAD5159,
                                                                "pedIsInMeleeCombat"};
inline constexpr Native<bool, EntityHandle> kEntityIsObject{0x0A27A546A375FDEF, "entityIsObject"};
inline constexpr Native<Hash, EntityHandle> kEntityModel{0xDA76A9F39210D365, "entityModel"};
inline constexpr Native<ScenarioPoint, EntityHandle, Hash, Vector3, float, int, float, int>
    kCreateAttachedScenarioPoint{0x794AB1379A74064D, "createAttachedScenarioPoint"};
inline constexpr Native<EntityHandle, ScenarioPoint> kPedUsingScenarioPoint{
    0x5BA659955369B0E2, "pedUsingScenarioPoint"};
inline constexpr Native<bool, ScenarioPoint> kScenarioPointExists{0x841475AC96E794D1,
                                                                  "scenarioPointExists"};
inline constexpr Native<void, ScenarioPoint> kDeleteScenarioPoint{0x81948DFE4F5A0283,
                                                                  "deleteScenarioPoint"};
inline constexpr Native<std::int32_t> kCoreRestoreTimer{0x83666F9FB8FEBD4B, "coreRestoreTimer"};
inline constexpr Native<void, std::int32_t> kSetCoreRestoreTimer{0xC1B1E9A034A63A62,
                                                                 "setCoreRestoreTimer"};
inline constexpr Native<std::int32_t, EntityHandle, int> kCoreValue{0x36731AC041289BB1,
                                                                    "coreValue"};
inline constexpr Native<void, EntityHandle, int, std::int32_t> kSetCoreValue{0xC6258F41D86676E0,
                                                                             "setCoreValue"};

inline std::int32_t localPlayerIndex() { return call(kLocalPlayerIndex); }
inline bool playerIsFreeAiming(std::int32_t player) { return call(kPlayerIsFreeAiming, player); }
inline bool pedIsInMeleeCombat(EntityHandle ped) { return call(kPedIsInMeleeCombat, ped); }
// Whether the entity is an object (a prop), as opposed to a ped or a vehicle.
inline bool entityIsObject(EntityHandle entity) { return call(kEntityIsObject, entity); }
inline Hash entityModel(EntityHandle entity) { return call(kEntityModel, entity); }

// A scenario point that moves with `entity`, placed at `offset` and `heading` (degrees) in the
// entity's own frame; 0 when the game could not make one.
inline ScenarioPoint createAttachedScenarioPoint(EntityHandle entity, Hash scenario,
                                                 Vector3 offset, float heading) {
    return call(kCreateAttachedScenarioPoint, entity, scenario, offset, heading, 0, -1.0f, 1);
}
// The ped occupying the point, 0 when nobody does.
inline EntityHandle pedUsingScenarioPoint(ScenarioPoint point) {
    return call(kPedUsingScenarioPoint, point);
}
inline bool scenarioPointExists(ScenarioPoint point) { return call(kScenarioPointExists, point); }
inline void deleteScenarioPoint(ScenarioPoint point) { call(kDeleteScenarioPoint, point); }

// The script's first millisecond timer, which paces core restoration.
inline std::int32_t coreRestoreTimer() { return call(kCoreRestoreTimer); }
inline void setCoreRestoreTimer(std::int32_t milliseconds) {
    call(kSetCoreRestoreTimer, milliseconds);
}

// The player's attribute cores, the small rings around the health, stamina and dead-eye icons.
inline std::int32_t coreValue(EntityHandle ped, int core) { return call(kCoreValue, ped, core); }
inline void setCoreValue(EntityHandle ped, int core, std::int32_t value) {
    call(kSetCoreValue, ped, core, value);
}

}  // namespace sedrin
