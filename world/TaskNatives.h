#pragma once

// Natives of ped tasks and scenarios: scenario points on props, task sequences and the tasks
// queued in them.

#include "host/NativeCall.h"

namespace sedrin {

using ScenarioPoint = std::int32_t;
using TaskSequence = std::int32_t;

namespace native {
inline constexpr Native<ScenarioPoint, EntityHandle, Hash, Vector3, float, int, float, bool>
    createAttachedScenarioPoint{0x794AB1379A74064D};
inline constexpr Native<EntityHandle, ScenarioPoint> pedUsingScenarioPoint{0x5BA659955369B0E2};
inline constexpr Native<bool, ScenarioPoint> scenarioPointExists{0x841475AC96E794D1};
inline constexpr Native<void, ScenarioPoint> deleteScenarioPoint{0x81948DFE4F5A0283};
inline constexpr Native<void, TaskSequence*> openTaskSequence{0xE8854A4326B9E12B};
inline constexpr Native<void, EntityHandle, Vector3, float, std::int32_t, float, int, float>
    taskNavigateToCoord{0x15D3A79D4E44B913};
inline constexpr Native<void, EntityHandle, Vector3, std::int32_t> taskTurnToFaceCoord{
    0x1DDA930A0AC38571};
inline constexpr Native<void, EntityHandle, Hash, std::int32_t, bool, Hash, float, bool>
    taskStartScenarioInPlace{0x524B54361229154F};
inline constexpr Native<void, TaskSequence> closeTaskSequence{0x39E72BC99E6360CB};
inline constexpr Native<void, EntityHandle, TaskSequence> performTaskSequence{0x5ABA3986D90D8A3B};
inline constexpr Native<void, TaskSequence*> clearSequenceTask{0x3841422E9C488D8C};
inline constexpr Native<void, EntityHandle, bool, bool> clearPedTasks{0xE1EF3C1216AFF2CD};
}  // namespace native

// A scenario point that moves with `entity`, placed at `offset` and `heading` (degrees) in the
// entity's own frame; 0 when the game could not make one.
inline ScenarioPoint createAttachedScenarioPoint(EntityHandle entity, Hash scenario, Vector3 offset,
                                                 float heading) {
    return call(native::createAttachedScenarioPoint, entity, scenario, offset, heading,
                /*p6=*/0, /*p7=*/-1.0f, /*p8=*/true);
}
// The ped occupying the point, 0 when nobody does.
inline EntityHandle pedUsingScenarioPoint(ScenarioPoint point) {
    return call(native::pedUsingScenarioPoint, point);
}
inline bool scenarioPointExists(ScenarioPoint point) {
    return call(native::scenarioPointExists, point);
}
inline void deleteScenarioPoint(ScenarioPoint point) {
    call(native::deleteScenarioPoint, point);
}

// Task sequences: tasks given to ped 0 while a sequence is open are queued in it, and the ped
// named in performTaskSequence then runs them in order.
inline void openTaskSequence(TaskSequence* sequence) {
    call(native::openTaskSequence, sequence);
}
// Walks the ped along a route to `target` and stops `stoppingDistance` metres short of it.
inline void taskNavigateToCoord(EntityHandle ped, Vector3 target, float moveSpeed,
                                std::int32_t timeLimitMs, float stoppingDistance) {
    call(native::taskNavigateToCoord, ped, target, moveSpeed, timeLimitMs, stoppingDistance,
         /*flags=*/0, /*heading=*/0.0f);
}
inline void taskTurnToFaceCoord(EntityHandle ped, Vector3 target, std::int32_t durationMs) {
    call(native::taskTurnToFaceCoord, ped, target, durationMs);
}
// Starts the scenario where the ped stands; a duration of -1 lasts until the tasks are cleared.
inline void taskStartScenarioInPlace(EntityHandle ped, Hash scenario, std::int32_t durationMs) {
    call(native::taskStartScenarioInPlace, ped, scenario, durationMs, /*playEnterAnim=*/true,
         /*conditionalHash=*/1, /*heading=*/0.0f, /*p6=*/true);
}
inline void closeTaskSequence(TaskSequence sequence) {
    call(native::closeTaskSequence, sequence);
}
inline void performTaskSequence(EntityHandle ped, TaskSequence sequence) {
    call(native::performTaskSequence, ped, sequence);
}
// Gives the sequence back to the game's limited pool once a ped has been handed it.
inline void clearSequenceTask(TaskSequence* sequence) {
    call(native::clearSequenceTask, sequence);
}

// Ends whatever the ped is doing, a running scenario included.
inline void clearPedTasks(EntityHandle ped) {
    call(native::clearPedTasks, ped, /*p1=*/true, /*p2=*/true);
}

}  // namespace sedrin
