#include "support/Log.h"

#include <cstdio>

namespace sedrin {
namespace {

constexpr const char* logFileName = "Tavrel.log";

// Windows text mode writes every line feed as CR LF; the file is opened in binary mode and the
// translation done here, so both builds write the same bytes.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

std::string formatLogLine(const std::tm& time, const char* message) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%d/%d/%d %d:%d:%d] ", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
    std::string line = stamp;
    line += message;
    return line;
}

// The C file functions rather than a file stream: a stream would link the standard library's
// locale and stream machinery into the DLL, most of its size, for this one file. The file is held
// open only while one message is written, and a failed open or write loses that line alone.
void logMessage(const char* message) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::tm stamp = local ? *local : std::tm{};
    const std::string line = withCrLf(formatLogLine(stamp, message)) + "\r\n";

    std::FILE* file = std::fopen(logFileName, "ab");
    if (file == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void logMessage(std::string message) {
    logMessage(message.c_str());
}

}  // namespace sedrin
