// libFuzzer target: arbitrary bytes as the contents of Sedrin.ini. Loading must never crash, the
// settings must end up as the file's rules say (every good line of a known key applied, the
// defaults untouched by every bad line and every unknown key), and Tavrel.log must hold the
// load's first and last lines with one "cannot parse line: " or "unknown setting" line for each
// bad line (and both for a value that is not a number under a key near a known one) between them,
// a hundred at most, then the count of the rest. A UTF-8 byte-order mark
// at the start is skipped; a file that starts with a UTF-16 one is refused whole. The rules are
// written out again here, apart from the loader, so that the two can disagree.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SettingKeyNames.h"
#include "support/Settings.h"
#include "tests/LogMessages.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using sim::settingKeyNames;
using sim::textSettingKeyNames;

// Letters in lower case, blanks and tabs dropped.
std::string loosened(std::string_view key) {
    std::string loose;
    for (const char c : key) {
        if (c == ' ' || c == '\t') continue;
        loose += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return loose;
}

std::string lowered(std::string_view key) {
    std::string lower;
    for (const char c : key)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// Whether at most `edits` letters inserted, deleted, replaced or neighbours swapped turn `a` into
// `b`, no letter changed twice: equal first letters are kept, and each edit tried at the first
// that differ.
bool withinEdits(std::string_view a, std::string_view b, int edits) {
    while (!a.empty() && !b.empty() && a.front() == b.front()) {
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    if (a.empty() || b.empty()) return static_cast<int>(std::max(a.size(), b.size())) <= edits;
    if (edits == 0) return false;
    if (a.size() >= 2 && b.size() >= 2 && a[0] == b[1] && a[1] == b[0] &&
        withinEdits(a.substr(2), b.substr(2), edits - 1)) {
        return true;
    }
    return withinEdits(a.substr(1), b, edits - 1) || withinEdits(a, b.substr(1), edits - 1) ||
           withinEdits(a.substr(1), b.substr(1), edits - 1);
}

// The key a key the loader does not read is named for: equal but for case and blanks, else the
// fewest edits, two at most, case aside; on a tie, the first listed. Empty for none.
std::string meantKey(std::string_view key) {
    std::vector<const char*> knownKeys(settingKeyNames.begin(), settingKeyNames.end());
    knownKeys.insert(knownKeys.end(), textSettingKeyNames.begin(), textSettingKeyNames.end());
    for (const char* known : knownKeys) {
        if (loosened(known) == loosened(key)) return known;
    }
    for (int edits = 1; edits <= 2; ++edits) {
        for (const char* known : knownKeys) {
            if (withinEdits(lowered(key), lowered(known), edits)) return known;
        }
    }
    return {};
}

std::string unknownKey(std::string_view key, const std::string& meant) {
    std::string message = "unknown setting in Sedrin.ini: " + fuzz::quoted(key);
    if (!meant.empty()) message += " (did you mean " + meant + "?)";
    return message;
}

const std::string formatError =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";
const std::string notANumber = ", value is not a number.";
const std::string outOfRange = ", value is out of range.";
const std::string notAControl =
    ", value is not a control name (INPUT_ and capital letters, digits or _).";
const std::string leanMovementControl =
    ", value is a movement control, which would end the lean at once.";
const std::string poseMovementControl =
    ", value is a movement control, which would end the pose at once.";
const std::string notALabel = ", value must be 1 to 40 bytes of UTF-8 text.";
const std::string notADelay = ", value must be a whole number from 500 to 60000.";
const std::string notAScenario =
    ", value is not a scenario name (1 to 63 capital letters, digits or _).";
const std::string notAnAnimation =
    ", value is not an animation name (1 to 63 capital letters, digits or _, or nothing).";

struct Outcome {
    std::map<std::string, std::int32_t> store;
    std::map<std::string, std::string> text;  // the settings whose value is text
    std::vector<std::string> log;
    int badLines = 0;

    void reject(const std::string& message) {
        if (++badLines <= 100) log.push_back(message);
    }
};

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Whether the bytes decode as UTF-8: each character's code point from its bytes, which must be
// the shortest form of a code point up to U+10FFFF that is no UTF-16 surrogate.
bool decodesAsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) return false;
        // How many continuation bytes the lead byte's high bits announce.
        const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (text.size() - at <= extra) return false;
        std::uint32_t point = extra == 0 ? lead : lead & (0x7Fu >> (extra + 1));
        for (std::size_t i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += 1 + extra;
    }
    return true;
}

// 1 to 63 capital letters, digits or '_': a scenario's or an animation's name.
bool isGameName(std::string_view value) {
    if (value.empty() || value.size() > 63) return false;
    for (const char c : value) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// The keys read as the rest of their line, "LeanControl" and the like, by what follows the pose's
// name.
bool endsWith(std::string_view key, std::string_view end) {
    return key.size() >= end.size() && key.substr(key.size() - end.size()) == end;
}

// Why a value of a key read as the rest of its line is refused; empty for a good one. A good
// delay is held as its number's decimal digits.
std::string textRefusal(std::string_view key, std::string_view value) {
    if (endsWith(key, "Control")) {
        if (value.size() < 7 || value.size() > 63 || value.substr(0, 6) != "INPUT_")
            return notAControl;
        for (const char c : value) {
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return notAControl;
        }
        for (const char* movement : {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY",
                                     "INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_RIGHT_ONLY"}) {
            if (value == movement)
                return key == "LeanControl" ? leanMovementControl : poseMovementControl;
        }
        return {};
    }
    if (endsWith(key, "Delay")) {
        if (!allDigits(value)) return notADelay;
        const std::size_t firstSignificant = std::min(value.find_first_not_of('0'), value.size());
        const std::string_view significant = value.substr(firstSignificant);
        if (significant.size() > 5) return notADelay;
        std::int32_t delay = 0;
        for (const char c : significant)
            delay = delay * 10 + (c - '0');
        return delay >= 500 && delay <= 60000 ? std::string() : notADelay;
    }
    if (endsWith(key, "Scenario")) return isGameName(value) ? std::string() : notAScenario;
    if (endsWith(key, "Animation")) {
        return value.empty() || isGameName(value) ? std::string() : notAnAnimation;
    }
    if (value.empty() || value.size() > 40 || !decodesAsUtf8(value)) return notALabel;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return notALabel;
    }
    return {};
}

// A good value of a key read as the rest of its line, as the settings hold it: a delay as its
// number.
std::string heldText(std::string_view key, std::string_view value) {
    if (!endsWith(key, "Delay")) return std::string(value);
    const std::size_t firstSignificant = std::min(value.find_first_not_of('0'), value.size());
    const std::string_view significant = value.substr(firstSignificant);
    return significant.empty() ? "0" : std::string(significant);
}

// One line of the file, as the rules have it.
void applyLine(const std::string& line, Outcome& outcome) {
    if (line.empty()) return;
    const char first = line.front();
    if (first == '/' || first == ';' || first == '[' || first == '\\') return;

    // The keys that take text: the value is the rest of the line after the first '='.
    const std::size_t firstEquals = line.find('=');
    if (firstEquals != std::string::npos) {
        const std::string key = line.substr(0, firstEquals);
        if (outcome.text.count(key) != 0) {
            const std::string value = line.substr(firstEquals + 1);
            const std::string refusal = textRefusal(key, value);
            if (refusal.empty()) {
                outcome.text[key] = heldText(key, value);
            } else {
                outcome.reject("cannot parse line: " + fuzz::quoted(line) + refusal);
            }
            return;
        }
    }

    // Exactly two pieces at '=': one '=' inside the line, or two with the second at its end.
    std::size_t equals = 0;
    for (const char c : line)
        equals += c == '=' ? 1 : 0;
    const bool endsInEquals = line.back() == '=';
    if (!((equals == 1 && !endsInEquals) || (equals == 2 && endsInEquals))) {
        outcome.reject("cannot parse line: " + fuzz::quoted(line) + formatError);
        return;
    }
    const std::size_t cut = line.find('=');
    const std::string key = line.substr(0, cut);
    std::string value = line.substr(cut + 1);
    if (endsInEquals) value.pop_back();
    // The report's older name sets the same setting.
    const std::string setting = key == "ReportUnlistedProps" ? "ReportProps" : key;
    const bool knownKey = outcome.store.count(setting) != 0 || outcome.text.count(key) != 0;
    if (!allDigits(value)) {
        outcome.reject("cannot parse line: " + fuzz::quoted(line) + notANumber);
        // A key near one the loader reads is named after the value's message.
        if (!knownKey && !meantKey(key).empty()) outcome.reject(unknownKey(key, meantKey(key)));
        return;
    }
    const std::size_t firstSignificant = std::min(value.find_first_not_of('0'), value.size());
    const std::string significant = value.substr(firstSignificant);
    if (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647")) {
        outcome.reject("cannot parse line: " + fuzz::quoted(line) + outOfRange);
        return;
    }
    std::int64_t number = 0;
    for (const char c : significant)
        number = number * 10 + (c - '0');
    if (!knownKey) {
        outcome.reject(unknownKey(key, meantKey(key)));
        return;
    }
    outcome.store[setting] = static_cast<std::int32_t>(number);
}

Outcome expectedOutcome(std::string_view contents) {
    Outcome outcome;
    outcome.store = {{"AllowScenarios", 1},
                     {"CoreRestorationFrequency", 8},
                     {"HealthRestorationAmount", 8},
                     {"StaminaRestorationAmount", 8},
                     {"DeadEyeRestorationAmount", 8},
                     {"LeanEnabled", 1},
                     {"ReportProps", 0},
                     {"GroundSitEnabled", 1},
                     {"RailLeanEnabled", 1},
                     {"LedgeSitEnabled", 1}};
    outcome.text = {{"LeanControl", "INPUT_CONTEXT_Y"},
                    {"LeanPromptText", "Lean"},
                    {"GroundSitControl", "INPUT_CONTEXT_Y"},
                    {"GroundSitPromptText", "Sit"},
                    {"GroundSitDelay", "3000"},
                    {"GroundSitScenario", "WORLD_PLAYER_CAMP_FIRE_SIT"},
                    {"GroundSitAnimation", "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A"},
                    {"RailLeanControl", "INPUT_CONTEXT_Y"},
                    {"RailLeanPromptText", "Lean"},
                    {"RailLeanScenario", "WORLD_HUMAN_LEAN_FENCE_FWD_CHECK_OUT_LIVESTOCK"},
                    {"LedgeSitControl", "INPUT_CONTEXT_Y"},
                    {"LedgeSitPromptText", "Sit"},
                    {"LedgeSitScenario", "WORLD_PLAYER_SEAT_LEDGE"},
                    {"LedgeSitAnimation", ""}};
    outcome.log.push_back("loading settings file: Sedrin.ini");
    if (contents.starts_with("\xFF\xFE") || contents.starts_with("\xFE\xFF")) {
        outcome.log.push_back(
            "cannot parse Sedrin.ini: it is saved as UTF-16, save it as UTF-8 or ANSI text");
        outcome.log.push_back("settings file loaded");
        return outcome;
    }
    if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);
    // Lines end at LF, which takes one CR before it along; a last line without LF keeps its CR.
    std::size_t start = 0;
    while (start < contents.size()) {
        const std::size_t lineFeed = contents.find('\n', start);
        std::string line(contents.substr(
            start, lineFeed == std::string_view::npos ? std::string_view::npos : lineFeed - start));
        if (lineFeed != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        applyLine(line, outcome);
        if (lineFeed == std::string_view::npos) break;
        start = lineFeed + 1;
    }
    if (outcome.badLines > 100) {
        outcome.log.push_back("cannot parse " + std::to_string(outcome.badLines - 100) +
                              " more lines");
    }
    outcome.log.push_back("settings file loaded");
    return outcome;
}

[[noreturn]] void disagree(std::string_view contents, const Outcome& expected,
                           const Outcome& actual) {
    using Entry = std::pair<const std::string, std::int32_t>;
    const auto showEntry = [](const Entry& entry) {
        return fuzz::printable(entry.first) + " = " + std::to_string(entry.second);
    };
    const auto showMessage = [](const std::string& message) { return fuzz::printable(message); };
    std::fprintf(stderr, "the settings loader and the rules disagree on: %s\n",
                 fuzz::printable(contents).c_str());
    fuzz::printList("expected store",
                    std::vector<Entry>(expected.store.begin(), expected.store.end()), showEntry);
    fuzz::printList("loaded store", std::vector<Entry>(actual.store.begin(), actual.store.end()),
                    showEntry);
    fuzz::printList("expected log", expected.log, showMessage);
    fuzz::printList("logged", actual.log, showMessage);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    fuzz::placeInput("Sedrin.ini", contents);

    const sedrin::FileLoad<sedrin::Settings> load =
        sedrin::loadSettingsFile("Sedrin.ini", sedrin::OnRefusal::LoadNothing);
    if (load.status != sedrin::FileLoadStatus::Loaded) {
        std::fprintf(stderr, "the settings loader could not read the file it was given\n");
        std::abort();
    }
    const sedrin::Settings& loaded = load.content;

    Outcome actual;
    actual.store = {{"AllowScenarios", loaded.allowScenarios},
                    {"CoreRestorationFrequency", loaded.coreRestorationFrequency},
                    {"HealthRestorationAmount", loaded.healthRestorationAmount},
                    {"StaminaRestorationAmount", loaded.staminaRestorationAmount},
                    {"DeadEyeRestorationAmount", loaded.deadEyeRestorationAmount},
                    {"LeanEnabled", loaded.lean.enabled},
                    {"ReportProps", loaded.reportProps},
                    {"GroundSitEnabled", loaded.groundSit.enabled},
                    {"RailLeanEnabled", loaded.railLean.enabled},
                    {"LedgeSitEnabled", loaded.ledgeSit.enabled}};
    actual.text = {{"LeanControl", std::string(loaded.lean.control.view())},
                   {"LeanPromptText", std::string(loaded.lean.promptText.view())},
                   {"GroundSitControl", std::string(loaded.groundSit.control.view())},
                   {"GroundSitPromptText", std::string(loaded.groundSit.promptText.view())},
                   {"GroundSitDelay", std::to_string(loaded.groundSit.delayMs)},
                   {"GroundSitScenario", std::string(loaded.groundSit.scenario.view())},
                   {"GroundSitAnimation", std::string(loaded.groundSit.animation.view())},
                   {"RailLeanControl", std::string(loaded.railLean.control.view())},
                   {"RailLeanPromptText", std::string(loaded.railLean.promptText.view())},
                   {"RailLeanScenario", std::string(loaded.railLean.scenario.view())},
                   {"LedgeSitControl", std::string(loaded.ledgeSit.control.view())},
                   {"LedgeSitPromptText", std::string(loaded.ledgeSit.promptText.view())},
                   {"LedgeSitScenario", std::string(loaded.ledgeSit.scenario.view())},
                   {"LedgeSitAnimation", std::string(loaded.ledgeSit.animation.view())}};
    actual.log = logMessagesIn(fuzz::readFile("Tavrel.log"));
    Outcome expected = expectedOutcome(contents);
    // A switch holds whether its value is other than 0.
    for (const char* key :
         {"LeanEnabled", "ReportProps", "GroundSitEnabled", "RailLeanEnabled", "LedgeSitEnabled"})
        expected.store[key] = expected.store[key] != 0;
    if (actual.store != expected.store || actual.text != expected.text ||
        actual.log != expected.log) {
        disagree(contents, expected, actual);
    }
    return 0;
}
