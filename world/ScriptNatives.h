#pragma once

// Natives of the game's script services: name hashes, display text, the script's two millisecond
// timers, the game's clock and the player's controls.

#include "host/NativeCall.h"

namespace sedrin {

namespace native {
inline constexpr Native<Hash, const char*> hashOfString{0xFD340785ADF8CFB7};
inline constexpr Native<GameText, int, const char*, const char*> makeLiteralString{
    0xFA925AC00EB830B9};
inline constexpr Native<std::int32_t> timerA{0x83666F9FB8FEBD4B};
inline constexpr Native<void, std::int32_t> setTimerA{0xC1B1E9A034A63A62};
inline constexpr Native<std::int32_t> timerB{0xC9D9444186B5A374};
inline constexpr Native<void, std::int32_t> setTimerB{0x5AE11BC36633DE4E};
inline constexpr Native<bool, int, Hash> controlIsPressed{0xF3A21BCD95725A4A};
inline constexpr Native<std::int32_t> gameTimer{0x4F67E8ECA7D3F667};
}  // namespace native

// The game's 32-bit hash of a model, scenario, control or weapon name.
inline Hash hashOfString(const char* name) {
    return call(native::hashOfString, name);
}

// A game text holding `text` as it stands, for natives that take display text.
inline GameText makeLiteralString(const char* text) {
    return call(native::makeLiteralString, /*flags=*/10, "LITERAL_STRING", text);
}

// Every script has two millisecond timers that count on from the value they were last set to. The
// first paces core restoration, the second times how long the player has stood still for a lean.
inline std::int32_t coreRestoreTimer() {
    return call(native::timerA);
}
inline void setCoreRestoreTimer(std::int32_t milliseconds) {
    call(native::setTimerA, milliseconds);
}
inline std::int32_t leanSettleTimer() {
    return call(native::timerB);
}
inline void setLeanSettleTimer(std::int32_t milliseconds) {
    call(native::setTimerB, milliseconds);
}

// The game's clock in milliseconds, which no script sets: for times that must not share the two
// timers above.
inline std::int32_t gameTimer() {
    return call(native::gameTimer);
}

// Whether the control is held down on the pad (0: the player's).
inline bool controlIsPressed(int pad, Hash control) {
    return call(native::controlIsPressed, pad, control);
}

}  // namespace sedrin
