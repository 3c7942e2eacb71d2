#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "host/GameTypes.h"

namespace sim {

using sedrin::EntityHandle;
using sedrin::Hash;
using sedrin::Vector3;

enum class EntityKind { Ped, Object, Vehicle };

struct Entity {
    EntityHandle handle = 0;
    EntityKind kind = EntityKind::Object;
    Hash model = 0;
    Vector3 position;
    float heading = 0.0f;  // degrees, counter-clockwise from +y as the game measures yaw
    float speed = 0.0f;    // metres per second
};

// The game world the stand-in keeps: entities, the local player and the game's clock.
class World {
  public:
    World();

    EntityHandle spawn(EntityKind kind, Vector3 position, float heading = 0.0f, Hash model = 0);
    Entity* find(EntityHandle handle);
    Entity& player() { return *find(playerHandle); }

    // A game text that lives as long as the world, as the game's text pool does.
    const char* keepText(std::string text);

    // One frame of the game: the clock moves on by `milliseconds`.
    void advance(int milliseconds);

    EntityHandle playerHandle = 0;
    std::int64_t nowMs = 0;

  private:
    std::map<EntityHandle, Entity> entities_;
    std::deque<std::string> texts_;
    EntityHandle nextHandle_ = 1000;
};

}  // namespace sim
