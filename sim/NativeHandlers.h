#pragma once

// The world's answers to the game's natives, installed by area, and the way the game writes
// through the out-parameters a script passes it.

#include <cstring>
#include <string>

#include "sim/Sim.h"

namespace sim {

void installEntityNatives(Sim& sim);
void installShapeTestNatives(Sim& sim);
void installPromptNatives(Sim& sim);
void installTaskNatives(Sim& sim);
void installScriptNatives(Sim& sim);

// Writes `value` where the pointer in argument `index` points, as the game writes a BOOL, int,
// Hash or handle: 4 bytes. A null pointer is noted in the world and skipped.
template <class T>
bool writeOut(World& world, const NativeCall& call, std::size_t index, T value) {
    static_assert(sizeof(T) == 4, "the game writes 32-bit values through out-parameters");
    void* where = call.pointer<void>(index);
    if (!where) {
        world.warn(std::string(call.name) + ": argument " + std::to_string(index) +
                   " is a null out-parameter");
        return false;
    }
    std::memcpy(where, &value, sizeof value);
    return true;
}

// A Vector3 out-parameter in the game's slot form: three 8-byte slots, each float in the low
// 4 bytes of its slot; the high halves are left as they were.
inline bool writeOutVector(World& world, const NativeCall& call, std::size_t index, Vector3 value) {
    auto* where = call.pointer<unsigned char>(index);
    if (!where) {
        world.warn(std::string(call.name) + ": argument " + std::to_string(index) +
                   " is a null out-parameter");
        return false;
    }
    std::memcpy(where, &value.x, 4);
    std::memcpy(where + 8, &value.y, 4);
    std::memcpy(where + 16, &value.z, 4);
    return true;
}

}  // namespace sim
