#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/GameTypes.h"

namespace sedrin {

constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A model's hash as a seat line writes it: "0x" and 1 to 8 hex digits, or a decimal number that
// fits 32 bits signed or unsigned; a negative number stands for its two's-complement bit pattern,
// as the game's own tools print some hashes signed. Nothing for any other text.
std::optional<Hash> parseModelHash(std::string_view text);

// A plain decimal, sign optional, of at most `decimals` decimals, at most 3 ("0.45", "-0.1",
// "180", ".5", "5."), in thousandths. A number too large for that reads as the largest value, out
// of every range. One pass over the digits, inlined where a field is read: GCC returns the
// optional through memory, and reading it back stalled each field of a list of thousands.
[[gnu::always_inline]] inline std::optional<std::int64_t> parseThousandths(std::string_view text,
                                                                           int decimals) {
    constexpr std::int64_t largest = 1'000'000'000'000;
    constexpr std::int64_t largestUnits = largest / 1000;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;

    const char* const whole = at;
    std::int64_t units = 0;
    // Held just past the largest, so that more digits cannot overflow.
    for (; at != end && isAsciiDigit(*at); ++at)
        units = std::min(units * 10 + (*at - '0'), largestUnits + 1);
    const bool wholeGiven = at != whole;
    int fractionDigits = 0;
    std::int64_t fraction = 0;
    if (at != end && *at == '.') {
        // A whole number has no point at all: "3." is not one.
        if (decimals == 0) return std::nullopt;
        for (++at; at != end && isAsciiDigit(*at); ++at) {
            if (++fractionDigits > decimals) return std::nullopt;
            fraction = fraction * 10 + (*at - '0');
        }
        if (!wholeGiven && fractionDigits == 0) return std::nullopt;
    } else if (!wholeGiven) {
        return std::nullopt;
    }
    if (at != end) return std::nullopt;
    if (units > largestUnits) return negative ? -largest : largest;
    static constexpr std::array<std::int64_t, 4> thousandthsOfDigit{0, 100, 10, 1};
    const std::int64_t thousandths =
        units * 1000 + fraction * thousandthsOfDigit[static_cast<std::size_t>(fractionDigits)];
    return negative ? -thousandths : thousandths;
}

}  // namespace sedrin
