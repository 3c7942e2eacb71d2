/*
 * Reads a model hash as a seat line writes it, either "0x" and hex digits or a plain decimal with
 * an optional minus, into the game's Hash.
 */
#include "support/SeatNumbers.h"

#include <charconv>
#include <system_error>

namespace sedrin {
namespace {

// Eight hex digits are 32 bits.
constexpr std::size_t hexDigitLimit = 8;

}  // namespace

std::optional<Hash> parseModelHash(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        const std::string_view digits = text.substr(2);
        if (digits.empty() || digits.size() > hexDigitLimit) return std::nullopt;
        Hash value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // A byte that is not a hex digit, as in "0x1G" or "0x-1", leaves `end` short and the text
        // is refused.
        if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    }

    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit)) {
        return std::nullopt;
    }
    // Digits only, so the one failure left is a number beyond 64 bits.
    std::uint64_t magnitude = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec !=
        std::errc{}) {
        return std::nullopt;
    }
    if (negative) {
        // The limit is -2147483648, the lowest signed 32-bit value. "-1" gives magnitude 1, and 0
        // - 1 wraps to all bits set.
        if (magnitude > std::uint64_t{1} << 31) return std::nullopt;
        return static_cast<Hash>(0 - magnitude);
    }
    if (magnitude > UINT32_MAX) return std::nullopt;
    return static_cast<Hash>(magnitude);
}

}  // namespace sedrin
