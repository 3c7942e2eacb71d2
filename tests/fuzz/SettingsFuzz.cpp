// libFuzzer target: arbitrary bytes as the contents of Sedrin.ini. Loading must never crash, the
// settings must end up as the file's rules say (every good line of a known key applied, the
// defaults untouched by every bad line and every unknown key), and Tavrel.log must hold the
// load's first and last lines with one "cannot parse line: " or "unknown setting" line for each
// of the first hundred bad lines between them, then the count of the rest. A UTF-8 byte-order mark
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

// Letters in lower case, blanks and tabs dropped.
std::string loosened(std::string_view key) {
    std::string loose;
    for (const char c : key) {
        if (c == ' ' || c == '\t') continue;
        loose += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return loose;
}

const std::string formatError =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";
const std::string notANumber = ", value is not a number.";
const std::string outOfRange = ", value is out of range.";

struct Outcome {
    std::map<std::string, std::int32_t> store;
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

// One line of the file, as the rules have it.
void applyLine(const std::string& line, Outcome& outcome) {
    if (line.empty()) return;
    const char first = line.front();
    if (first == '/' || first == ';' || first == '[' || first == '\\') return;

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
    if (!allDigits(value)) {
        outcome.reject("cannot parse line: " + fuzz::quoted(line) + notANumber);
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
    // The report's older name sets the same setting.
    const std::string setting = key == "ReportUnlistedProps" ? "ReportProps" : key;
    if (outcome.store.count(setting) == 0) {
        std::string message = "unknown setting in Sedrin.ini: " + fuzz::quoted(key);
        for (const char* known : settingKeyNames) {
            if (loosened(known) == loosened(key)) {
                message += std::string(" (did you mean ") + known + "?)";
                break;
            }
        }
        outcome.reject(message);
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
                     {"ReportProps", 0}};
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
                    {"LeanEnabled", loaded.leanEnabled},
                    {"ReportProps", loaded.reportProps}};
    actual.log = logMessagesIn(fuzz::readFile("Tavrel.log"));
    Outcome expected = expectedOutcome(contents);
    // A switch holds whether its value is other than 0.
    for (const char* key : {"LeanEnabled", "ReportProps"})
        expected.store[key] = expected.store[key] != 0;
    if (actual.store != expected.store || actual.log != expected.log) {
        disagree(contents, expected, actual);
    }
    return 0;
}
