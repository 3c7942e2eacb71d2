#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/SeatPlacement.h"

namespace sedrin {

// Why a line of the seat list is bad, or a part of it ignored, in the words Tavrel.log gives the
// player, and the log lines that carry a reason. Each text is built only for such a line: a list
// of thousands of good lines builds none.

inline constexpr std::string_view commentAfterEntryReason = "a comment needs a line of its own";
inline constexpr std::string_view blanksAroundEqualsReason =
    "write each field as name=value, with no blanks around =";
inline constexpr std::string_view fieldsOfExclusionReason =
    "an excluded model takes no placement; the fields are ignored";

// The byte at `column` of the line (counted from 1) may not stand where it does in a model name.
std::string byteNotInModelNameReason(unsigned char byte, std::size_t column);
// A model name longer than `lengthLimit` characters.
std::string modelNameTooLongReason(std::size_t lengthLimit);
// A field that no row of placementFields names, with the names of those that do.
std::string unknownFieldReason(std::string_view name);
std::string fieldGivenTwiceReason(const PlacementField& field);
// A scenario field whose value is not a scenario name.
std::string scenarioNameReason(const PlacementField& field);
// Why `value` is no good for the number field `field`: it reads as `thousandths`, out of the
// field's range, or as nothing at all.
std::string numberReason(const PlacementField& field, std::string_view value,
                         std::optional<std::int64_t> thousandths);

// "cannot parse seat line N: LINE (REASON)": a line skipped; without the brackets for an empty
// reason.
std::string badSeatLineMessage(std::size_t lineNumber, std::string_view line,
                               const std::string& reason);
// "seat line N: LINE (REASON)": a line taken in with a part of it ignored.
std::string partlyIgnoredSeatLineMessage(std::size_t lineNumber, std::string_view line,
                                         const std::string& reason);

}  // namespace sedrin
