#pragma once

#include <cstdint>

#include "host/HostApi.h"

namespace sedrin {

inline constexpr unsigned long processDetach = 0;
inline constexpr unsigned long processAttach = 1;

// What the library does when Windows loads or unloads it: register the script and the keyboard
// callback with the host, or unregister them and give back the claim on the game process that
// the script may have taken. Nothing else happens in DllMain.
void onLibraryEvent(ModuleHandle module, unsigned long reason);

// The keyboard callback registered with the host; the plug-in has no hotkeys.
void onKeyboard(std::uint32_t virtualKey, std::uint16_t repeats, std::uint8_t scanCode,
                int isExtended, int isWithAlt, int wasDownBefore, int isUpNow);

}  // namespace sedrin
