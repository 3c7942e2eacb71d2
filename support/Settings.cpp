#include "support/Settings.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "support/Log.h"

namespace sedrin {
namespace {

// Created at start-up and never freed; a second load replaces it.
std::optional<Settings> store;

void logBadLine(std::string_view line, const char* reason) {
    std::string message = "cannot parse line: ";
    message += line;
    message += reason;
    logMessage(std::move(message));
}

}  // namespace

Settings defaultSettings() {
    Settings defaults;
    defaults.emplace("AllowScenarios", 1);
    defaults.emplace("CoreRestorationFrequency", 8);  // seconds
    defaults.emplace("HealthRestorationAmount", 8);
    defaults.emplace("StaminaRestorationAmount", 8);
    defaults.emplace("DeadEyeRestorationAmount", 8);
    defaults.emplace("LeanEnabled", 1);
    return defaults;
}

void loadSettingsFile(const char* fileName, const Settings& defaults) {
    store = defaults;

    // Binary mode, with the CR of a CR LF dropped below, reads the file as Windows text mode
    // does on every build.
    std::ifstream file(fileName, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        logMessage("Unable to load from data file, please make sure it exists.");
        return;
    }
    logMessage(std::string("loading settings file: ") + fileName);

    std::string line;
    while (std::getline(file, line)) {
        const bool endedByLineFeed = !file.eof();
        if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
        parseSettingsLine(line);
    }
    file.close();
    logMessage("settings file loaded");
}

void parseSettingsLine(std::string_view line) {
    if (line.empty()) return;
    // Comments (';' or "//"), section headers and lines starting with a backslash; sections
    // carry no meaning, every key shares one namespace.
    switch (line.front()) {
        case '/':
        case ';':
        case '[':
        case '\\':
            return;
        default:
            break;
    }

    const std::vector<std::string> pieces = splitString(line, '=');
    if (pieces.size() != 2) {
        logBadLine(line,
                   ", please make sure it is assembled of the correct format "
                   "(<setting_name>=<settings_value>).");
        return;
    }
    const std::string& key = pieces[0];
    const std::string& valueText = pieces[1];
    if (!isNumber(valueText)) {
        logBadLine(line, ", value is not a number.");
        return;
    }
    // Digits only, so the one failure left is a number beyond the 32-bit range.
    std::int32_t value = 0;
    const char* end = valueText.data() + valueText.size();
    if (std::from_chars(valueText.data(), end, value).ec != std::errc{}) {
        logBadLine(line, ", value is out of range.");
        return;
    }

    if (!store) store.emplace();
    store->insert_or_assign(key, value);
}

std::vector<std::string> splitString(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(delimiter); at != std::string_view::npos;
         at = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::int32_t getSetting(std::string_view name) {
    if (!store) return -1;
    const auto found = store->find(name);
    return found == store->end() ? -1 : found->second;
}

bool isSettingEnabled(std::string_view name) {
    const std::int32_t value = getSetting(name);
    return value != -1 && value != 0;
}

const Settings* settingsStore() {
    return store ? &*store : nullptr;
}

}  // namespace sedrin
