#pragma once

// Natives of the wall lean: the player's state, the settle timer, controls and task sequences.

#include "host/NativeCall.h"

namespace sedrin {

inline constexpr Native<bool, EntityHandle, Hash> kPedIsUsingScenario{0x34D6AC1157C8226C,
                                                                      "pedIsUsingScenario"};
inline constexpr Native<void, std::int32_t> kSetLeanSettleTimer{0x5AE11BC36633DE4E,
                                                                "setLeanSettleTimer"};
inline constexpr Native<std::int32_t> kLeanSettleTimer{0xC9D9444186B5A374, "leanSettleTimer"};
inline constexpr Native<bool, int, Hash> kControlIsPressed{0xF3A21BCD95725A4A,
                                                           "controlIsPressed"};
inline constexpr Native<void, EntityHandle, bool, bool> kClearPedTasks{0xE1EF3C1216AFF2CD,
                                                                       "clearPedTasks"};
inline constexpr Native<bool, EntityHandle> kPedIsUsingAnyScenario{0x57AB4A3080F85143,
                                                                   "pedIsUsingAnyScenario"};
inline constexpr Native<bool, EntityHandle, bool, bool> kPedIsInCover{0x60DFD0691A170B88,
                                                                      "pedIsInCover"};
inline constexpr Native<bool, EntityHandle> kPedIsLeanBlocked{0xD5FE956C70FF370B,
                                                              "pedIsLeanBlocked"};
inline constexpr Native<bool, EntityHandle> kPedIsClimbing{0x53E8CB4F48BFE623, "pedIsClimbing"};
inline constexpr Native<void, std::int32_t*> kOpenTaskSequence{0xE8854A4326B9E12B,
                                                               "openTaskSequence"};
inline constexpr Native<void, EntityHandle, Vector3, float, std::int32_t, float, int, float>
    kTaskNavigateToCoord{0x15D3A79D4E44B913, "taskNavigateToCoord"};
inline constexpr Native<void, EntityHandle, Vector3, std::int32_t> kTaskTurnToFaceCoord{
    0x1DDA930A0AC38571, "taskTurnToFaceCoord"};
inline constexpr Native<void, EntityHandle, Hash, std::int32_t, int, int, int, int>
    kTaskStartScenarioInPlace{0x524B54361229154F, "taskStartScenarioInPlace"};
inline constexpr Native<void, std::int32_t> kCloseTaskSequence{0x39E72BC99E6360CB,
                                                               "closeTaskSequence"};
inline constexpr Native<void, EntityHandle, std::int32_t> kPerformTaskSequence{
    0x5ABA3986D90D8A3B, "performTaskSequence"};
inline constexpr Native<void, std::int32_t*> kClearSequenceTask{0x3841422E9C488D8C,
                                                                "clearSequenceTask"};

inline bool pedIsUsingScenario(EntityHandle ped, Hash scenario) {
    return call(kPedIsUsingScenario, ped, scenario);
}
// The script's second millisecond timer, which times how long the player has stood still.
inline void setLeanSettleTimer(std::int32_t milliseconds) {
    call(kSetLeanSettleTimer, milliseconds);
}
inline std::int32_t leanSettleTimer() { return call(kLeanSettleTimer); }
inline bool controlIsPressed(int pad, Hash control) { return call(kControlIsPressed, pad, control); }
// Ends whatever the ped is doing, a running scenario included.
inline void clearPedTasks(EntityHandle ped) { call(kClearPedTasks, ped, true, true); }
inline bool pedIsUsingAnyScenario(EntityHandle ped) { return call(kPedIsUsingAnyScenario, ped); }
inline bool pedIsInCover(EntityHandle ped) { return call(kPedIsInCover, ped, false, false); }
// The game's crouch test: a crouching player does not lean.
inline bool pedIsLeanBlocked(EntityHandle ped) { return call(kPedIsLeanBlocked, ped); }
inline bool pedIsClimbing(EntityHandle ped) { return call(kPedIsClimbing, ped); }

// Task sequences: tasks given to ped 0 while a sequence is open are queued in it, and the ped
// named in performTaskSequence then runs them in order.
inline void openTaskSequence(std::int32_t* sequence) { call(kOpenTaskSequence, sequence); }
inline void taskNavigateToCoord(EntityHandle ped, Vector3 target, float moveSpeed,
                                std::int32_t timeLimitMs, float stoppingDistance) {
    call(kTaskNavigateToCoord, ped, target, moveSpeed, timeLimitMs, stoppingDistance, 0, 0.0f);
}
inline void taskTurnToFaceCoord(EntityHandle ped, Vector3 target, std::int32_t durationMs) {
    call(kTaskTurnToFaceCoord, ped, target, durationMs);
}
// Starts the scenario where the ped stands; a duration of -1 lasts until the tasks are cleared.
inline void taskStartScenarioInPlace(EntityHandle ped, Hash scenario, std::int32_t durationMs) {
    call(kTaskStartScenarioInPlace, ped, scenario, durationMs, 1, 1, 0, 1);
}
inline void closeTaskSequence(std::int32_t sequence) { call(kCloseTaskSequence, sequence); }
inline void performTaskSequence(EntityHandle ped, std::int32_t sequence) {
    call(kPerformTaskSequence, ped, sequence);
}
// Gives the sequence back to the game's limited pool once a ped has been handed it.
inline void clearSequenceTask(std::int32_t* sequence) { call(kClearSequenceTask, sequence); }

}  // namespace sedrin
