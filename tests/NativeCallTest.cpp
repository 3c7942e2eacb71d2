/*
 * Checks how sedrin::call turns typed arguments into 64-bit slots and reads typed results back,
 * against a sim::Sim that records each call in its trace and answers through a handler registered
 * per hash. Each test sets up a Sim, registers an answer for testHash where needed, calls, then
 * inspects the trace, the decoded result or the reported errors.
 */
#include "host/NativeCall.h"

#include <gtest/gtest.h>

#include <bit>

#include "sim/Sim.h"

namespace {

using sedrin::EntityHandle;
using sedrin::Native;
using sedrin::Vector3;

constexpr std::uint64_t testHash = 0x0123456789ABCDEF;
// Its low 32 bits are zero and its high bits are not, so a result read correctly from the low half
// ignores it.
constexpr std::uint64_t highGarbage = 0xDEADBEEF00000000;

// A float's bit pattern in the low half of a slot, with the high half zero.
std::uint64_t floatSlot(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST(NativeCall, EachArgumentFillsOneZeroedSlotInOrder) {
    sim::Sim sim;
    sim.answer(testHash, [](sim::NativeCall&) {});
    constexpr Native<void, EntityHandle, float, const char*, Vector3, bool, std::uint64_t> native{
        testHash};
    const char* text = "LITERAL_STRING";

    sedrin::call(native, -2, 1.5f, text, Vector3{1.0f, -2.0f, 0.5f}, true, 0x8000000000000001u);

    const sim::CallRecord& pushed = sim.trace().back();
    // Six arguments fill eight slots because the Vector3 takes three, one per component.
    ASSERT_EQ(pushed.count, 8u);
    // -2 as a 32-bit value is 0xFFFFFFFE, which is zero-extended rather than sign-extended.
    EXPECT_EQ(pushed.slot(0), 0x00000000FFFFFFFEu);  // a negative handle: low half only
    EXPECT_EQ(pushed.slot(1), floatSlot(1.5f));
    EXPECT_EQ(pushed.slot(2), reinterpret_cast<std::uintptr_t>(text));
    EXPECT_EQ(pushed.slot(3), floatSlot(1.0f));
    EXPECT_EQ(pushed.slot(4), floatSlot(-2.0f));
    EXPECT_EQ(pushed.slot(5), floatSlot(0.5f));
    EXPECT_EQ(pushed.slot(6), 1u);
    EXPECT_EQ(pushed.slot(7), 0x8000000000000001u);
}

TEST(NativeCall, ResultsAreReadFromTheLowHalvesOfTheirSlots) {
    sim::Sim sim;
    sim.answer(testHash, [](sim::NativeCall& call) {
        call.result = {highGarbage | floatSlot(3.0f), highGarbage | floatSlot(-4.0f),
                       highGarbage | floatSlot(0.25f), 0};
    });

    EXPECT_EQ(sedrin::call(Native<Vector3>{testHash}), (Vector3{3.0f, -4.0f, 0.25f}));
    EXPECT_EQ(sedrin::call(Native<float>{testHash}), 3.0f);
    // An int32 result reads the same low 32 bits that hold 3.0f's pattern.
    EXPECT_EQ(sedrin::call(Native<std::int32_t>{testHash}),
              std::bit_cast<std::int32_t>(std::bit_cast<std::uint32_t>(3.0f)));
    // A 64-bit result keeps the whole slot, high garbage included.
    EXPECT_EQ(sedrin::call(Native<std::uint64_t>{testHash}), highGarbage | floatSlot(3.0f));
}

TEST(NativeCall, BooleanResultIsAnyNonZeroLowHalf) {
    sim::Sim sim;
    std::uint64_t answer = 0;
    sim.answer(testHash, [&](sim::NativeCall& call) { call.result[0] = answer; });
    constexpr Native<bool> native{testHash};

    // The low half of highGarbage is zero, so it reads as false; 0x100 has a non-zero low half.
    answer = highGarbage;
    EXPECT_FALSE(sedrin::call(native));
    answer = 0x100;
    EXPECT_TRUE(sedrin::call(native));
}

TEST(NativeCall, UnknownHashIsReportedByTheGame) {
    sim::Sim sim;
    sedrin::call(Native<void>{testHash});
    ASSERT_EQ(sim.errors().size(), 1u);
    EXPECT_NE(sim.errors()[0].find("0x0123456789ABCDEF"), std::string::npos);
    sim.takeErrors();  // the error this test provokes
}

}  // namespace
