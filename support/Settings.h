#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sedrin {

// Integer settings by exact key (byte for byte, case-sensitive). The transparent comparator lets
// a lookup by a literal go without building a std::string: the tick reads settings every frame.
using Settings = std::map<std::string, std::int32_t, std::less<>>;

// The built-in values that Sedrin.ini overrides.
Settings defaultSettings();

// Makes the process-wide store a copy of `defaults`, then applies every line of the file
// `fileName` (relative to the game's working folder) to it. Problems are logged, never raised.
void loadSettingsFile(const char* fileName, const Settings& defaults);

// Applies one line of the settings file, without its line end, to the process-wide store.
void parseSettingsLine(std::string_view line);

// The pieces of `text` between delimiters; empty pieces count except a trailing one.
std::vector<std::string> splitString(std::string_view text, char delimiter);

// True when `text` is non-empty and holds ASCII decimal digits only.
bool isNumber(std::string_view text);

// The value stored under `name`, or -1 when there is none. Never adds an entry.
std::int32_t getSetting(std::string_view name);

// False for an absent key and for 0.
bool isSettingEnabled(std::string_view name);

// The process-wide store, or null before loadSettingsFile has run.
const Settings* settingsStore();

}  // namespace sedrin
