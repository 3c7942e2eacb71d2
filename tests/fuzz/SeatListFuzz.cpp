// libFuzzer target: arbitrary bytes as the contents of SedrinSeats.txt. Loading must never crash,
// the list must hold exactly the models the file's rules give (each once, an excluded model never
// added nor placed) and the placements their lines give them (the last line of a model wins), the
// model name of each entry read must be hashed, in the file's order, and Tavrel.log must hold the
// load's lines as the rules say, a bad placement's reason included. The rules are written out again
// here, apart from the loader, so that the two can disagree.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/GameHash.h"
#include "support/SeatList.h"
#include "tests/LogMessages.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string_view decimalDigits = "0123456789";
const std::string_view hexDigits = "0123456789abcdefABCDEF";
const std::string nameCharacters = std::string(letters) + std::string(decimalDigits) + "_";

struct Outcome {
    std::set<std::uint32_t> added;
    std::set<std::uint32_t> excluded;
    std::map<std::uint32_t, sedrin::SeatPlacement> placed;
    std::vector<std::string> hashedNames;
    std::vector<std::string> log;
};

bool onlyOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool isName(std::string_view text) {
    return !text.empty() && text.size() <= 63 && letters.find(text[0]) != std::string_view::npos &&
           onlyOf(text.substr(1), nameCharacters);
}

// Decimal digits without their leading zeros, compared with a limit written the same way.
bool atMost(std::string_view digits, std::string_view limit) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

std::optional<std::uint32_t> hashIn(std::string_view text) {
    if (text.size() >= 3 && text.size() <= 10 && text[0] == '0' &&
        (text[1] == 'x' || text[1] == 'X') && onlyOf(text.substr(2), hexDigits)) {
        return static_cast<std::uint32_t>(
            std::strtoul(std::string(text.substr(2)).c_str(), nullptr, 16));
    }
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || !onlyOf(digits, decimalDigits)) return std::nullopt;
    if (!atMost(digits, negative ? "2147483648" : "4294967295")) return std::nullopt;
    const unsigned long long magnitude = std::strtoull(std::string(digits).c_str(), nullptr, 10);
    return negative ? static_cast<std::uint32_t>(-static_cast<long long>(magnitude))
                    : static_cast<std::uint32_t>(magnitude);
}

// The blank-separated words of `text`: runs of spaces and tabs part them.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(" \t", start)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// A plain decimal: a sign or none, then digits with a point and at most `mostDecimals` digits
// after it, or digits alone; the digits before or after the point may be left out, but not both.
bool isPlainDecimal(std::string_view text, std::size_t mostDecimals = 3) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    return onlyOf(whole, decimalDigits) && onlyOf(decimals, decimalDigits) &&
           decimals.size() <= mostDecimals && !(whole.empty() && decimals.empty());
}

// Why a model that is neither a name nor a hash, starting at `column` of its line (from 1), is no
// name: its first byte that a name cannot have there, or its length; nothing when it starts as a
// number would.
std::string whyNoName(std::string_view model, std::size_t column) {
    if (model.empty() || decimalDigits.find(model[0]) != std::string_view::npos ||
        model[0] == '-' || model[0] == '+') {
        return {};
    }
    for (std::size_t i = 0; i < model.size(); ++i) {
        const std::string_view allowed = i == 0 ? letters : std::string_view(nameCharacters);
        if (allowed.find(model[i]) != std::string_view::npos) continue;
        char reason[120];
        std::snprintf(reason, sizeof reason,
                      "a model name is a letter, then letters, digits or _: byte 0x%02X at column "
                      "%zu is not",
                      static_cast<unsigned>(static_cast<unsigned char>(model[i])), column + i);
        return reason;
    }
    return "a model name is at most 63 characters";
}

struct NumberField {
    const char* name;
    double lowest;
    double highest;
    float sedrin::SeatPlacement::*value;
};
const NumberField numberFields[] = {
    {"height", -2, 3, &sedrin::SeatPlacement::height},
    {"forward", -2, 2, &sedrin::SeatPlacement::forward},
    {"heading", -360, 360, &sedrin::SeatPlacement::heading},
};

std::string rangeOf(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The placement the words after a model give it, or why they give none.
std::optional<sedrin::SeatPlacement> placementIn(const std::vector<std::string>& fields,
                                                 std::string& reason) {
    sedrin::SeatPlacement placement;
    std::set<std::string> given;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (field[0] == ';' || field[0] == '#' || field.starts_with("//")) {
            reason = "a comment needs a line of its own";
            return std::nullopt;
        }
        const std::size_t equals = field.find('=');
        const std::string name = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        const bool known = name == "height" || name == "forward" || name == "heading" ||
                           name == "scenario" || name == "seats";
        // "height = 1", "height =1", "height= 1" and "height 1": a value parted from its name.
        if (known && value.empty() && i + 1 < fields.size() &&
            (equals == std::string::npos || fields[i + 1].find('=') == std::string::npos)) {
            reason = "write each field as name=value, with no blanks around =";
            return std::nullopt;
        }
        if (!known) {
            reason = "unknown field " + fuzz::quoted(name) +
                     ": the fields are height, forward, heading, scenario and seats";
            return std::nullopt;
        }
        if (!given.insert(name).second) {
            reason = name + " is given twice";
            return std::nullopt;
        }
        if (name == "scenario") {
            if (value.empty() || value.size() > 63 ||
                !onlyOf(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")) {
                reason = "scenario must be 1 to 63 of A-Z, 0-9 and _";
                return std::nullopt;
            }
            placement.scenario = sedrin::ScenarioName(value);
            continue;
        }
        if (name == "seats") {
            // A whole number from 1 to 8: a plus sign and leading zeros may come before its digit.
            const std::string_view digits =
                std::string_view(value).substr(value.starts_with('+') ? 1 : 0);
            const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
            if (!onlyOf(digits, decimalDigits) || digits.size() - first != 1 ||
                digits[first] > '8') {
                reason = "seats must be a whole number from 1 to 8";
                return std::nullopt;
            }
            placement.seats = digits[first] - '0';
            continue;
        }
        // height=surface puts the point on the seat's surface, the height staying as it was.
        if (name == "height" && value == "surface") {
            placement.onSurface = true;
            continue;
        }
        for (const NumberField& number : numberFields) {
            if (name != number.name) continue;
            if (!isPlainDecimal(value)) {
                // A decimal comma gets the number back with a point, if that is one.
                std::string withPoint = value;
                std::replace(withPoint.begin(), withPoint.end(), ',', '.');
                if (isPlainDecimal(value, std::string::npos)) {
                    // A number all the same, of more decimals than a field takes.
                    reason = name + " must be a number with at most 3 decimals";
                } else if (value.find(',') != std::string::npos && isPlainDecimal(withPoint)) {
                    reason = "use a point for decimals: " + withPoint + ", not " + value;
                } else if (name == "height") {
                    reason = "height must be a number from -2 to 3 or surface";
                } else {
                    reason = name + " must be a number with at most 3 decimals";
                }
                return std::nullopt;
            }
            // Three decimals at most: no value in range rounds onto a limit from outside it.
            const double exact = std::strtod(value.c_str(), nullptr);
            if (exact < number.lowest || exact > number.highest) {
                reason = name + " must be from " + rangeOf(number.lowest) + " to " +
                         rangeOf(number.highest);
                return std::nullopt;
            }
            placement.*number.value = std::strtof(value.c_str(), nullptr);
        }
    }
    return placement;
}

// The file's lines: split at LF, each losing one CR before its LF; a last line without LF keeps
// everything, and a file ending in LF has no empty line after it.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

Outcome expectedOutcome(std::string_view contents) {
    Outcome outcome;
    outcome.log.push_back("loading seat list: SedrinSeats.txt");
    if (contents.starts_with("\xFF\xFE") || contents.starts_with("\xFE\xFF")) {
        outcome.log.push_back(
            "cannot parse SedrinSeats.txt: it is saved as UTF-16, save it as UTF-8 or ANSI text");
        outcome.log.push_back("seat list loaded: 0 added, 0 excluded");
        return outcome;
    }
    if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);

    std::set<std::uint32_t> added;
    int entries = 0;
    int badLines = 0;
    int number = 0;
    for (const std::string& line : linesOf(contents)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const std::string text = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        if (text[0] == ';' || text[0] == '#' || text.rfind("//", 0) == 0) continue;

        // The model runs up to the first blank, and the words after it are placement fields.
        const bool excluded = text[0] == '!';
        const std::string entry = excluded ? text.substr(1) : text;
        const std::size_t modelEnd = std::min(entry.find_first_of(" \t"), entry.size());
        const std::string model = entry.substr(0, modelEnd);
        const std::vector<std::string> fields = wordsOf(std::string_view(entry).substr(modelEnd));
        std::optional<std::uint32_t> hash;
        if (isName(model)) {
            hash = sim::gameHash(model);
        } else {
            hash = hashIn(model);
        }
        std::string reason;
        std::optional<sedrin::SeatPlacement> placement;
        if (!hash) {
            reason = whyNoName(model, first + (excluded ? 1 : 0) + 1);
        } else if (!fields.empty() && !excluded) {
            placement = placementIn(fields, reason);
        }
        if (!hash || !reason.empty()) {
            if (++badLines <= 100) {
                outcome.log.push_back("cannot parse seat line " + std::to_string(number) + ": " +
                                      fuzz::quoted(line) +
                                      (reason.empty() ? "" : " (" + reason + ")"));
            }
            continue;
        }
        // A '!' holds whatever follows the model; the fields are ignored, which the log says
        // among the bad lines' messages.
        if (excluded && !fields.empty() && ++badLines <= 100) {
            outcome.log.push_back("seat line " + std::to_string(number) + ": " +
                                  fuzz::quoted(line) +
                                  " (an excluded model takes no placement; the fields are "
                                  "ignored)");
        }
        if (++entries > 10000) {
            outcome.log.push_back("seat list: only the first 10000 entries are used");
            break;
        }
        if (isName(model)) outcome.hashedNames.push_back(model);
        (excluded ? outcome.excluded : added).insert(*hash);
        if (placement) outcome.placed[*hash] = *placement;
    }
    // An excluded model is never a seat, nor placed.
    for (const std::uint32_t model : added) {
        if (!outcome.excluded.count(model)) outcome.added.insert(model);
    }
    std::erase_if(outcome.placed,
                  [&](const auto& placed) { return outcome.excluded.count(placed.first) > 0; });
    if (badLines > 100) {
        outcome.log.push_back("cannot parse " + std::to_string(badLines - 100) + " more lines");
    }
    outcome.log.push_back(
        "seat list loaded: " + std::to_string(outcome.added.size()) + " added, " +
        std::to_string(outcome.excluded.size()) + " excluded" +
        (outcome.placed.empty() ? "" : ", " + std::to_string(outcome.placed.size()) + " placed"));
    return outcome;
}

std::string hex(std::uint32_t model) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", model);
    return text;
}

std::string showPlacement(const std::pair<const std::uint32_t, sedrin::SeatPlacement>& placed) {
    const sedrin::SeatPlacement& placement = placed.second;
    char text[240];
    std::snprintf(text, sizeof text,
                  "%s height %.9g%s forward %.9g heading %.9g scenario %s seats %d",
                  hex(placed.first).c_str(), static_cast<double>(placement.height),
                  placement.onSurface ? " (surface)" : "", static_cast<double>(placement.forward),
                  static_cast<double>(placement.heading), placement.scenario.c_str(),
                  static_cast<int>(placement.seats));
    return text;
}

[[noreturn]] void disagree(std::string_view contents, const Outcome& expected,
                           const Outcome& actual) {
    const auto showText = [](const std::string& text) { return fuzz::printable(text); };
    std::fprintf(stderr, "the seat list loader and the rules disagree on: %s\n",
                 fuzz::printable(contents).c_str());
    fuzz::printList("expected added", expected.added, hex);
    fuzz::printList("loaded added", actual.added, hex);
    fuzz::printList("expected excluded", expected.excluded, hex);
    fuzz::printList("loaded excluded", actual.excluded, hex);
    fuzz::printList("expected placed", expected.placed, showPlacement);
    fuzz::printList("loaded placed", actual.placed, showPlacement);
    fuzz::printList("expected hashed names", expected.hashedNames, showText);
    fuzz::printList("hashed names", actual.hashedNames, showText);
    fuzz::printList("expected log", expected.log, showText);
    fuzz::printList("logged", actual.log, showText);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    fuzz::placeInput("SedrinSeats.txt", contents);

    std::vector<std::string> hashedNames;
    const sedrin::FileLoad<sedrin::SeatList> load = sedrin::loadSeatListFile(
        "SedrinSeats.txt",
        [&](const char* name) {
            hashedNames.emplace_back(name);
            return sim::gameHash(name);
        },
        sedrin::OnRefusal::LoadNothing);
    if (load.status != sedrin::FileLoadStatus::Loaded) {
        std::fprintf(stderr, "the seat list loader could not read the file it was given\n");
        std::abort();
    }
    const sedrin::SeatList& list = load.content;

    Outcome actual;
    actual.added.insert(list.added().begin(), list.added().end());
    actual.excluded.insert(list.excluded().begin(), list.excluded().end());
    for (const sedrin::PlacedModel& placed : list.placed().each())
        actual.placed.emplace(placed.model, placed.placement);
    actual.hashedNames = hashedNames;
    actual.log = logMessagesIn(fuzz::readFile("Tavrel.log"));
    const Outcome expected = expectedOutcome(contents);

    // The lists are sorted and hold each model once, and a lookup finds exactly what they hold.
    bool lookupsAgree = std::is_sorted(list.added().begin(), list.added().end()) &&
                        std::is_sorted(list.excluded().begin(), list.excluded().end()) &&
                        list.added().size() == actual.added.size() &&
                        list.excluded().size() == actual.excluded.size();
    for (const std::uint32_t model : expected.added)
        lookupsAgree = lookupsAgree && list.isAdded(model) && !list.isExcluded(model);
    for (const std::uint32_t model : expected.excluded)
        lookupsAgree = lookupsAgree && list.isExcluded(model) && !list.isAdded(model);
    // Each placed model once, and its lookup finds the placement its last line gives it.
    lookupsAgree = lookupsAgree && list.placed().size() == actual.placed.size();
    for (const auto& [model, placement] : expected.placed) {
        const std::optional<sedrin::SeatPlacement> found = list.placementOf(model);
        lookupsAgree = lookupsAgree && found && *found == placement;
    }

    if (!lookupsAgree || actual.added != expected.added || actual.excluded != expected.excluded ||
        actual.placed != expected.placed || actual.hashedNames != expected.hashedNames ||
        actual.log != expected.log) {
        disagree(contents, expected, actual);
    }
    return 0;
}
