#include "support/Log.h"

#include <cstdio>
#include <fstream>

namespace sedrin {
namespace {

constexpr const char* logFileName = "Tavrel.log";

// The log stream lives as long as the library and has a file attached only while a message is
// being written. Its exception mask stays empty, so a failing open or write never throws.
std::ofstream logStream;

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

void logMessage(const char* message) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::tm stamp = local ? *local : std::tm{};

    logStream.clear();
    logStream.open(logFileName, std::ios::out | std::ios::app | std::ios::binary);
    if (!logStream.is_open()) return;
    logStream << withCrLf(formatLogLine(stamp, message)) << "\r\n";
    logStream.close();
}

void logMessage(std::string message) {
    logMessage(message.c_str());
}

}  // namespace sedrin
