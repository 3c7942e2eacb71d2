#include "support/SeatLineReasons.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <variant>

#include "support/BadLineLog.h"
#include "support/SeatNumbers.h"

namespace sedrin {
namespace {

// Whether `text` reads as a number of at most `decimals` decimals. Out of line: the reasons are
// built for bad lines only, and one copy of the reader serves them all.
[[gnu::noinline]] bool readsAsNumber(std::string_view text, int decimals) {
    return parseThousandths(text, decimals).has_value();
}

// Whether `value` is a number as parseThousandths reads one but for more than `decimals`
// decimals: "0.1234" for 3.
bool hasTooManyDecimals(std::string_view value, int decimals) {
    const std::size_t point = value.find('.');
    if (point == std::string_view::npos) return false;
    const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
    return value.size() > kept &&
           std::all_of(value.begin() + static_cast<std::ptrdiff_t>(kept), value.end(),
                       isAsciiDigit) &&
           readsAsNumber(value.substr(0, kept), decimals);
}

}  // namespace

std::string byteNotInModelNameReason(unsigned char byte, std::size_t column) {
    char reason[120];
    std::snprintf(reason, sizeof reason,
                  "a model name is a letter, then letters, digits or _: byte 0x%02X at column %zu "
                  "is not",
                  static_cast<unsigned>(byte), column);
    return reason;
}

std::string modelNameTooLongReason(std::size_t lengthLimit) {
    return "a model name is at most " + std::to_string(lengthLimit) + " characters";
}

std::string unknownFieldReason(std::string_view name) {
    // The fields' names, "height, forward, ... and seats", in the order of the table.
    std::string names;
    for (std::size_t i = 0; i < placementFields.size(); ++i) {
        if (i > 0) names += i + 1 == placementFields.size() ? " and " : ", ";
        names += placementFields[i].name;
    }
    return "unknown field " + quoted(name) + ": the fields are " + names;
}

std::string fieldGivenTwiceReason(const PlacementField& field) {
    return std::string(field.name) + " is given twice";
}

std::string scenarioNameReason(const PlacementField& field) {
    return std::string(field.name) + " must be 1 to " + std::to_string(ScenarioName::lengthLimit) +
           " of A-Z, 0-9 and _";
}

// The reasons are appended piece by piece: each + of two strings would be a copy of the string
// code inlined, some 7 KB of the DLL for this function alone.
std::string numberReason(const PlacementField& field, std::string_view value,
                         std::optional<std::int64_t> thousandths) {
    std::string reason(field.name);
    const auto range = [&] {
        return reason.append("from ")
            .append(std::to_string(field.lowest))
            .append(" to ")
            .append(std::to_string(field.highest));
    };
    if (std::holds_alternative<std::int32_t SeatPlacement::*>(field.member)) {
        reason.append(" must be a whole number ");
        return range();
    }
    if (thousandths) {
        reason.append(" must be ");
        return range();
    }
    const bool tooManyDecimals = hasTooManyDecimals(value, field.decimals);
    // A decimal comma, as some Windows settings write numbers: the player's own number back.
    if (!tooManyDecimals && value.find(',') != std::string_view::npos) {
        std::string withPoint(value);
        std::replace(withPoint.begin(), withPoint.end(), ',', '.');
        if (readsAsNumber(withPoint, 3)) {
            return std::string("use a point for decimals: ")
                .append(withPoint)
                .append(", not ")
                .append(value);
        }
    }
    if (!tooManyDecimals && !field.word.empty()) {
        reason.append(" must be a number ");
        return range().append(" or ").append(field.word);
    }
    return reason.append(" must be a number with at most ")
        .append(std::to_string(field.decimals))
        .append(" decimals");
}

std::string badSeatLineMessage(std::size_t lineNumber, std::string_view line,
                               const std::string& reason) {
    std::string message = "cannot parse seat line ";
    message.append(std::to_string(lineNumber)).append(": ").append(quoted(line));
    if (!reason.empty()) message.append(" (").append(reason).append(")");
    return message;
}

std::string partlyIgnoredSeatLineMessage(std::size_t lineNumber, std::string_view line,
                                         const std::string& reason) {
    return std::string("seat line ")
        .append(std::to_string(lineNumber))
        .append(": ")
        .append(quoted(line))
        .append(" (")
        .append(reason)
        .append(")");
}

}  // namespace sedrin
