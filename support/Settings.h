#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/FileLoad.h"

namespace sedrin {

// What the player sets for one pose at a spot (the wall lean, say), under keys named by the pose:
// LeanEnabled, LeanControl, LeanPromptText. A pose reads only the members its row has keys for.
struct PoseSettings {
    bool enabled = true;  // the pose offers its prompt
    // The game's name of the control the pose's prompt answers to: by default the context control
    // (E on a keyboard), the one the game's own seat and interaction prompts use.
    std::string control = "INPUT_CONTEXT_Y";
    std::string promptText;  // the prompt's label, UTF-8

    friend bool operator==(const PoseSettings&, const PoseSettings&) = default;
};

// The settings the plug-in reads, with their built-in values; Sedrin.ini overrides them. Values
// from the file are whole numbers from 0 up, a switch on for any of them but 0, except a pose's
// control and label, which are text.
struct Settings {
    std::int32_t allowScenarios = 1;            // kept for files that set it; nothing reads it
    std::int32_t coreRestorationFrequency = 8;  // seconds between two core top-ups while seated
    std::int32_t healthRestorationAmount = 8;   // added to the health core at each top-up
    std::int32_t staminaRestorationAmount = 8;  // added to the stamina core at each top-up
    std::int32_t deadEyeRestorationAmount = 8;  // added to the dead-eye core at each top-up
    PoseSettings lean{.promptText = "Lean"};    // the wall lean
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
inline constexpr std::array<SettingKey, 7> settingKeys{{
    {"AllowScenarios", &Settings::allowScenarios},
    {"CoreRestorationFrequency", &Settings::coreRestorationFrequency},
    {"HealthRestorationAmount", &Settings::healthRestorationAmount},
    {"StaminaRestorationAmount", &Settings::staminaRestorationAmount},
    {"DeadEyeRestorationAmount", &Settings::deadEyeRestorationAmount},
    {"ReportProps", &Settings::reportProps},
    // The report's older name, from when it named only props that are not seats.
    {"ReportUnlistedProps", &Settings::reportProps},
}};

// The settings of a pose at a spot, each a key named by the pose and the setting: LeanEnabled.
enum class PoseSetting : std::uint8_t {
    Enabled,     // a switch, read as the numbers are
    Control,     // text: a control's name
    PromptText,  // text: the prompt's label
};

// What follows a pose's name in each of its keys, by PoseSetting.
inline constexpr std::array<std::string_view, 3> poseSettingNames{"Enabled", "Control",
                                                                  "PromptText"};

// A pose's row of keys: its name, the member of Settings its keys set, the settings it has, and
// what a movement control would end, for the refusal of one as its control.
struct PoseKeys {
    std::string_view name;  // "Lean"
    PoseSettings Settings::*member;
    std::array<bool, poseSettingNames.size()> has;  // by PoseSetting
    const char* movementControlRefusal;

    bool hasKey(PoseSetting setting) const { return has[static_cast<std::size_t>(setting)]; }
};

// Every pose's keys, in the order the shipped Sedrin.ini gives them.
inline constexpr std::array<PoseKeys, 1> poseKeys{{
    {"Lean",
     &Settings::lean,
     {true, true, true},
     ", value is a movement control, which would end the lean at once."},
}};

// Every key the plug-in reads, byte for byte: the numbers' and switches', then each pose's.
std::vector<std::string> settingKeyNames();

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
