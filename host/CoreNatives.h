#pragma once

// Natives that every part of the plug-in uses.

#include "host/NativeCall.h"

namespace sedrin {

inline constexpr Native<EntityHandle> kLocalPlayerPed{0x096275889B8E0EE0, "localPlayerPed"};
inline constexpr Native<Hash, const char*> kHashOfString{0xFD340785ADF8CFB7, "hashOfString"};
inline constexpr Native<GameText, int, const char*, const char*> kMakeLiteralString{
    0xFA925AC00EB830B9, "makeLiteralString"};
inline constexpr Native<Vector3, EntityHandle, bool, bool> kEntityCoords{0xA86D5F069399F44D,
                                                                         "entityCoords"};

// The local player's ped.
inline EntityHandle localPlayerPed() {
    return call(kLocalPlayerPed);
}

// The game's 32-bit hash of a model, scenario, control or weapon name.
inline Hash hashOfString(const char* name) {
    return call(kHashOfString, name);
}

// A game text holding `text` as it stands, for natives that take display text.
inline GameText makeLiteralString(const char* text) {
    return call(kMakeLiteralString, 10, "LITERAL_STRING", text);
}

// The entity's position in the world.
inline Vector3 entityCoords(EntityHandle entity) {
    return call(kEntityCoords, entity, true, false);
}

}  // namespace sedrin
