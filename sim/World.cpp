/*
 * Holds the world's entities in a map keyed by handle, gives props collision shapes chosen from
 * their model names, and moves the player along scripted walks. It also keeps held controls,
 * script timers, ped cores, warnings and strings handed back to callers. The constructor spawns
 * the player first. advance is the per-frame step: it moves the clock and frame count, then the
 * player's walk, then every ped's tasks, then prompt holds, then shape-test countdowns.
 */
#include "sim/World.h"

#include <algorithm>
#include <string>
#include <utility>

#include "sim/GameHash.h"
#include "sim/SeatNames.h"

namespace sim {
namespace {

// Far from the world's origin, which the game reports for a probe that hits nothing.
constexpr Vector3 playerStart{100.0f, 100.0f, pedRootHeight};

// The size of a kind of prop, in metres, by a part of its model's name; the first part a name
// holds says its kind.
struct PropSize {
    // Matched anywhere in the model's name, not just at its start.
    std::string_view namePart;
    float width;
    float depth;
    float height;
    float seatHeight;  // the seat's top, below a back and arms; 0: a block, sat on its top
};
// Order matters: the first entry found in the name wins, so "benchlong" and "benchch" must come
// before "bench", which is part of both.
constexpr PropSize propSizes[] = {
    {"benchlong", 2.4f, 0.5f, 0.9f, 0.45f},  // three sit on it
    {"benchch", 2.2f, 0.6f, 1.0f, 0.45f},    // a church pew: the game's own scripts seat two on it
    {"bench", 1.9f, 0.5f, 0.9f, 0.43f},     {"couch", 1.6f, 0.85f, 0.9f, 0.42f},
    {"settee", 1.6f, 0.8f, 0.9f, 0.44f},    {"loveseat", 1.55f, 0.8f, 0.9f, 0.42f},
    {"stool", 0.4f, 0.4f, 0.75f, 0.0f},     {"stump", 0.6f, 0.6f, 0.5f, 0.0f},
    {"chair", 0.5f, 0.5f, 1.0f, 0.45f},
};
// Crates, barrels and every other model.
constexpr PropSize anyProp{"", 0.5f, 0.5f, 1.0f, 0.0f};

// A box standing in the prop's frame between two corners.
UprightBox boxBetween(Vector3 low, Vector3 high) {
    // The centre is the corners' midpoint and the half sizes are half their differences. For
    // example, (−1, −0.25, 0) to (1, 0.25, 0.45) gives centre (0, 0, 0.225) and half sizes (1,
    // 0.25, 0.225).
    return UprightBox{{(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f},
                      {(high.x - low.x) / 2.0f, (high.y - low.y) / 2.0f, (high.z - low.z) / 2.0f}};
}

// The name of a seat model of the game's with this hash; empty when none has it.
std::string_view seatNameOf(Hash model) {
    // Hashes each listed name on every call and returns the first whose hash matches.
    for (const std::string_view name : gameSeatNames) {
        if (gameHash(name) == model) return name;
    }
    return {};
}

}  // namespace

UprightBox restingBox(float width, float depth, float height) {
    // The box stands on z = 0 of the prop's frame, centred on its origin.
    return UprightBox{{0.0f, 0.0f, height / 2.0f}, {width / 2.0f, depth / 2.0f, height / 2.0f}};
}

Solid seatWithBackAndArms(float width, float depth, float height, float seatHeight) {
    const float right = width / 2.0f;
    const float front = -depth / 2.0f;
    const float back = depth / 2.0f;
    // A backrest a fifth of the depth thick; arms a tenth of the width, to 0.1 m, and two fifths
    // of the way from the seat to the top of the back.
    const float backFront = back - depth / 5.0f;
    const float arm = std::min(width / 10.0f, 0.1f);
    const float armHeight = seatHeight + (height - seatHeight) * 0.4f;
    // Four boxes: the seat block, the backrest and the left and right arms, with the front at −y.
    // For a bench (1.9 × 0.5 × 0.9, seat 0.43): backFront = 0.15, arm = min(0.19, 0.1) = 0.1, and
    // armHeight = 0.43 + 0.47 × 0.4 = 0.618.
    return Solid({
        boxBetween({-right, front, 0.0f}, {right, back, seatHeight}),
        boxBetween({-right, backFront, 0.0f}, {right, back, height}),
        boxBetween({-right, front, 0.0f}, {-right + arm, backFront, armHeight}),
        boxBetween({right - arm, front, 0.0f}, {right, backFront, armHeight}),
    });
}

Solid shapeOfModel(std::string_view model) {
    // A name matching no entry, including an empty one, gets the 0.5 × 0.5 × 1.0 block.
    PropSize size = anyProp;
    for (const PropSize& kind : propSizes) {
        if (model.find(kind.namePart) != std::string_view::npos) {
            size = kind;
            break;
        }
    }
    // A seat height of 0 marks the block kinds (stool, stump and any other model), which get a
    // single box.
    if (size.seatHeight == 0.0f) return restingBox(size.width, size.depth, size.height);
    return seatWithBackAndArms(size.width, size.depth, size.height, size.seatHeight);
}

World::World() {
    playerHandle = spawn(EntityKind::Ped, gameHash("player_zero"), playerStart, 0.0f);
}

EntityHandle World::spawn(EntityKind kind, Hash model, Vector3 position, float yaw) {
    // Handles come from a counter that goes up with each spawn; operator[] creates the entity
    // before its fields are filled.
    const EntityHandle handle = nextEntity_++;
    Entity& entity = entities_[handle];
    entity.handle = handle;
    entity.kind = kind;
    entity.model = model;
    entity.position = position;
    entity.rotation = {0.0f, 0.0f, yaw};
    return handle;
}

EntityHandle World::spawnProp(std::string_view model, Vector3 position, float yaw) {
    return spawnProp(model, position, yaw, shapeOfModel(model));
}

EntityHandle World::spawnProp(std::string_view model, Vector3 position, float yaw,
                              std::optional<Solid> shape) {
    const EntityHandle handle = spawn(EntityKind::Object, gameHash(model), position, yaw);
    // A shape of nullopt leaves the prop without collision, and modelBox then passes over it.
    entities_[handle].shape = std::move(shape);
    return handle;
}

void World::tiltProp(EntityHandle prop, float pitch, float roll) {
    Entity* entity = find(prop);
    if (!entity || entity->kind != EntityKind::Object) {
        warn("cannot tilt " + std::to_string(prop) + ", which is no prop");
        return;
    }
    // Only pitch and roll change; the yaw set at spawn is kept.
    entity->rotation.x = pitch;
    entity->rotation.y = roll;
}

UprightBox World::modelBox(Hash model) const {
    for (const auto& [handle, entity] : entities_) {
        // A spawned prop of this model with a shape gives the bounds; otherwise the fallback uses
        // the game's seat name, and an unknown hash gives an empty name and so the default block.
        if (entity.kind == EntityKind::Object && entity.model == model && entity.shape) {
            return entity.shape->bounds();
        }
    }
    return shapeOfModel(seatNameOf(model)).bounds();
}

EntityHandle World::spawnPed(Vector3 position, float yaw) {
    return spawn(EntityKind::Ped, gameHash("a_m_m_valtownfolk_01"), position, yaw);
}

EntityHandle World::seatStranger(EntityHandle propHandle, Vector3 offset, float heading) {
    const Entity* prop = find(propHandle);
    if (!prop || prop->kind != EntityKind::Object) {
        warn("a stranger cannot sit on " + std::to_string(propHandle) + ", which is no prop");
        return 0;
    }
    // The offset turns with the prop's whole rotation, tilt included, so a stranger on a tilted
    // prop sits where its seat has moved.
    const Vector3 turned = rotateByRotation(offset, prop->rotation);
    const Vector3 seat{prop->position.x + turned.x, prop->position.y + turned.y,
                       prop->position.z + turned.z};
    const EntityHandle handle = spawnPed(seat, yawDifference(0.0f, prop->yaw() + heading));
    // find cannot return null here, since the ped was just spawned.
    PedState& ped = find(handle)->ped;
    ped.scenario = gameHash("PROP_HUMAN_SEAT_BENCH");
    ped.stoodAt = seat;
    return handle;
}

void World::removeEntity(EntityHandle handle) {
    if (handle == playerHandle) {
        warn("the player's ped cannot be removed");
        return;
    }
    Entity* entity = find(handle);
    if (!entity) return;
    // A ped's scenario is ended and the points attached to the entity are deleted before it is
    // erased, so nothing is left pointing at its handle.
    if (entity->kind == EntityKind::Ped) endScenario(*entity);
    for (ScenarioPoint& point : points_) {
        if (point.exists && point.entity == handle) deleteScenarioPoint(point.id);
    }
    entities_.erase(handle);
}

void World::addWall(Vector3 from, Vector3 to, float height, float thickness) {
    // The base sits at from.z; to.z is not used for height. A wall from (0, 0, 0) to (4, 0, 0), 2
    // m high and 0.2 m thick, gets centre (2, 0, 1) and half sizes (0.1, 2, 1).
    const Vector3 middle{(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f, from.z + height / 2.0f};
    // The wall's own forward axis runs along it, so its half depth is half its length.
    walls_.push_back(
        UprightBox{middle,
                   {thickness / 2.0f, horizontalDistanceBetween(from, to) / 2.0f, height / 2.0f},
                   yawToward(from, to)});
}

void World::placePlayer(Vector3 position, float yaw) {
    Entity& me = player();
    me.position = position;
    me.rotation = {0.0f, 0.0f, yaw};
    me.speed = 0.0f;
    // Placing the player cancels any scripted walk, so the next advance leaves them where they
    // were put.
    playerWalk_.reset();
}

void World::walkPlayerTo(Vector3 target, float speed) {
    // A seated player stands up first; a new walk replaces any walk under way.
    if (player().ped.scenario != 0) standUp();
    playerWalk_ = ScriptedWalk{target, speed};
}

void World::walkPlayer(int milliseconds) {
    if (!playerWalk_) return;
    Entity& me = player();
    const Vector3 target = playerWalk_->target;
    const float remaining = distanceBetween(me.position, target);
    // For example, 1.5 m/s over 100 ms gives 0.15 m. When that reaches the target, the player is
    // set on it and the walk ends.
    const float step = playerWalk_->speed * static_cast<float>(milliseconds) / 1000.0f;
    if (remaining <= step) {
        me.position = target;
        me.speed = 0.0f;
        playerWalk_.reset();
        return;
    }
    // The player is only turned when the target differs in x or y, since a point straight above or
    // below gives no direction.
    if (horizontalDistanceBetween(me.position, target) > 0.0f)
        me.rotation.z = yawToward(me.position, target);
    // Moves that fraction of the straight 3D line, so height changes with distance.
    const float part = step / remaining;
    me.position = {me.position.x + (target.x - me.position.x) * part,
                   me.position.y + (target.y - me.position.y) * part,
                   me.position.z + (target.z - me.position.z) * part};
    me.speed = playerWalk_->speed;
}

Entity* World::find(EntityHandle handle) {
    const auto found = entities_.find(handle);
    return found == entities_.end() ? nullptr : &found->second;
}

const Entity* World::find(EntityHandle handle) const {
    const auto found = entities_.find(handle);
    return found == entities_.end() ? nullptr : &found->second;
}

Entity* World::findPed(EntityHandle handle) {
    Entity* entity = find(handle);
    return entity && entity->kind == EntityKind::Ped ? entity : nullptr;
}

const Entity* World::findPed(EntityHandle handle) const {
    const Entity* entity = find(handle);
    return entity && entity->kind == EntityKind::Ped ? entity : nullptr;
}

EntityHandle World::closestPed(Vector3 point, float radius) const {
    EntityHandle closest = 0;
    float closestDistance = radius;
    for (const auto& [handle, entity] : entities_) {
        if (entity.kind != EntityKind::Ped) continue;
        const float distance = distanceBetween(entity.position, point);
        if (distance > radius) continue;
        // The first ped in range is taken even when it sits exactly at the radius, where the
        // strict less-than alone would skip it; ties after that keep the earlier one.
        if (closest == 0 || distance < closestDistance) {
            closest = handle;
            closestDistance = distance;
        }
    }
    return closest;
}

bool World::entityInWater(EntityHandle handle) const {
    const Entity* entity = find(handle);
    if (!entity) return false;
    const std::optional<float> surface = terrain.waterSurfaceAt(entity->position);
    const float lowest =
        entity->position.z - (entity->kind == EntityKind::Ped ? pedRootHeight : 0.0f);
    return surface && lowest < *surface;
}

Vector3 World::gameplayCameraRotation() const {
    // With no camera set, it looks along the player's yaw, level.
    return cameraRotation.value_or(Vector3{0.0f, 0.0f, player().yaw()});
}

void World::holdControl(Hash control) {
    // The controls form a set: holding twice and releasing once leaves the control released.
    heldControls_.insert(control);
}

void World::releaseControl(Hash control) {
    heldControls_.erase(control);
}

bool World::controlHeld(Hash control) const {
    return heldControls_.contains(control);
}

int World::timer(ScriptTimer which) const {
    const TimerSetting& setting = timers_[static_cast<std::size_t>(which)];
    // Counts up from the value set. For example, 500 set at 1000 ms and read at 1250 ms gives 750.
    return setting.value + static_cast<int>(nowMs - setting.setAtMs);
}

void World::setTimer(ScriptTimer which, int value) {
    timers_[static_cast<std::size_t>(which)] = {nowMs, value};
}

int World::coreValue(EntityHandle ped, int core) {
    Entity* entity = findPed(ped);
    // Only cores 0, 1 and 2 exist; anything else, or a handle that is not a ped, warns and gives
    // 0.
    if (!entity || core < 0 || core > 2) {
        warn("core " + std::to_string(core) + " asked of " + std::to_string(ped) +
             ", which is no ped's core");
        return 0;
    }
    return entity->ped.cores[static_cast<std::size_t>(core)];
}

// The game keeps every core between 0 and 100 whatever it is given.
void World::setCoreValue(EntityHandle ped, int core, int value) {
    Entity* entity = findPed(ped);
    if (!entity || core < 0 || core > 2) {
        warn("core " + std::to_string(core) + " set on " + std::to_string(ped) +
             ", which is no ped's core");
        return;
    }
    // For example, 150 is stored as 100 and −5 as 0.
    entity->ped.cores[static_cast<std::size_t>(core)] = std::clamp(value, 0, 100);
}

void World::warn(std::string message) {
    warnings_.push_back(std::move(message));
}

const char* World::keepText(std::string text) {
    // The text is kept in the world's own list so the pointer handed back does not point into a
    // temporary.
    return texts_.emplace_back(std::move(text)).c_str();
}

void World::advance(int milliseconds) {
    nowMs += milliseconds;
    ++frame;
    walkPlayer(milliseconds);
    for (auto& [handle, entity] : entities_) {
        if (entity.kind == EntityKind::Ped) runTasks(entity, milliseconds);
    }
    updatePromptHolds(milliseconds);
    for (PendingShapeTest& test : shapeTests_) {
        // Each test counts down one per frame and stops at 0.
        if (test.framesLeft > 0) --test.framesLeft;
    }
}

}  // namespace sim
