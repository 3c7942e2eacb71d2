// Ped tasks and task sequences. A sequence is recorded between OPEN_SEQUENCE_TASK and
// CLOSE_SEQUENCE_TASK from tasks given to ped 0, then handed to a ped, which runs its tasks one
// after the other, one step a frame. The game's pool of sequences is small: an id stays taken
// until CLEAR_SEQUENCE_TASK releases it. A ped sent onto a scenario point walks onto it, turns to
// its heading and then uses it for as long as the task lasts.

#include <cmath>
#include <string>
#include <utility>

#include "sim/World.h"

namespace sim {
namespace {

// One frame of a walk straight toward the target across the ground; true once within the
// stopping range.
bool walkStep(Entity& ped, const Task& task, int milliseconds) {
    const float across = horizontalDistanceBetween(ped.position, task.target);
    const float remaining = across - task.stoppingRange;
    if (remaining <= 0.0f) {
        ped.speed = 0.0f;
        return true;
    }
    // The game walks at its normal pace for a move speed it does not understand.
    const float speed = walkingPace * (task.moveSpeed > 0.0f ? task.moveSpeed : 1.0f);
    const float step = speed * static_cast<float>(milliseconds) / 1000.0f;
    const bool arrives = step >= remaining;
    const float part = (arrives ? remaining : step) / across;
    ped.rotation.z = yawToward(ped.position, task.target);
    ped.position.x += (task.target.x - ped.position.x) * part;
    ped.position.y += (task.target.y - ped.position.y) * part;
    ped.speed = arrives ? 0.0f : speed;
    return arrives;
}

// One frame of turning on the spot to the yaw `wanted`; true once facing it.
bool turnToYaw(Entity& ped, float wanted, int milliseconds) {
    ped.speed = 0.0f;
    const float turnBy = yawDifference(ped.yaw(), wanted);
    const float most = turnRate * static_cast<float>(milliseconds) / 1000.0f;
    if (std::abs(turnBy) <= most) {
        ped.rotation.z = wanted;
        return true;
    }
    ped.rotation.z = yawDifference(0.0f, ped.yaw() + std::copysign(most, turnBy));
    return false;
}

// One frame of turning on the spot toward the target; true once facing it.
bool turnStep(Entity& ped, const Task& task, int milliseconds) {
    ped.speed = 0.0f;
    if (horizontalDistanceBetween(ped.position, task.target) == 0.0f) return true;
    return turnToYaw(ped, yawToward(ped.position, task.target), milliseconds);
}

}  // namespace

World::TaskSequence* World::findSequence(int id) {
    if (id < 1 || id > sequencePoolSize) return nullptr;
    TaskSequence& sequence = sequences_[static_cast<std::size_t>(id - 1)];
    return sequence.inUse ? &sequence : nullptr;
}

int World::openSequence() {
    if (openSequence_ != 0) {
        warn("a task sequence is opened while sequence " + std::to_string(openSequence_) +
             " is still open");
        return -1;
    }
    for (int id = 1; id <= sequencePoolSize; ++id) {
        TaskSequence& sequence = sequences_[static_cast<std::size_t>(id - 1)];
        if (sequence.inUse) continue;
        sequence = {true, true, {}};
        openSequence_ = id;
        return id;
    }
    warn("the task sequence pool is exhausted");
    return -1;
}

void World::closeSequence(int id) {
    TaskSequence* sequence = findSequence(id);
    if (!sequence || !sequence->open) {
        warn("closing task sequence " + std::to_string(id) + ", which is not open");
        return;
    }
    sequence->open = false;
    openSequence_ = 0;
}

void World::giveTask(EntityHandle pedHandle, const Task& task) {
    if (pedHandle == 0) {
        if (openSequence_ == 0) {
            warn("a task for ped 0 while no task sequence is open");
            return;
        }
        sequences_[static_cast<std::size_t>(openSequence_ - 1)].tasks.push_back(task);
        return;
    }
    Entity* ped = findPed(pedHandle);
    if (!ped) {
        warn("a task for " + std::to_string(pedHandle) + ", which is no ped");
        return;
    }
    clearTasks(pedHandle);
    if (pedHandle == playerHandle) playerWalk_.reset();
    ped->ped.tasks.push_back(task);
}

void World::performSequence(EntityHandle pedHandle, int id) {
    const TaskSequence* sequence = findSequence(id);
    Entity* ped = findPed(pedHandle);
    if (!sequence || sequence->open || !ped) {
        warn("ped " + std::to_string(pedHandle) + " cannot perform task sequence " +
             std::to_string(id));
        return;
    }
    clearTasks(pedHandle);
    if (pedHandle == playerHandle) playerWalk_.reset();
    ped->ped.tasks.assign(sequence->tasks.begin(), sequence->tasks.end());
}

void World::clearSequence(int id) {
    TaskSequence* sequence = findSequence(id);
    if (!sequence) {
        warn("clearing task sequence " + std::to_string(id) + ", which is not in use");
        return;
    }
    *sequence = {};
    if (openSequence_ == id) openSequence_ = 0;
}

// The ped drops its tasks and any scenario and stands still.
void World::clearTasks(EntityHandle pedHandle, bool withExit) {
    Entity* ped = findPed(pedHandle);
    if (!ped) {
        warn("clearing the tasks of " + std::to_string(pedHandle) + ", which is no ped");
        return;
    }
    ped->ped.tasks.clear();
    const ScenarioExit exit = std::exchange(ped->ped.exit, std::nullopt).value_or(ScenarioExit{});
    const bool inScenario = ped->ped.scenario != 0;
    const int point = ped->ped.scenarioPoint;
    endScenario(*ped);
    if (withExit && inScenario) playExit(*ped, exit, point);
    ped->speed = 0.0f;
}

int World::sequencesInUse() const {
    int inUse = 0;
    for (const TaskSequence& sequence : sequences_)
        inUse += sequence.inUse ? 1 : 0;
    return inUse;
}

bool World::usePointStep(Entity& ped, const Task& task, int milliseconds) {
    // Using it until the task ends.
    if (task.point != 0 && ped.ped.scenarioPoint == task.point) return false;
    ScenarioPoint* point = scenarioPoint(task.point);
    const std::optional<PointPlace> place = point && point->exists ? placeOf(*point) : std::nullopt;
    if (!place) return true;  // the point went: the ped stays standing where it is
    if (point->user != 0 && point->user != ped.handle) {
        warn("scenario point " + std::to_string(task.point) + " is taken");
        return true;
    }
    Task walk;
    walk.target = place->position;
    if (!walkStep(ped, walk, milliseconds)) return false;
    if (!turnToYaw(ped, place->yaw, milliseconds)) return false;
    ped.ped.stoodAt = ped.position;
    takePoint(ped, *point, *place);
    ped.ped.scenarioAnimation = task.animation;
    return false;
}

// A task starts on the first frame after it was given; the next one starts on the frame after
// it ends. A scenario task lasts as long as its scenario.
void World::runTasks(Entity& ped, int milliseconds) {
    if (ped.ped.tasks.empty()) return;
    Task& task = ped.ped.tasks.front();
    const bool starting = task.elapsedMs == 0;
    task.elapsedMs += milliseconds;
    const bool timeUp = task.durationMs >= 0 && task.elapsedMs >= task.durationMs;
    bool done = timeUp;
    switch (task.kind) {
        case TaskKind::Walk:
            done = walkStep(ped, task, milliseconds) || done;
            break;
        case TaskKind::Turn:
            done = turnStep(ped, task, milliseconds) || done;
            break;
        case TaskKind::Scenario:
            if (starting) {
                ped.ped.scenario = task.scenario;
                ped.ped.scenarioPoint = 0;
                ped.speed = 0.0f;
            }
            if (timeUp) endScenario(ped);
            break;
        case TaskKind::UsePoint:
            done = usePointStep(ped, task, milliseconds) || done;
            break;
    }
    if (!done) return;
    ped.speed = 0.0f;
    ped.ped.tasks.pop_front();
}

}  // namespace sim
