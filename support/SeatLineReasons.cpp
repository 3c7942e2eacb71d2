#include "support/SeatLineReasons.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <variant>

#include "support/BadLineLog.h"
#include "support/SeatNumbers.h"

namespace sedrin {
namespace {

// Whether `value` is a number as parseThousandths reads one but for more than `decimals`
// decimals: "0.1234" for 3.
bool hasTooManyDecimals(std::string_view value, int decimals) {
    const std::size_t point = value.find('.');
    if (point == std::string_view::npos) return false;
    const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
    return value.size() > kept &&
           std::all_of(value.begin() + static_cast<std::ptrdiff_t>(kept), value.end(),
                       isAsciiDigit) &&
           parseThousandths(value.substr(0, kept), decimals).has_value();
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

std::string numberReason(const PlacementField& field, std::string_view value,
                         std::optional<std::int64_t> thousandths) {
    const std::string name(field.name);
    const std::string range =
        "from " + std::to_string(field.lowest) + " to " + std::to_string(field.highest);
    if (std::holds_alternative<std::int32_t SeatPlacement::*>(field.member)) {
        return name + " must be a whole number " + range;
    }
    if (thousandths) return name + " must be " + range;
    const std::string decimals =
        name + " must be a number with at most " + std::to_string(field.decimals) + " decimals";
    if (hasTooManyDecimals(value, field.decimals)) return decimals;
    // A decimal comma, as some Windows settings write numbers: the player's own number back.
    std::string withPoint(value);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    if (value.find(',') != std::string_view::npos && parseThousandths(withPoint, 3)) {
        return "use a point for decimals: " + withPoint + ", not " + std::string(value);
    }
    if (!field.word.empty())
        return name + " must be a number " + range + " or " + std::string(field.word);
    return decimals;
}

std::string badSeatLineMessage(std::size_t lineNumber, std::string_view line,
                               const std::string& reason) {
    std::string message =
        "cannot parse seat line " + std::to_string(lineNumber) + ": " + quoted(line);
    if (!reason.empty()) message += " (" + reason + ")";
    return message;
}

std::string partlyIgnoredSeatLineMessage(std::size_t lineNumber, std::string_view line,
                                         const std::string& reason) {
    return "seat line " + std::to_string(lineNumber) + ": " + quoted(line) + " (" + reason + ")";
}

}  // namespace sedrin
