#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

#include "host/GameTypes.h"

namespace sim {

using sedrin::EntityHandle;
using sedrin::Vector3;

inline constexpr std::size_t kMaxNativeArgs = 16;

// One native call as the plug-in made it: the hash and the 64-bit argument slots it pushed.
struct CallRecord {
    std::uint64_t hash = 0;  // 0 for the host's own functions (scriptWait and the like)
    std::string_view name;   // the game's name of the native, or the host function's name
    std::array<std::uint64_t, kMaxNativeArgs> slots{};
    std::size_t count = 0;
    std::int64_t frame = 0;

    std::uint64_t slot(std::size_t i) const { return slots.at(i); }
    std::int32_t i32(std::size_t i) const { return static_cast<std::int32_t>(slot(i)); }
    std::uint32_t u32(std::size_t i) const { return static_cast<std::uint32_t>(slot(i)); }
    float f32(std::size_t i) const { return std::bit_cast<float>(u32(i)); }
    Vector3 vec(std::size_t first) const { return {f32(first), f32(first + 1), f32(first + 2)}; }
    template <class T>
    T* pointer(std::size_t i) const {
        return reinterpret_cast<T*>(static_cast<std::uintptr_t>(slot(i)));
    }
};

// The native being answered: its arguments and the result slots the plug-in will read.
struct NativeCall : CallRecord {
    std::array<std::uint64_t, 4> result{};

    void returns(std::int32_t value) { result[0] = static_cast<std::uint32_t>(value); }
    void returns(std::uint32_t value) { result[0] = value; }
    void returns(bool value) { result[0] = value ? 1 : 0; }
    void returns(float value) { result[0] = std::bit_cast<std::uint32_t>(value); }
    void returns(Vector3 value) {
        result[0] = std::bit_cast<std::uint32_t>(value.x);
        result[1] = std::bit_cast<std::uint32_t>(value.y);
        result[2] = std::bit_cast<std::uint32_t>(value.z);
    }
    void returnsSlot(std::uint64_t value) { result[0] = value; }
};

using NativeHandler = std::function<void(NativeCall&)>;

}  // namespace sim
