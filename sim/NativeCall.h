#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "host/GameTypes.h"

namespace sim {

using sedrin::EntityHandle;
using sedrin::Vector3;

inline constexpr std::size_t maxNativeArgs = 16;

// One native call as the plug-in made it: the hash and the 64-bit argument slots it pushed.
struct CallRecord {
    std::uint64_t hash = 0;  // 0 for the host's own functions (scriptWait and the like)
    std::string_view name;   // the game's name of the native, or the host function's name
    std::array<std::uint64_t, maxNativeArgs> slots{};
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

// A value the game wrote through an out-parameter: 4 bytes, or a Vector3 in the game's slot form
// (three 8-byte slots, each float in the low 4 bytes, the high halves left as they were).
struct OutWrite {
    std::uint8_t argument = 0;
    std::uint8_t words = 0;  // 1, or 3 for a Vector3
    std::array<std::uint32_t, 3> values{};

    // Writes the value again where `where` points.
    void writeTo(void* where) const {
        auto* bytes = static_cast<unsigned char*>(where);
        for (std::size_t i = 0; i < words; ++i)
            std::memcpy(bytes + 8 * i, &values[i], 4);
    }
};

// What the game handed back for one native: its result slots and what it wrote through the
// out-parameters. A Sim keeps these to replay a tick's answers (Sim::replay).
struct Answer {
    std::uint64_t hash = 0;
    std::array<std::uint64_t, 4> result{};
    std::array<OutWrite, 4> writes{};
    std::size_t writeCount = 0;
};

// The native being answered: its arguments, the result slots the plug-in will read and what the
// game writes through the out-parameters.
struct NativeCall : CallRecord {
    std::array<std::uint64_t, 4> result{};
    std::array<OutWrite, 4> writes{};
    std::size_t writeCount = 0;
    // The first argument the game could not take, and why: for the Sim to report as an error.
    std::size_t wrongArgument = 0;
    const char* wrongArgumentProblem = nullptr;

    // Clears the slots the last call pushed, for the next call's arguments; those past them are
    // zero still, so that a slot not pushed reads 0. A native is called thousands of times a
    // second: this clears a few slots rather than the whole call.
    void clearArguments() {
        std::fill_n(slots.begin(), count, 0);
        count = 0;
    }
    // Clears what the last call was answered; the writes past writeCount are never read.
    void clearAnswer() {
        name = {};
        frame = 0;
        result = {};
        writeCount = 0;
        wrongArgument = 0;
        wrongArgumentProblem = nullptr;
    }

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

    void noteWrongArgument(std::size_t index, const char* problem) {
        if (wrongArgumentProblem) return;
        wrongArgument = index;
        wrongArgumentProblem = problem;
    }
    // Where the game writes out-parameter `index`; null, noted as a wrong argument, when the
    // plug-in pushed a null pointer there.
    void* out(std::size_t index) {
        void* where = pointer<void>(index);
        if (!where) noteWrongArgument(index, "is a null out-parameter");
        return where;
    }
    // The text pushed in argument `index`; null, noted as a wrong argument, when there is none.
    const char* text(std::size_t index) {
        const char* text = pointer<const char>(index);
        if (!text) noteWrongArgument(index, "is a null text");
        return text;
    }
    // Writes `value` through out-parameter `index` as the game writes a BOOL, int, Hash or
    // handle: 4 bytes. False for a null pointer.
    template <class T>
    bool writeOut(std::size_t index, T value) {
        static_assert(sizeof(T) == 4, "the game writes 32-bit values through out-parameters");
        return write(index, {std::bit_cast<std::uint32_t>(value)}, 1);
    }
    // Writes a Vector3 through out-parameter `index` in the game's slot form.
    bool writeOutVector(std::size_t index, Vector3 value) {
        return write(index,
                     {std::bit_cast<std::uint32_t>(value.x), std::bit_cast<std::uint32_t>(value.y),
                      std::bit_cast<std::uint32_t>(value.z)},
                     3);
    }

    // What the game handed back, for replay.
    Answer answer() const { return {hash, result, writes, writeCount}; }

  private:
    bool write(std::size_t index, std::array<std::uint32_t, 3> values, std::uint8_t words) {
        void* where = out(index);
        if (!where) return false;
        const OutWrite written{static_cast<std::uint8_t>(index), words, values};
        written.writeTo(where);
        if (writeCount < writes.size()) writes[writeCount++] = written;
        return true;
    }
};

using NativeHandler = std::function<void(NativeCall&)>;

}  // namespace sim
