#include "support/SeatList.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "support/BadLineLog.h"
#include "support/Log.h"
#include "support/TextFile.h"

namespace sedrin {
namespace {

// Entries used from one file; the lines past them are not read.
constexpr std::size_t seatListEntryLimit = 10000;
// Model names are 1 to this many characters long.
constexpr std::size_t seatModelNameLengthLimit = 63;

constexpr std::size_t hexDigitLimit = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// A name as the game's model names are spelt: a letter, then letters, digits and '_'.
bool isModelName(std::string_view text) {
    if (text.empty() || text.size() > seatModelNameLengthLimit) return false;
    if (!isAsciiLetter(text.front())) return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; });
}

// "0x" and 1 to 8 hex digits, or a decimal number that fits 32 bits signed or unsigned; a
// negative number stands for its two's-complement bit pattern, as the game's own tools print
// some hashes signed.
std::optional<ModelHash> parseModelHash(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        const std::string_view digits = text.substr(2);
        if (digits.empty() || digits.size() > hexDigitLimit) return std::nullopt;
        ModelHash value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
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
        if (magnitude > std::uint64_t{1} << 31) return std::nullopt;
        return static_cast<ModelHash>(0 - magnitude);
    }
    if (magnitude > UINT32_MAX) return std::nullopt;
    return static_cast<ModelHash>(magnitude);
}

std::string badLineMessage(std::size_t lineNumber, std::string_view line) {
    return "cannot parse seat line " + std::to_string(lineNumber) + ": " + quoted(line);
}

void logLoaded(const SeatList& list) {
    logMessage("seat list loaded: " + std::to_string(list.added().size()) + " added, " +
               std::to_string(list.excluded().size()) + " excluded");
}

}  // namespace

SeatList::SeatList(std::vector<ModelHash> added, std::vector<ModelHash> excluded)
    : excluded_(std::move(excluded)) {
    std::sort(excluded_.begin(), excluded_.end());
    excluded_.erase(std::unique(excluded_.begin(), excluded_.end()), excluded_.end());
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    // Excluding wins: a model the player both added and excluded is never a seat.
    added_.reserve(added.size());
    std::set_difference(added.begin(), added.end(), excluded_.begin(), excluded_.end(),
                        std::back_inserter(added_));
}

bool SeatList::isAdded(ModelHash model) const {
    return std::binary_search(added_.begin(), added_.end(), model);
}

bool SeatList::isExcluded(ModelHash model) const {
    return std::binary_search(excluded_.begin(), excluded_.end(), model);
}

SeatLine parseSeatLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#' || text.starts_with("//")) {
        return {};
    }

    const bool excluded = text.front() == '!';
    const std::string_view model = excluded ? text.substr(1) : text;
    SeatLine parsed;
    if (isModelName(model)) {
        parsed.name = model;
    } else if (const std::optional<ModelHash> hash = parseModelHash(model)) {
        parsed.hash = *hash;
    } else {
        parsed.kind = SeatLineKind::Bad;
        return parsed;
    }
    parsed.kind = SeatLineKind::Entry;
    parsed.excluded = excluded;
    return parsed;
}

std::optional<SeatList> readSeatList(TextFile& file, const char* fileName,
                                     const HashOfName& hashOfName) {
    logMessage(std::string("loading seat list: ") + fileName);
    if (file.status() == TextFileStatus::Utf16) {
        logMessage(std::string("cannot parse ") + fileName +
                   ": it is saved as UTF-16, save it as UTF-8 or ANSI text");
        logLoaded(SeatList());
        return SeatList();
    }

    std::vector<ModelHash> added;
    std::vector<ModelHash> excluded;
    BadLineLog badLines;
    std::size_t lineNumber = 0;
    while (const std::optional<std::string_view> line = file.nextLine()) {
        ++lineNumber;
        const SeatLine parsed = parseSeatLine(*line);
        if (parsed.kind == SeatLineKind::Bad) {
            badLines.report([&] { return badLineMessage(lineNumber, *line); });
            continue;
        }
        if (parsed.kind == SeatLineKind::Ignored) continue;
        if (added.size() + excluded.size() == seatListEntryLimit) {
            logMessage("seat list: only the first " + std::to_string(seatListEntryLimit) +
                       " entries are used");
            break;
        }
        ModelHash model = parsed.hash;
        if (!parsed.name.empty()) {
            char terminated[seatModelNameLengthLimit + 1] = {};
            std::copy(parsed.name.begin(), parsed.name.end(), terminated);
            model = hashOfName(terminated);
        }
        (parsed.excluded ? excluded : added).push_back(model);
    }
    if (file.status() == TextFileStatus::Unreadable) return std::nullopt;

    SeatList list(std::move(added), std::move(excluded));
    badLines.logRemainder();
    logLoaded(list);
    return list;
}

std::optional<SeatList> loadSeatListFile(const char* fileName, const HashOfName& hashOfName) {
    TextFile file = TextFile::open(fileName);
    if (file.status() == TextFileStatus::Missing || file.status() == TextFileStatus::Unreadable) {
        return std::nullopt;
    }
    return readSeatList(file, fileName, hashOfName);
}

}  // namespace sedrin
