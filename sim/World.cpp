#include "sim/World.h"

namespace sim {

World::World() {
    playerHandle = spawn(EntityKind::Ped, {0.0f, 0.0f, 0.0f});
}

EntityHandle World::spawn(EntityKind kind, Vector3 position, float heading, Hash model) {
    const EntityHandle handle = nextHandle_++;
    entities_[handle] = Entity{handle, kind, model, position, heading, 0.0f};
    return handle;
}

Entity* World::find(EntityHandle handle) {
    const auto found = entities_.find(handle);
    return found == entities_.end() ? nullptr : &found->second;
}

const char* World::keepText(std::string text) {
    return texts_.emplace_back(std::move(text)).c_str();
}

void World::advance(int milliseconds) {
    nowMs += milliseconds;
}

}  // namespace sim
