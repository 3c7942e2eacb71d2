#pragma once

#include <string>
#include <vector>

// The messages in the text of a Tavrel.log: each line is "[stamp] message" ending in CR LF. A
// line without a stamp or without its line end is kept, marked as such, so a test sees it.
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
