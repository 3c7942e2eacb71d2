#pragma once

// The one way the plug-in calls a game native: nativeInit(hash), one 64-bit slot per argument in
// the native's parameter order, nativeCall, and the result copied out of the returned slots
// before anything else talks to the host.

#include <bit>
#include <cstdint>
#include <type_traits>

#include "host/GameTypes.h"
#include "host/HostApi.h"

namespace sedrin {

// A game native, known to the game by its hash alone: R is its result and Params the types of the
// arguments it is pushed, in order. Each is declared once, in the native namespace, beside the
// small function named by what it does that the rest of the plug-in calls.
template <class R, class... Params>
struct Native {
    std::uint64_t hash;
};

namespace detail {

template <class T>
inline constexpr bool isPushable = std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                                   std::is_same_v<T, Vector3> || std::is_pointer_v<T> ||
                                   std::is_same_v<T, std::uint64_t> ||
                                   ((std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4);

template <class T>
void push(T value) {
    static_assert(isPushable<T>, "natives take 32-bit values, floats, pointers or Vector3");
    if constexpr (std::is_same_v<T, Vector3>) {
        push(value.x);
        push(value.y);
        push(value.z);
    } else if constexpr (std::is_same_v<T, float>) {
        nativePush64(std::bit_cast<std::uint32_t>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        nativePush64(reinterpret_cast<std::uintptr_t>(value));
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        nativePush64(value);
    } else {
        // 32-bit integers, hashes, handles and booleans: the low half, zero-extended.
        nativePush64(static_cast<std::uint32_t>(value));
    }
}

inline std::uint32_t low32(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot);
}

template <class R>
R read(const std::uint64_t* slots) {
    if constexpr (std::is_same_v<R, Vector3>) {
        return {std::bit_cast<float>(low32(slots[0])), std::bit_cast<float>(low32(slots[1])),
                std::bit_cast<float>(low32(slots[2]))};
    } else if constexpr (std::is_same_v<R, float>) {
        return std::bit_cast<float>(low32(slots[0]));
    } else if constexpr (std::is_same_v<R, bool>) {
        return low32(slots[0]) != 0;
    } else if constexpr (std::is_same_v<R, std::uint64_t>) {
        return slots[0];
    } else {
        static_assert(std::is_integral_v<R> && sizeof(R) == 4, "unsupported native result");
        return static_cast<R>(low32(slots[0]));
    }
}

}  // namespace detail

// Calls `native`. The arguments convert to the declared parameter types as any function's do, so
// the compiler's conversion warnings see a float handed to an integer parameter.
template <class R, class... Params>
R call(const Native<R, Params...>& native, std::type_identity_t<Params>... args) {
    nativeInit(native.hash);
    (detail::push<Params>(args), ...);
    const std::uint64_t* result = nativeCall();
    if constexpr (!std::is_void_v<R>) return detail::read<R>(result);
}

}  // namespace sedrin
