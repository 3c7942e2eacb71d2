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

// The same, without the loading of Sedrin.ini at start-up: what the plug-in said since.
inline std::vector<std::string> takeMessagesAfterSettingsLoad() {
    std::vector<std::string> messages;
    for (std::string& message : takeLogMessages()) {
        if (!message.starts_with("loading settings") && message != "settings file loaded") {
            messages.push_back(std::move(message));
        }
    }
    return messages;
}
