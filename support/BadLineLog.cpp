/*
 * Builds bad lines quoted for log messages and sums up the bad lines past the message limit.
 */
#include "support/BadLineLog.h"

#include <cstdio>

namespace sedrin {

std::string quoted(std::string_view line) {
    std::string text;
    for (const char c : line.substr(0, quotedLineLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
        text += escaped;
    }
    return text;
}

void BadLineLog::logRemainder() const {
    if (count_ <= badLineMessageLimit) return;
    // For 130 bad lines, 100 had their own message, and this writes "cannot parse 30 more lines".
    logMessage("cannot parse " + std::to_string(count_ - badLineMessageLimit) + " more lines");
}

}  // namespace sedrin
