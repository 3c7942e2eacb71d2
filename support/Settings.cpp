#include "support/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>
#include <type_traits>

#include "support/BadLineLog.h"
#include "support/LoadPlayerFile.h"
#include "support/Log.h"
#include "support/MovementControls.h"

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

// `text` as a whole number of digits only within the 32-bit range; nothing otherwise.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    std::int32_t value = 0;
    if (!isNumber(text) ||
        std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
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

// A name as the game writes its controls, scenarios and animations: capital letters, digits and
// '_'.
bool isGameName(std::string_view text) {
    constexpr std::size_t longest = GameName::lengthLimit;
    return !text.empty() && text.size() <= longest &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// The game names its controls INPUT_ and such a name; the name is hashed as every name is, so one
// the game does not know leaves the prompt without a control.
bool isControlName(std::string_view text) {
    constexpr std::string_view prefix = "INPUT_";
    return text.size() > prefix.size() && text.starts_with(prefix) && isGameName(text);
}

// Whether `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no UTF-16 surrogate and nothing past U+10FFFF.
bool isUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        // The range the second byte must fall in, narrower than 0x80-0xBF right after the lead
        // bytes that would otherwise start an overlong form, a surrogate or a code point too high.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (text.size() - at < length) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
        }
        at += length;
    }
    return true;
}

bool hasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A key of a pose's row, and the setting it names.
struct PoseKeyed {
    const PoseKeys* row = nullptr;
    PoseSetting setting = PoseSetting::Enabled;
};

std::optional<PoseKeyed> poseKeyed(std::string_view key) {
    for (const PoseKeys& row : poseKeys) {
        if (!key.starts_with(row.name)) continue;
        const std::string_view setting = key.substr(row.name.size());
        for (std::size_t i = 0; i < poseSettingNames.size(); ++i) {
            if (row.has[i] && setting == poseSettingNames[i])
                return PoseKeyed{&row, static_cast<PoseSetting>(i)};
        }
    }
    return std::nullopt;
}

const char* controlRefusal(const PoseKeys& row, std::string_view value) {
    if (!isControlName(value))
        return ", value is not a control name (INPUT_ and capital letters, digits or _).";
    // A movement control ends a pose as soon as it is held: the prompt would end what it starts.
    if (std::any_of(movementControls.begin(), movementControls.end(),
                    [&](const MovementControl& control) { return control.name == value; })) {
        return row.movementControlRefusal;
    }
    return nullptr;
}

const char* promptTextRefusal(std::string_view value) {
    constexpr std::size_t longest = PromptLabel::lengthLimit;
    if (value.empty() || value.size() > longest || hasControlByte(value) || !isUtf8(value))
        return ", value must be 1 to 40 bytes of UTF-8 text.";
    return nullptr;
}

void applyDelay(PoseSettings& pose, std::string_view line, std::string_view value,
                BadLineLog& badLines) {
    constexpr std::int32_t shortest = 500;  // milliseconds
    constexpr std::int32_t longest = 60000;
    const std::optional<std::int32_t> delayMs = wholeNumber(value);
    if (!delayMs || *delayMs < shortest || *delayMs > longest) {
        logBadLine(badLines, line, ", value must be a whole number from 500 to 60000.");
        return;
    }
    pose.delayMs = *delayMs;
}

// Sets a pose's setting that is not a switch to `value`, or logs why it cannot be that.
void applyPoseText(Settings& settings, PoseKeyed keyed, std::string_view line,
                   std::string_view value, BadLineLog& badLines) {
    PoseSettings& pose = settings.*(keyed.row->member);
    const char* refusal = nullptr;
    switch (keyed.setting) {
        case PoseSetting::Control:
            refusal = controlRefusal(*keyed.row, value);
            if (!refusal) pose.control = value;
            break;
        case PoseSetting::PromptText:
            refusal = promptTextRefusal(value);
            if (!refusal) pose.promptText = value;
            break;
        case PoseSetting::Delay:
            applyDelay(pose, line, value, badLines);
            return;
        case PoseSetting::Scenario:
            refusal = isGameName(value) ? nullptr
                                        : ", value is not a scenario name (1 to 63 capital "
                                          "letters, digits or _).";
            if (!refusal) pose.scenario = value;
            break;
        case PoseSetting::Animation:
            refusal = value.empty() || isGameName(value)
                          ? nullptr
                          : ", value is not an animation name (1 to 63 capital letters, digits or "
                            "_, or nothing).";
            if (!refusal) pose.animation = value;
            break;
        case PoseSetting::Enabled:
            return;  // a switch, read with the numbers
    }
    if (refusal) logBadLine(badLines, line, refusal);
}

const SettingKey* settingKeyed(std::string_view key) {
    const auto found = std::find_if(settingKeys.begin(), settingKeys.end(),
                                    [&](const SettingKey& known) { return known.key == key; });
    return found == settingKeys.end() ? nullptr : &*found;
}

// How many letters inserted, deleted or replaced, or pairs of neighbours swapped, turn `a` into
// `b`, each changed at most once (the optimal string alignment distance); `b` is a key Sedrin
// reads, shorter than keyLengthLimit.
constexpr std::size_t keyLengthLimit = 64;
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the table: the one before last for a swap, the last, and this one.
    std::array<std::size_t, keyLengthLimit> beforeLast{};
    std::array<std::size_t, keyLengthLimit> last{};
    std::array<std::size_t, keyLengthLimit> row{};
    for (std::size_t j = 0; j <= b.size(); ++j)
        last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min(std::min(last[j], row[j - 1]) + 1, replaced);
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], beforeLast[j - 2] + 1);
        }
        beforeLast = last;
        last = row;
    }
    return last[b.size()];
}

std::string foldedCase(std::string_view key) {
    std::string folded(key);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The key Sedrin reads that `key`, which it does not, was likely meant to be: one equal to it but
// for letter case and blanks, else one at most two letters inserted, deleted, replaced or swapped
// away from it but for letter case; the nearest, the first in the key tables of equally near
// ones. Nothing when no key is that near.
std::optional<std::string> closestKnownKey(std::string_view key) {
    constexpr std::size_t farthest = 2;
    const std::string loose = looseKey(key);
    const std::string folded = foldedCase(key);
    std::optional<std::string> closest;
    std::size_t closestDistance = farthest + 1;
    for (const GameName& name : settingKeyNames) {
        const std::string_view known = name.view();
        // Equal but for case and blanks is nearer than any letter changed.
        const std::size_t lengthApart = folded.size() > known.size() ? folded.size() - known.size()
                                                                     : known.size() - folded.size();
        const std::size_t distance = looseKey(known) == loose ? 0
                                     : lengthApart > farthest || known.size() >= keyLengthLimit
                                         ? farthest + 1
                                         : editDistance(folded, foldedCase(known));
        if (distance < closestDistance) {
            closest = std::string(known);
            closestDistance = distance;
        }
    }
    return closest;
}

bool isKnownKey(std::string_view key) {
    return settingKeyed(key) != nullptr || poseKeyed(key).has_value();
}

std::string unknownKeyMessage(std::string_view key, const std::optional<std::string>& meant) {
    // Appended piece by piece: each + of two strings would be a copy of the string code inlined.
    std::string message = "unknown setting in ";
    message.append(settingsFileName).append(": ").append(quoted(key));
    if (meant) message.append(" (did you mean ").append(*meant).append("?)");
    return message;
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

    // The keys that take text take the rest of the line as it stands, blanks and '=' included.
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        const std::optional<PoseKeyed> pose = poseKeyed(line.substr(0, equals));
        if (pose && pose->setting != PoseSetting::Enabled) {
            applyPoseText(settings, *pose, line, line.substr(equals + 1), badLines);
            return;
        }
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
        // A misspelt text key lands here, whatever its value: the player is told of the key too,
        // when it is near one Sedrin reads, lest the value be blamed.
        if (!isKnownKey(pieces[0])) {
            if (const std::optional<std::string> meant = closestKnownKey(pieces[0]))
                badLines.report([&] { return unknownKeyMessage(pieces[0], meant); });
        }
        return;
    }
    // Digits only, so the one failure left is a number beyond the 32-bit range.
    const std::optional<std::int32_t> number = wholeNumber(valueText);
    if (!number) {
        logBadLine(badLines, line, ", value is out of range.");
        return;
    }
    const std::int32_t value = *number;

    const SettingKey* known = settingKeyed(pieces[0]);
    if (!known) {
        if (const std::optional<PoseKeyed> pose = poseKeyed(pieces[0])) {
            (settings.*(pose->row->member)).enabled = value != 0;
            return;
        }
        // A key Sedrin does not read does nothing; the player is told, with the key it was
        // likely meant to be.
        badLines.report([&] { return unknownKeyMessage(pieces[0], closestKnownKey(pieces[0])); });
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

    // The settings are a few fixed fields, whatever the file's size.
    void makeRoomFor(std::uint64_t /*bytes*/) {}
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
