// Scenario points: places on a prop, or standing on their own in the world, where a ped may
// perform a scenario, such as sitting. The game's own interaction lets the player take a point;
// scenes stand in for it with sitOn. A script sends a ped onto a point with TASK_USE_SCENARIO_POINT
// (WorldTasks.cpp).

#include "sim/World.h"

#include <string>
#include <utility>

namespace sim {

// A request naming no entity is refused with a warning and 0, a value no point's id ever takes,
// since ids start at 1.
int World::createScenarioPoint(const ScenarioPoint& request) {
    if (!find(request.entity)) {
        warn("scenario point asked for on " + std::to_string(request.entity) +
             ", which is no entity");
        return 0;
    }
    return addScenarioPoint(request);
}

// Entity stays 0 here, so `offset` holds the world position and `heading` the world yaw, and no
// entity check applies.
int World::createScenarioPointAt(Hash scenario, Vector3 at, float heading) {
    ScenarioPoint request;
    request.scenario = scenario;
    request.offset = at;
    request.heading = heading;
    return addScenarioPoint(request);
}

// The id is the point's 1-based index in points_, which scenarioPoint reads back as id - 1; points
// are never erased, so ids are never reused. Existence, user and flags start fresh whatever the
// request held, while p7 and the other fields are kept.
int World::addScenarioPoint(const ScenarioPoint& request) {
    ScenarioPoint& point = points_.emplace_back(request);
    point.id = static_cast<int>(points_.size());
    point.exists = true;
    point.user = 0;
    point.flags = 0;
    return point.id;
}

void World::setScenarioPointFlag(int id, int flag, bool value) {
    ScenarioPoint* point = scenarioPoint(id);
    // Only flags 0 to 31 fit the 32-bit field, and a deleted point takes no flags.
    if (!point || !point->exists || flag < 0 || flag > 31) {
        warn("flag " + std::to_string(flag) + " set on scenario point " + std::to_string(id) +
             ", which has no such flag");
        return;
    }
    const std::uint32_t bit = 1u << flag;
    point->flags = value ? point->flags | bit : point->flags & ~bit;
}

// A ped using the point when it goes loses it, and its scenario with it.
void World::deleteScenarioPoint(int id) {
    ScenarioPoint* point = scenarioPoint(id);
    if (!point || !point->exists) {
        warn("deleting scenario point " + std::to_string(id) + ", which does not exist");
        return;
    }
    // The user goes back to where it stood before it sat down, and its scenario ends.
    if (Entity* user = findPed(point->user)) endScenario(*user);
    point->exists = false;
    point->user = 0;
}

ScenarioPoint* World::scenarioPoint(int id) {
    return const_cast<ScenarioPoint*>(std::as_const(*this).scenarioPoint(id));
}

const ScenarioPoint* World::scenarioPoint(int id) const {
    // A deleted point is still returned here, so callers check `exists` themselves.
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

std::optional<PointPlace> World::placeOf(const ScenarioPoint& point) const {
    if (point.entity == 0) return PointPlace{point.offset, point.heading};
    const Entity* prop = find(point.entity);
    if (!prop) return std::nullopt;
    // The offset is turned by the prop's full rotation, so a tilted prop carries its points with
    // it. For example, an upright, unturned prop at (10, 0, 0) with offset (0, 0.5, 0.45) gives
    // (10, 0.5, 0.45).
    const Vector3 offset = rotateByRotation(point.offset, prop->rotation);
    return PointPlace{
        {prop->position.x + offset.x, prop->position.y + offset.y, prop->position.z + offset.z},
        yawDifference(0.0f, prop->yaw() + point.heading)};
}

bool World::scenarioExistsInArea(Vector3 at, float radius) const {
    // The game's own points are checked first; deleted points and points whose prop is gone are
    // skipped, and the distance is measured in three dimensions, the radius included.
    if (terrain.gamePointWithin(at, radius)) return true;
    for (const ScenarioPoint& point : points_) {
        if (!point.exists) continue;
        const std::optional<PointPlace> place = placeOf(point);
        if (place && distanceBetween(place->position, at) <= radius) return true;
    }
    return false;
}

bool World::sitOn(int id, EntityHandle pedHandle) {
    ScenarioPoint* point = scenarioPoint(id);
    Entity* ped = findPed(pedHandle);
    const std::optional<PointPlace> place = point && point->exists ? placeOf(*point) : std::nullopt;
    if (!place || !ped) {
        warn("ped " + std::to_string(pedHandle) + " cannot take scenario point " +
             std::to_string(id));
        return false;
    }
    // The same ped may take the point again.
    if (point->user != 0 && point->user != pedHandle) {
        warn("scenario point " + std::to_string(id) + " is taken");
        return false;
    }
    // This runs before stoodAt is saved, because clearTasks ends any earlier scenario and puts the
    // ped back where it stood before that one. The spot saved is therefore off the old seat.
    clearTasks(pedHandle);
    if (pedHandle == playerHandle) playerWalk_.reset();
    ped->ped.stoodAt = ped->position;
    takePoint(*ped, *point, *place);
    return true;
}

void World::takePoint(Entity& ped, ScenarioPoint& point, const PointPlace& place) {
    ped.position = place.position;
    // Any pitch or roll the ped had is dropped. Tasks are left alone; callers clear them.
    ped.rotation = {0.0f, 0.0f, place.yaw};
    ped.speed = 0.0f;
    ped.ped.scenario = point.scenario;
    ped.ped.scenarioPoint = point.id;
    point.user = ped.handle;
}

void World::standUp(EntityHandle ped) {
    clearTasks(ped);
}

void World::endScenario(Entity& ped) {
    // Only a ped on a point, even a deleted one, is moved back to stoodAt; a scenario in place
    // leaves the ped where it is.
    if (ScenarioPoint* point = scenarioPoint(ped.ped.scenarioPoint)) {
        if (point->user == ped.handle) point->user = 0;
        ped.position = ped.ped.stoodAt;
    }
    ped.ped.scenario = 0;
    ped.ped.scenarioPoint = 0;
    ped.ped.scenarioAnimation.clear();
}

bool World::setScenarioExit(EntityHandle pedHandle, ScenarioExit exit) {
    Entity* ped = findPed(pedHandle);
    if (!ped) return false;
    // A Scenario or UsePoint task waiting at the front counts, so an exit can be set before that
    // scenario takes hold on the next frame.
    const bool starting =
        !ped->ped.tasks.empty() && (ped->ped.tasks.front().kind == TaskKind::Scenario ||
                                    ped->ped.tasks.front().kind == TaskKind::UsePoint);
    if (ped->ped.scenario == 0 && !starting) return false;
    ped->ped.exit = exit;
    return true;
}

// The ped stands where it stood before it sat down (or where it stood in its scenario) and steps
// from there: towards the directed exit's point across the ground, or forwards.
void World::playExit(Entity& ped, const ScenarioExit& exit, int point) {
    Vector3 way = forwardOf(ped.rotation);
    if (exit.kind == ScenarioExit::Kind::Directed) {
        const float across = horizontalDistanceBetween(ped.position, exit.towards);
        // A target straight above or on the ped gives no direction across the ground, so the ped
        // keeps stepping forwards. For example, a ped at (0, 0) aimed at (3, 4) has across = 5 and
        // way = (0.6, 0.8), and it ends at (0.3, 0.4) with its height unchanged.
        if (across > 0.0f) {
            way = {(exit.towards.x - ped.position.x) / across,
                   (exit.towards.y - ped.position.y) / across, 0.0f};
        }
    }
    ped.position.x += way.x * exitStep;
    ped.position.y += way.y * exitStep;
    ped.rotation = {0.0f, 0.0f, yawToward({}, way)};
    lastExit = PlayedExit{ped.handle, exit, point, ped.position, nowMs};
}

}  // namespace sim
