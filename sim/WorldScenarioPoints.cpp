// Scenario points: places on a prop where a ped may perform a scenario, such as sitting. The
// game's own interaction lets the player take a point; scenes stand in for it with sitOn.

#include "sim/World.h"

#include <string>
#include <utility>

namespace sim {

int World::createScenarioPoint(const ScenarioPoint& request) {
    if (!find(request.entity)) {
        warn("scenario point asked for on " + std::to_string(request.entity) +
             ", which is no entity");
        return 0;
    }
    ScenarioPoint& point = points_.emplace_back(request);
    point.id = static_cast<int>(points_.size());
    point.exists = true;
    point.user = 0;
    return point.id;
}

// A ped using the point when it goes loses it, and its scenario with it.
void World::deleteScenarioPoint(int id) {
    ScenarioPoint* point = scenarioPoint(id);
    if (!point || !point->exists) {
        warn("deleting scenario point " + std::to_string(id) + ", which does not exist");
        return;
    }
    if (Entity* user = findPed(point->user)) endScenario(*user);
    point->exists = false;
    point->user = 0;
}

ScenarioPoint* World::scenarioPoint(int id) {
    return const_cast<ScenarioPoint*>(std::as_const(*this).scenarioPoint(id));
}

const ScenarioPoint* World::scenarioPoint(int id) const {
    if (id < 1 || id > static_cast<int>(points_.size())) return nullptr;
    return &points_[static_cast<std::size_t>(id - 1)];
}

bool World::scenarioPointExists(int id) const {
    const ScenarioPoint* point = scenarioPoint(id);
    return point && point->exists;
}

int World::livingScenarioPoints() const {
    int living = 0;
    for (const ScenarioPoint& point : points_)
        living += point.exists ? 1 : 0;
    return living;
}

bool World::sitOn(int id, EntityHandle pedHandle) {
    ScenarioPoint* point = scenarioPoint(id);
    Entity* ped = findPed(pedHandle);
    if (!point || !point->exists || !ped) {
        warn("ped " + std::to_string(pedHandle) + " cannot take scenario point " +
             std::to_string(id));
        return false;
    }
    if (point->user != 0 && point->user != pedHandle) {
        warn("scenario point " + std::to_string(id) + " is taken");
        return false;
    }
    const Entity& prop = *find(point->entity);
    clearTasks(pedHandle);
    if (pedHandle == playerHandle) playerWalk_.reset();
    ped->ped.stoodAt = ped->position;
    const Vector3 offset = rotateByYaw(point->offset, prop.yaw());
    ped->position = {prop.position.x + offset.x, prop.position.y + offset.y,
                     prop.position.z + offset.z};
    ped->rotation = {0.0f, 0.0f, yawDifference(0.0f, prop.yaw() + point->heading)};
    ped->ped.scenario = point->scenario;
    ped->ped.scenarioPoint = id;
    point->user = pedHandle;
    return true;
}

void World::standUp(EntityHandle ped) {
    clearTasks(ped);
}

void World::endScenario(Entity& ped) {
    if (ScenarioPoint* point = scenarioPoint(ped.ped.scenarioPoint)) {
        if (point->user == ped.handle) point->user = 0;
        ped.position = ped.ped.stoodAt;
    }
    ped.ped.scenario = 0;
    ped.ped.scenarioPoint = 0;
}

}  // namespace sim
