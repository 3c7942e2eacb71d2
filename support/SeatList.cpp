#include "support/SeatList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "support/BadLineLog.h"
#include "support/LoadPlayerFile.h"
#include "support/Log.h"
#include "support/SeatLineReasons.h"
#include "support/SeatNumbers.h"
#include "support/SortByModel.h"

namespace sedrin {
namespace {

// Entries used from one file; the lines past them are not read.
constexpr std::size_t seatListEntryLimit = 10000;

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The text up to its first blank, and what follows that without its leading blanks.
std::pair<std::string_view, std::string_view> splitFirstWord(std::string_view text) {
    // Two searches for one byte each outrun one for either byte on lines this short; the tab is
    // sought only before the first space.
    const std::size_t space = text.find(' ');
    const std::size_t end = std::min(space, text.substr(0, space).find('\t'));
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), trimmed(text.substr(end))};
}

// A field of a seat line as written, "height=0.45": the name before its first '=' and the value
// after it; `equals` is false for a word without one.
struct FieldText {
    std::string_view name;
    std::string_view value;
    bool equals = false;
};

// Takes the first field off `fields`, which starts with none of its blanks, and the blanks after
// it. One pass over its bytes finds the blank and the '=': a field is a few bytes long, and a
// seat list may place thousands of models.
FieldText takeField(std::string_view& fields) {
    const char* const end = fields.data() + fields.size();
    const char* at = fields.data();
    while (at != end && *at != '=' && !isBlank(*at))
        ++at;
    FieldText field;
    field.name = {fields.data(), at};
    if (at != end && *at == '=') {
        const char* const value = ++at;
        while (at != end && !isBlank(*at))
            ++at;
        field.value = {value, at};
        field.equals = true;
    }
    while (at != end && isBlank(*at))
        ++at;
    fields = {at, end};
    return field;
}

// The bytes that may follow a model name's first letter: letters, digits and '_'. A table, as
// every line of a seat list of thousands is checked byte by byte.
constexpr std::array<bool, 256> modelNameBytes = [] {
    std::array<bool, 256> bytes{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        bytes[static_cast<std::size_t>(byte)] = isAsciiLetter(c) || isAsciiDigit(c) || c == '_';
    }
    return bytes;
}();

// A name as the game's model names are spelt: a letter, then letters, digits and '_'.
bool isModelName(std::string_view text) {
    if (text.empty() || text.size() > seatModelNameLengthLimit) return false;
    if (!isAsciiLetter(text.front())) return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return modelNameBytes[static_cast<unsigned char>(c)]; });
}

// Why `text`, found at `column` of its line (counted from 1), is no model name, for a text that
// is no hash either; empty for one that looks like a hash, a digit or a sign first.
std::string whyNotAModelName(std::string_view text, std::size_t column) {
    if (text.empty() || isAsciiDigit(text.front()) || text.front() == '-' || text.front() == '+') {
        return {};
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i == 0 ? isAsciiLetter(text[i]) : modelNameBytes[byte]) continue;
        return byteNotInModelNameReason(byte, column + i);
    }
    return modelNameTooLongReason(seatModelNameLengthLimit);
}

static_assert(std::all_of(placementFields.begin(), placementFields.end(),
                          [](const PlacementField& field) { return field.decimals <= 3; }),
              "a field is read in thousandths");

bool isScenarioName(std::string_view text) {
    return !text.empty() && text.size() <= ScenarioName::lengthLimit &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '_';
           });
}

// Sets `field` of `placement` from `value`; the reason it cannot, or nothing.
std::optional<std::string> setField(SeatPlacement& placement, const PlacementField& field,
                                    std::string_view value) {
    if (const auto* scenario = std::get_if<ScenarioName SeatPlacement::*>(&field.member)) {
        if (!isScenarioName(value)) return scenarioNameReason(field);
        placement.*(*scenario) = ScenarioName(value);
        return std::nullopt;
    }
    if (!field.word.empty() && value == field.word) {
        placement.*field.wordMember = true;
        return std::nullopt;
    }
    const std::optional<std::int64_t> thousandths = parseThousandths(value, field.decimals);
    const bool inRange = thousandths && *thousandths >= std::int64_t{field.lowest} * 1000 &&
                         *thousandths <= std::int64_t{field.highest} * 1000;
    if (!inRange) return numberReason(field, value, thousandths);
    if (const auto* whole = std::get_if<std::int32_t SeatPlacement::*>(&field.member)) {
        placement.*(*whole) = static_cast<std::int32_t>(*thousandths / 1000);
    } else {
        // The float nearest the number, as a division by 1000 gives it, for every number a
        // field takes (a test reads each), without waiting on a division for each field.
        placement.*std::get<float SeatPlacement::*>(field.member) =
            static_cast<float>(static_cast<double>(*thousandths) * 0.001);
    }
    return std::nullopt;
}

// Sets `placement` as the fields after a model say; false and `reason` when one is bad.
bool readPlacement(std::string_view fields, SeatPlacement& placement, std::string& reason) {
    std::array<bool, placementFields.size()> given{};
    while (!fields.empty()) {
        if (fields.starts_with(';') || fields.starts_with('#') || fields.starts_with("//")) {
            reason = commentAfterEntryReason;
            return false;
        }
        const FieldText field = takeField(fields);
        const auto known =
            std::find_if(placementFields.begin(), placementFields.end(),
                         [&](const PlacementField& each) { return each.name == field.name; });
        // "height = 0.4", "height =0.4", "height= 0.4", and the report line's "height 0.4".
        const bool valueAfterBlank =
            field.value.empty() && !fields.empty() &&
            (!field.equals || splitFirstWord(fields).first.find('=') == std::string_view::npos);
        if (known != placementFields.end() && valueAfterBlank) {
            reason = blanksAroundEqualsReason;
            return false;
        }
        if (known == placementFields.end()) {
            reason = unknownFieldReason(field.name);
            return false;
        }
        const auto index = static_cast<std::size_t>(known - placementFields.begin());
        if (given[index]) {
            reason = fieldGivenTwiceReason(*known);
            return false;
        }
        given[index] = true;
        if (std::optional<std::string> bad = setField(placement, *known, field.value)) {
            reason = std::move(*bad);
            return false;
        }
    }
    return true;
}

void logLoaded(const SeatList& list) {
    std::string message = "seat list loaded: " + std::to_string(list.added().size()) + " added, " +
                          std::to_string(list.excluded().size()) + " excluded";
    if (list.placed().size() != 0)
        message += ", " + std::to_string(list.placed().size()) + " placed";
    logMessage(message);
}

}  // namespace

SeatList::SeatList(std::vector<Hash> added, std::vector<Hash> excluded, PlacedModels placed,
                   ModelNames names)
    : excluded_(std::move(excluded)), placed_(std::move(placed)), names_(std::move(names)) {
    const auto itself = [](Hash model) { return model; };
    names_.sort();

    stableSortByModel(excluded_, itself);
    excluded_.erase(std::unique(excluded_.begin(), excluded_.end()), excluded_.end());
    // An excluded model is never a seat, so a placement of it is never used.
    placed_.sort([this](Hash model) { return isExcluded(model); });
    stableSortByModel(added, itself);
    added.erase(std::unique(added.begin(), added.end()), added.end());
    // Excluding wins: a model the player both added and excluded is never a seat.
    added_.reserve(added.size());
    std::set_difference(added.begin(), added.end(), excluded_.begin(), excluded_.end(),
                        std::back_inserter(added_));
}

bool SeatList::isAdded(Hash model) const {
    return std::binary_search(added_.begin(), added_.end(), model);
}

bool SeatList::isExcluded(Hash model) const {
    return std::binary_search(excluded_.begin(), excluded_.end(), model);
}

std::optional<SeatPlacement> SeatList::placementOf(Hash model) const {
    return placed_.find(model);
}

const char* SeatList::nameOf(Hash model) const {
    return names_.find(model);
}

void ModelNames::add(Hash model, std::string_view name) {
    at_.push_back({model, static_cast<std::uint32_t>(text_.size())});
    text_.append(name).push_back('\0');
}

void ModelNames::reserve(std::size_t names, std::size_t bytes) {
    at_.reserve(names);
    text_.reserve(bytes);
}

void ModelNames::sort() {
    // By model, and for one model in the order added, so that the first name stays.
    stableSortByModel(at_, [](const NameAt& named) { return named.model; });
    at_.erase(std::unique(at_.begin(), at_.end(),
                          [](const NameAt& a, const NameAt& b) { return a.model == b.model; }),
              at_.end());
}

const char* ModelNames::find(Hash model) const {
    const auto found =
        std::lower_bound(at_.begin(), at_.end(), model,
                         [](const NameAt& named, Hash wanted) { return named.model < wanted; });
    return found != at_.end() && found->model == model ? text_.c_str() + found->at : nullptr;
}

SeatLine parseSeatLine(std::string_view line) {
    // One line object, returned on every path, so that it is built where the caller holds it.
    SeatLine parsed;
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#' || text.starts_with("//")) {
        return parsed;
    }

    const bool excluded = text.front() == '!';
    const std::string_view entry = excluded ? text.substr(1) : text;
    const auto [model, fields] = splitFirstWord(entry);
    parsed.kind = SeatLineKind::Bad;
    if (isModelName(model)) {
        parsed.name = model;
    } else if (const std::optional<Hash> hash = parseModelHash(model)) {
        parsed.hash = *hash;
    } else {
        const auto column = static_cast<std::size_t>(model.data() - line.data()) + 1;
        parsed.reason = whyNotAModelName(model, column);
        return parsed;
    }
    parsed.kind = SeatLineKind::Entry;
    parsed.excluded = excluded;
    if (fields.empty()) return parsed;
    // The '!' holds whatever follows it: the player meant to exclude the model.
    if (excluded) {
        parsed.reason = fieldsOfExclusionReason;
        return parsed;
    }
    // The placement is read where the line holds it: a copy of the placement just written field by
    // field stalls, on each line of a list of thousands.
    if (!readPlacement(fields, parsed.placement.emplace(), parsed.reason)) {
        parsed.placement.reset();
        parsed.kind = SeatLineKind::Bad;
    }
    return parsed;
}

namespace {

// The lines of a seat list, gathered into one.
struct SeatListLines {
    explicit SeatListLines(const HashOfName& hash) : hashOfName(hash) {}

    const HashOfName& hashOfName;
    std::vector<Hash> added;
    std::vector<Hash> excluded;
    PlacedModels placed;
    ModelNames names;

    // A file of `bytes` has at most one entry in two bytes (a name and its line end, the last line
    // may go without), and its names with their NULs at most its bytes and one: the lists that
    // grow by every entry are made that big at once, up to what the entry limit lets in, and are
    // not copied over as they grow. The room the names leave stays with the list, 640 KB at the
    // most: giving it back would copy them once more.
    void makeRoomFor(std::uint64_t bytes) {
        const std::uint64_t entries = std::min<std::uint64_t>((bytes + 1) / 2, seatListEntryLimit);
        const std::uint64_t nameBytes =
            std::min<std::uint64_t>(bytes + 1, entries * (seatModelNameLengthLimit + 1));
        added.reserve(static_cast<std::size_t>(entries));
        names.reserve(static_cast<std::size_t>(entries), static_cast<std::size_t>(nameBytes));
    }

    bool take(std::string_view line, std::size_t lineNumber, BadLineLog& badLines) {
        const SeatLine parsed = parseSeatLine(line);
        if (parsed.kind == SeatLineKind::Bad) {
            badLines.report([&] { return badSeatLineMessage(lineNumber, line, parsed.reason); });
            return true;
        }
        // A line read, but with a part of it ignored: said, among the messages of bad lines.
        if (!parsed.reason.empty()) {
            badLines.report(
                [&] { return partlyIgnoredSeatLineMessage(lineNumber, line, parsed.reason); });
        }
        if (parsed.kind == SeatLineKind::Ignored) return true;
        if (added.size() + excluded.size() == seatListEntryLimit) {
            logMessage("seat list: only the first " + std::to_string(seatListEntryLimit) +
                       " entries are used");
            return false;
        }
        Hash model = parsed.hash;
        if (!parsed.name.empty()) {
            char terminated[seatModelNameLengthLimit + 1];
            *std::copy(parsed.name.begin(), parsed.name.end(), terminated) = '\0';
            model = hashOfName(terminated);
            names.add(model, parsed.name);
        }
        (parsed.excluded ? excluded : added).push_back(model);
        if (parsed.placement) placed.add(model, *parsed.placement);
        return true;
    }
    SeatList loaded() {
        SeatList list(std::move(added), std::move(excluded), std::move(placed), std::move(names));
        logLoaded(list);
        return list;
    }
};

}  // namespace

FileLoad<SeatList> loadSeatListFile(const char* fileName, const HashOfName& hashOfName,
                                    OnRefusal onRefusal) {
    return loadPlayerFile(fileName, "seat list", onRefusal, SeatListLines(hashOfName));
}

}  // namespace sedrin
