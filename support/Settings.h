#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/FileLoad.h"

namespace sedrin {

// The settings the plug-in reads, with their built-in values; Sedrin.ini overrides them. Values
// from the file are whole numbers from 0 up, a switch on for any of them but 0, except the Lean
// prompt's control and label, which are text.
struct Settings {
    std::int32_t allowScenarios = 1;            // kept for files that set it; nothing reads it
    std::int32_t coreRestorationFrequency = 8;  // seconds between two core top-ups while seated
    std::int32_t healthRestorationAmount = 8;   // added to the health core at each top-up
    std::int32_t staminaRestorationAmount = 8;  // added to the stamina core at each top-up
    std::int32_t deadEyeRestorationAmount = 8;  // added to the dead-eye core at each top-up
    bool leanEnabled = true;                    // the wall lean offers its prompt
    // The game's name of the control the Lean prompt answers to: by default the context control
    // (E on a keyboard), the one the game's own seat and interaction prompts use.
    std::string leanControl = "INPUT_CONTEXT_Y";
    std::string leanPromptText = "Lean";  // the Lean prompt's label, UTF-8
    bool reportProps = false;  // log the model of each prop ahead, and a seat's placement

    friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr const char* settingsFileName = "Sedrin.ini";

// A key of Sedrin.ini, byte for byte, and the member of Settings that its value sets.
struct SettingKey {
    std::string_view key;
    std::variant<std::int32_t Settings::*, bool Settings::*> member;
};

// Every key the plug-in reads, in the order the shipped Sedrin.ini gives them.
inline constexpr std::array<SettingKey, 8> settingKeys{{
    {"AllowScenarios", &Settings::allowScenarios},
    {"CoreRestorationFrequency", &Settings::coreRestorationFrequency},
    {"HealthRestorationAmount", &Settings::healthRestorationAmount},
    {"StaminaRestorationAmount", &Settings::staminaRestorationAmount},
    {"DeadEyeRestorationAmount", &Settings::deadEyeRestorationAmount},
    {"LeanEnabled", &Settings::leanEnabled},
    {"ReportProps", &Settings::reportProps},
    // The report's older name, from when it named only props that are not seats.
    {"ReportUnlistedProps", &Settings::reportProps},
}};

// A key of Sedrin.ini whose value is text: everything after the first '=' to the line end, as
// written. `refusal` gives the reason a value is refused, as the log says it, or null for a good
// one.
struct TextSettingKey {
    std::string_view key;
    std::string Settings::*member;
    const char* (*refusal)(std::string_view value);
};

// Why `value` cannot be the Lean prompt's control: not a control's name, or a movement control,
// which ends a lean; null when it can.
const char* leanControlRefusal(std::string_view value);
// Why `value` cannot be the Lean prompt's label; null when it can.
const char* leanPromptTextRefusal(std::string_view value);

// The keys that take text, the only ones whose value may hold blanks and further '='.
inline constexpr std::array<TextSettingKey, 2> textSettingKeys{{
    {"LeanControl", &Settings::leanControl, leanControlRefusal},
    {"LeanPromptText", &Settings::leanPromptText, leanPromptTextRefusal},
}};

// Applies one line of Sedrin.ini, without its line end, to `settings`. A bad line is logged and
// changes nothing; so is a good line whose key sets no setting (a misspelt key, say), with the
// key it was likely meant to be.
void applySettingsLine(Settings& settings, std::string_view line);

// The built-in settings overridden by every line of the file `fileName` (relative to the game's
// working folder), logged as "loading settings file: FILE", each bad line (up to a hundred of
// them, then their count) and "settings file loaded". A file saved as UTF-16 is refused as
// `onRefusal` says.
FileLoad<Settings> loadSettingsFile(const char* fileName, OnRefusal onRefusal);

// The pieces of `text` between delimiters; empty pieces count except a trailing one.
std::vector<std::string> splitString(std::string_view text, char delimiter);

}  // namespace sedrin
