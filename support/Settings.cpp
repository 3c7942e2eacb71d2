#include "support/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <type_traits>

#include "support/BadLineLog.h"
#include "support/LoadPlayerFile.h"
#include "support/Log.h"

namespace sedrin {
namespace {

void logBadLine(BadLineLog& badLines, std::string_view line, const char* reason) {
    badLines.report([&] { return "cannot parse line: " + quoted(line) + reason; });
}

// True when `text` is non-empty and holds ASCII decimal digits only.
bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A key as a player may have meant it: blanks dropped, letters in lower case.
std::string looseKey(std::string_view key) {
    std::string loose;
    for (const char c : key) {
        if (c == ' ' || c == '\t') continue;
        loose += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return loose;
}

const SettingKey* settingKeyed(std::string_view key) {
    const auto found = std::find_if(settingKeys.begin(), settingKeys.end(),
                                    [&](const SettingKey& known) { return known.key == key; });
    return found == settingKeys.end() ? nullptr : &*found;
}

// A key the plug-in does not read does nothing; the player is told, with the key it likely
// stands for when only letter case or blanks set them apart.
void logUnknownKey(BadLineLog& badLines, std::string_view key) {
    badLines.report([&] {
        std::string message =
            std::string("unknown setting in ") + settingsFileName + ": " + quoted(key);
        const std::string loose = looseKey(key);
        for (const SettingKey& known : settingKeys) {
            if (looseKey(known.key) == loose) {
                message += " (did you mean ";
                message += known.key;
                message += "?)";
                break;
            }
        }
        return message;
    });
}

void applyLine(Settings& settings, std::string_view line, BadLineLog& badLines) {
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

    const SettingKey* known = settingKeyed(pieces[0]);
    if (!known) {
        logUnknownKey(badLines, pieces[0]);
        return;
    }
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                settings.*member = value != 0;
            } else {
                settings.*member = value;
            }
        },
        known->member);
}

// The lines of Sedrin.ini, applied over the built-in settings.
struct SettingsLines {
    Settings settings;

    bool take(std::string_view line, std::size_t /*lineNumber*/, BadLineLog& badLines) {
        applyLine(settings, line, badLines);
        return true;
    }
    Settings loaded() const {
        logMessage("settings file loaded");
        return settings;
    }
};

}  // namespace

void applySettingsLine(Settings& settings, std::string_view line) {
    BadLineLog badLines;
    applyLine(settings, line, badLines);
}

FileLoad<Settings> loadSettingsFile(const char* fileName, OnRefusal onRefusal) {
    return loadPlayerFile(fileName, "settings file", onRefusal, SettingsLines{});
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

}  // namespace sedrin
