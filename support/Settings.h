#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sedrin {

// Integer settings by exact key (byte for byte, case-sensitive), as Sedrin.ini gives them. Keys
// that the plug-in does not know are kept too; nothing reads them.
using Settings = std::map<std::string, std::int32_t, std::less<>>;

// The settings the plug-in reads. Each key's text is written once, in Settings.cpp, beside its
// built-in value; everything else names a setting by this enumeration, so a misspelt key does
// not compile.
enum class Setting {
    AllowScenarios,            // held and settable; nothing reads it
    CoreRestorationFrequency,  // seconds between two core top-ups while seated
    HealthRestorationAmount,   // added to the health core at each top-up
    StaminaRestorationAmount,  // added to the stamina core at each top-up
    DeadEyeRestorationAmount,  // added to the dead-eye core at each top-up
    LeanEnabled,               // the wall lean runs only while this is enabled
    ReportUnlistedProps,       // log the model of each prop ahead that is not a seat
};

// The key of a setting in Sedrin.ini.
std::string_view settingKey(Setting setting);

// The built-in values that Sedrin.ini overrides.
Settings defaultSettings();

// Makes the process-wide store a copy of `defaults`, then applies every line of the file
// `fileName` (relative to the game's working folder) to it. Problems are logged, never raised:
// each bad line, up to a hundred of them and then their count, and a file saved as UTF-16,
// which is not read. A UTF-8 byte-order mark at the start is skipped.
void loadSettingsFile(const char* fileName, const Settings& defaults);

// Applies one line of the settings file, without its line end, to the process-wide store.
void parseSettingsLine(std::string_view line);

// The pieces of `text` between delimiters; empty pieces count except a trailing one.
std::vector<std::string> splitString(std::string_view text, char delimiter);

// The value stored for `setting`, or -1 when the store has none.
std::int32_t getSetting(Setting setting);

// False for an absent setting and for 0.
bool isSettingEnabled(Setting setting);

// The process-wide store, or null before loadSettingsFile has run.
const Settings* settingsStore();

}  // namespace sedrin
