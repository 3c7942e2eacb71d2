#pragma once

// Reading Tavrel.log as the plug-in writes it: each line "[stamp] message" ending in CR LF.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sim {

// The messages in the text of a Tavrel.log, without their stamps. A line without a stamp or
// without its line end is kept, marked as such, so that a check sees it.
inline std::vector<std::string> logMessagesIn(const std::string& log) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    for (std::size_t end = log.find("\r\n"); end != std::string::npos;
         end = log.find("\r\n", start)) {
        const std::string line = log.substr(start, end - start);
        const std::size_t stampEnd = line.find("] ");
        messages.push_back(!line.empty() && line.front() == '[' && stampEnd != std::string::npos
                               ? line.substr(stampEnd + 2)
                               : "(no time stamp) " + line);
        start = end + 2;
    }
    if (start < log.size()) messages.push_back("(no line end) " + log.substr(start));
    return messages;
}

// How many bytes Tavrel.log in the working folder holds; 0 when there is none.
inline std::uintmax_t logFileSize() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size("Tavrel.log", error);
    return error ? 0 : size;
}

// The messages the plug-in wrote to Tavrel.log in the working folder since it held `from` bytes.
inline std::vector<std::string> logMessagesSince(std::uintmax_t from) {
    std::ifstream file("Tavrel.log", std::ios::binary);
    if (!file || logFileSize() <= from) return {};
    file.seekg(static_cast<std::streamoff>(from));
    std::ostringstream text;
    text << file.rdbuf();
    return logMessagesIn(text.str());
}

}  // namespace sim
