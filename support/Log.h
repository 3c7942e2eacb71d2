#pragma once

#include <ctime>
#include <string>

namespace sedrin {

// Appends "[d/m/yyyy h:m:s] message" and CR LF to Tavrel.log in the game's working directory.
// The file is opened and closed for every message; a failure to write loses that line only and
// is never reported to the caller.
void logMessage(const char* message);
// The same for a built message; its text up to the first NUL byte is written.
void logMessage(std::string message);

// One log line for `message` stamped with `time`, before line ends are turned into CR LF.
std::string formatLogLine(const std::tm& time, const char* message);

}  // namespace sedrin
