#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/FileLoad.h"
#include "support/FixedText.h"

namespace sedrin {

// A name the game knows a control, a scenario or an animation by, at most 63 bytes.
using GameName = FixedText<63>;
// A prompt's label: one short line, at most 40 bytes of UTF-8.
using PromptLabel = FixedText<40>;

// What the player sets for one pose at a spot (the wall lean, say), under keys named by the pose:
// LeanEnabled, LeanControl, LeanPromptText. A pose reads only the members its row has keys for.
struct PoseSettings {
    bool enabled = true;  // the pose offers its prompt
    // The game's name of the control the pose's prompt answers to: by default the context control
    // (E on a keyboard), the one the game's own seat and interaction prompts use.
    GameName control = "INPUT_CONTEXT_Y";
    PromptLabel promptText;    // the prompt's label, UTF-8
    std::int32_t delayMs = 0;  // how long the player stands still before the prompt, milliseconds
    GameName scenario;         // the game's scenario the pose plays
    GameName animation;        // its conditional animation; empty lets the game choose one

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
    // The wall lean: its scenario and the half second the player stands still are its own.
    PoseSettings lean{.enabled = true,
                      .control = "INPUT_CONTEXT_Y",
                      .promptText = "Lean",
                      .delayMs = 0,
                      .scenario = {},
                      .animation = {}};
    // Sitting on the ground, with the scenario and animation the game's camp seats the player with.
    PoseSettings groundSit{.enabled = true,
                           .control = "INPUT_CONTEXT_Y",
                           .promptText = "Sit",
                           .delayMs = 3000,
                           .scenario = "WORLD_PLAYER_CAMP_FIRE_SIT",
                           .animation = "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A"};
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
    Delay,       // a whole number of milliseconds
    Scenario,    // text: a scenario's name
    Animation,   // text: an animation's name, or nothing
};

// What follows a pose's name in each of its keys, by PoseSetting.
inline constexpr std::array<std::string_view, 6> poseSettingNames{
    "Enabled", "Control", "PromptText", "Delay", "Scenario", "Animation"};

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
inline constexpr std::array<PoseKeys, 2> poseKeys{{
    {"Lean",
     &Settings::lean,
     {true, true, true, false, false, false},
     ", value is a movement control, which would end the lean at once."},
    {"GroundSit",
     &Settings::groundSit,
     {true, true, true, true, true, true},
     ", value is a movement control, which would end the pose at once."},
}};

namespace detail {
constexpr std::size_t settingKeyCount() {
    std::size_t count = settingKeys.size();
    for (const PoseKeys& pose : poseKeys)
        count += static_cast<std::size_t>(std::count(pose.has.begin(), pose.has.end(), true));
    return count;
}
}  // namespace detail

// Every key the plug-in reads, byte for byte: the numbers' and switches', then each pose's.
inline constexpr auto settingKeyNames = [] {
    std::array<GameName, detail::settingKeyCount()> names{};
    std::size_t next = 0;
    for (const SettingKey& known : settingKeys)
        names[next++] = GameName(known.key);
    for (const PoseKeys& pose : poseKeys) {
        for (std::size_t i = 0; i < poseSettingNames.size(); ++i) {
            if (pose.has[i]) names[next++] = GameName::joined(pose.name, poseSettingNames[i]);
        }
    }
    return names;
}();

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
