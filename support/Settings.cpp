#include "support/Settings.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "support/BadLineLog.h"
#include "support/Log.h"
#include "support/TextFile.h"

namespace sedrin {
namespace {

struct SettingDefinition {
    Setting setting;
    std::string_view key;
    std::int32_t builtIn;
};

// The settings in the order the defaults are entered, with their keys in Sedrin.ini.
constexpr std::array<SettingDefinition, 7> settingDefinitions{{
    {Setting::AllowScenarios, "AllowScenarios", 1},
    {Setting::CoreRestorationFrequency, "CoreRestorationFrequency", 8},
    {Setting::HealthRestorationAmount, "HealthRestorationAmount", 8},
    {Setting::StaminaRestorationAmount, "StaminaRestorationAmount", 8},
    {Setting::DeadEyeRestorationAmount, "DeadEyeRestorationAmount", 8},
    {Setting::LeanEnabled, "LeanEnabled", 1},
    {Setting::ReportUnlistedProps, "ReportUnlistedProps", 0},
}};

constexpr std::size_t indexOf(Setting setting) {
    return static_cast<std::size_t>(setting);
}

constexpr bool definitionsFollowTheEnumeration() {
    for (std::size_t i = 0; i < settingDefinitions.size(); ++i) {
        if (indexOf(settingDefinitions[i].setting) != i) return false;
    }
    return true;
}
static_assert(definitionsFollowTheEnumeration());

// Every entry by its key, and beside it the value of each setting the plug-in reads (-1 when
// absent), so that the tick's lookups are an index rather than a search.
struct Store {
    Settings entries;
    std::array<std::int32_t, settingDefinitions.size()> known{};

    explicit Store(const Settings& defaults) : entries(defaults) {
        for (const SettingDefinition& definition : settingDefinitions) {
            const auto found = entries.find(definition.key);
            known[indexOf(definition.setting)] = found == entries.end() ? -1 : found->second;
        }
    }

    void set(std::string_view key, std::int32_t value) {
        entries.insert_or_assign(std::string(key), value);
        for (const SettingDefinition& definition : settingDefinitions) {
            if (definition.key == key) known[indexOf(definition.setting)] = value;
        }
    }
};

// Created at start-up and never freed; a second load replaces it.
std::optional<Store> store;

void logBadLine(BadLineLog& badLines, std::string_view line, const char* reason) {
    badLines.report([&] {
        std::string message = "cannot parse line: ";
        message += line;
        message += reason;
        return message;
    });
}

void applyLine(std::string_view line, BadLineLog& badLines);

// True when `text` is non-empty and holds ASCII decimal digits only.
bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::string_view settingKey(Setting setting) {
    return settingDefinitions[indexOf(setting)].key;
}

Settings defaultSettings() {
    Settings defaults;
    for (const SettingDefinition& definition : settingDefinitions)
        defaults.emplace(definition.key, definition.builtIn);
    return defaults;
}

void loadSettingsFile(const char* fileName, const Settings& defaults) {
    store.emplace(defaults);

    TextFile file = TextFile::read(fileName);
    if (file.status() == TextFileStatus::CannotOpen) {
        logMessage("Unable to load from data file, please make sure it exists.");
        return;
    }
    logMessage(std::string("loading settings file: ") + fileName);
    if (file.status() == TextFileStatus::Utf16) {
        logMessage(std::string("cannot parse ") + fileName +
                   ": it is saved as UTF-16, save it as UTF-8 or ANSI text");
    }
    BadLineLog badLines;
    while (const std::optional<std::string_view> line = file.nextLine())
        applyLine(*line, badLines);
    badLines.logRemainder();
    logMessage("settings file loaded");
}

void parseSettingsLine(std::string_view line) {
    BadLineLog badLines;
    applyLine(line, badLines);
}

namespace {

void applyLine(std::string_view line, BadLineLog& badLines) {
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
        logBadLine(badLines, line,
                   ", please make sure it is assembled of the correct format "
                   "(<setting_name>=<settings_value>).");
        return;
    }
    const std::string& valueText = pieces[1];
    if (!isNumber(valueText)) {
        logBadLine(badLines, line, ", value is not a number.");
        return;
    }
    // Digits only, so the one failure left is a number beyond the 32-bit range.
    std::int32_t value = 0;
    const char* end = valueText.data() + valueText.size();
    if (std::from_chars(valueText.data(), end, value).ec != std::errc{}) {
        logBadLine(badLines, line, ", value is out of range.");
        return;
    }

    if (!store) store.emplace(Settings{});
    store->set(pieces[0], value);
}

}  // namespace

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

std::int32_t getSetting(Setting setting) {
    return store ? store->known[indexOf(setting)] : -1;
}

bool isSettingEnabled(Setting setting) {
    const std::int32_t value = getSetting(setting);
    return value != -1 && value != 0;
}

const Settings* settingsStore() {
    return store ? &store->entries : nullptr;
}

}  // namespace sedrin
