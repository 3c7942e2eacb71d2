/*
 * Adds the configured restoration amounts to the player's three cores whenever the restore timer
 * has passed the configured interval, then zeroes the timer so the next interval starts.
 */
#include "seating/CoreTopUp.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// Raises one of the player's cores by `amount`, kept within the 32-bit range.
void addToCore(Core core, std::int32_t amount) {
    // Summing in 64 bits keeps the addition from overflowing: a core at 2147483640 plus 100 clamps
    // to 2147483647.
    const std::int64_t sum = std::int64_t{coreValue(playerPed, core)} + amount;
    setCoreValue(playerPed, core,
                 static_cast<std::int32_t>(
                     std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void restoreCoresWhenDue(const Settings& settings) {
    const std::int64_t elapsedMs = coreRestoreTimer();
    const std::int64_t intervalMs = std::int64_t{settings.coreRestorationFrequency} * 1000;
    // The frequency is in seconds: 5 gives 5000 ms, and only a timer above that triggers.
    if (elapsedMs <= intervalMs) return;
    addToCore(Core::Health, settings.healthRestorationAmount);
    addToCore(Core::DeadEye, settings.deadEyeRestorationAmount);
    addToCore(Core::Stamina, settings.staminaRestorationAmount);
    setCoreRestoreTimer(0);
}

}  // namespace sedrin
