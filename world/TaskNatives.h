#pragma once

// Natives of ped tasks and scenarios: scenario points on props and at spots, task sequences and the
// tasks queued in them, and how a ped leaves a scenario.

#include "host/NativeCall.h"

namespace sedrin {

using ScenarioPoint = std::int32_t;
using TaskSequence = std::int32_t;

namespace native {
inline constexpr Native<ScenarioPoint, EntityHandle, Hash, Vector3, float, int, float, bool>
    createAttachedScenarioPoint{0x794AB1379A74064D};
inline constexpr Native<ScenarioPoint, Hash, Vector3, float, int, int, bool> createScenarioPoint{
    0x94B745CE41DB58A1};
inline constexpr Native<void, ScenarioPoint, int, bool> setScenarioPointFlag{0x5AF19B6CC2115D34};
inline constexpr Native<bool, Vector3, float, bool, EntityHandle, bool> scenarioExistsInArea{
    0x5A59271FFADD33C1};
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
inline constexpr Native<void, EntityHandle, ScenarioPoint, const char*, int, bool, bool, Hash, bool,
                        float, bool>
    taskUseScenarioPoint{0xCCDAE6324B6A821C};
inline constexpr Native<bool, EntityHandle, Vector3> setDirectedScenarioExit{0xEC6935EBE0847B90};
inline constexpr Native<void, EntityHandle> setNormalScenarioExit{0xA3A9299C4F2ADB98};
inline constexpr Native<void, EntityHandle, bool, bool> clearPedTasks{0xE1EF3C1216AFF2CD};
}  // namespace native

// Flags of a scenario point (setScenarioPointFlag), as the game numbers them.
inline constexpr int scenarioPointNoPlayerUse = 8;    // the player is not offered the point
inline constexpr int scenarioPointNoAttraction = 23;  // no ped walks over to use it
inline constexpr int scenarioPointNoSpawn = 25;       // the game spawns no ped on it

// A scenario point that moves with `entity`, placed at `offset` and `heading` (degrees) in the
// entity's own frame; 0 when the game could not make one.
inline ScenarioPoint createAttachedScenarioPoint(EntityHandle entity, Hash scenario, Vector3 offset,
                                                 float heading) {
    return call(native::createAttachedScenarioPoint, entity, scenario, offset, heading,
                /*p6=*/0, /*p7=*/-1.0f, /*p8=*/true);
}
// A scenario point standing on its own at `at`, facing `heading` degrees, as the game's photo mode
// makes one at the player's feet; 0 when the game could not make one.
inline ScenarioPoint createScenarioPoint(Hash scenario, Vector3 at, float heading) {
    return call(native::createScenarioPoint, scenario, at, heading, /*p5=*/0, /*p6=*/0,
                /*p7=*/true);
}
inline void setScenarioPointFlag(ScenarioPoint point, int flag, bool value) {
    call(native::setScenarioPointFlag, point, flag, value);
}
// Whether any scenario point lies within `radius` metres of `at`, asked as the game's scripts ask
// it before they send `asker` to the nearest one.
inline bool scenarioExistsInArea(Vector3 at, float radius, EntityHandle asker) {
    return call(native::scenarioExistsInArea, at, radius, /*p4=*/false, asker, /*p6=*/false);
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
// Starts the scenario where the ped stands as the game's scripts start a fence lean on the
// player: no duration, no entry animation, no conditional animation, no heading of its own.
inline void taskStartScenarioAtFence(EntityHandle ped, Hash scenario) {
    call(native::taskStartScenarioInPlace, ped, scenario, /*duration=*/0, /*playEnterAnim=*/false,
         /*conditionalHash=*/0, /*heading=*/-1.0f, /*p6=*/false);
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

// Sends the ped onto the point to play its scenario, with `conditionalAnimation` among the
// scenario's animations; "" lets the game choose one.
inline void taskUseScenarioPoint(EntityHandle ped, ScenarioPoint point,
                                 const char* conditionalAnimation) {
    call(native::taskUseScenarioPoint, ped, point, conditionalAnimation, /*p3=*/-1, /*p4=*/false,
         /*p5=*/true, /*p6=*/0, /*p7=*/false, /*p8=*/0.0f, /*p9=*/false);
}

// How the ped leaves its scenario when its tasks are next cleared: getting up and stepping
// towards `towards`, as the game's camp and sleeping scripts aim a point 5 m to a side. False when
// the game refuses.
inline bool setDirectedScenarioExit(EntityHandle ped, Vector3 towards) {
    return call(native::setDirectedScenarioExit, ped, towards);
}
// The scenario's own exit, getting up forwards, when its tasks are next cleared.
inline void setNormalScenarioExit(EntityHandle ped) {
    call(native::setNormalScenarioExit, ped);
}

// Ends whatever the ped is doing, a running scenario included.
inline void clearPedTasks(EntityHandle ped) {
    call(native::clearPedTasks, ped, /*p1=*/true, /*p2=*/true);
}
// Ends the ped's tasks as the game's own scripts end the player's, letting a scenario play the
// exit set for it.
inline void clearPedTasksForExit(EntityHandle ped) {
    call(native::clearPedTasks, ped, /*p1=*/true, /*p2=*/false);
}

}  // namespace sedrin
