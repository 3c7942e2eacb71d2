#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sim {

// Text as it can be printed on one line: every byte outside printable ASCII, and the backslash,
// as \xNN.
inline std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

}  // namespace sim
