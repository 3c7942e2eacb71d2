#pragma once

// The one reader of Tavrel.log's messages, shared with the scenes; the settings tests and the
// fuzz target call it as logMessagesIn.

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sim/LogMessages.h"

using sim::logMessagesIn;

// The messages of Tavrel.log in the working folder, without their time stamps and line ends; the
// log is then removed.
inline std::vector<std::string> takeLogMessages() {
    const std::string log = TempFolder::read("Tavrel.log");
    std::filesystem::remove("Tavrel.log");
    return logMessagesIn(log);
}
