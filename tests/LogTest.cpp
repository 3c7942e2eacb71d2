#include "support/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "TempFolder.h"

namespace {

using sedrin::formatLogLine;
using sedrin::logMessage;

std::tm at(int day, int month, int year, int hour, int minute, int second) {
    std::tm time{};
    time.tm_mday = day;
    time.tm_mon = month - 1;
    time.tm_year = year - 1900;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(LogLine, NumbersHaveNoLeadingZeros) {
    EXPECT_EQ(formatLogLine(at(5, 3, 2024, 9, 7, 3), "settings file loaded"),
              "[5/3/2024 9:7:3] settings file loaded");
    EXPECT_EQ(formatLogLine(at(31, 1, 2025, 0, 0, 0), "x"), "[31/1/2025 0:0:0] x");
    EXPECT_EQ(formatLogLine(at(1, 12, 2026, 23, 59, 60), ""), "[1/12/2026 23:59:60] ");
}

// Where the message after the stamp "[d/m/yyyy h:m:s] " at `from` begins; npos for no stamp.
// Each number has one or two digits, the year four.
std::size_t afterStamp(const std::string& log, std::size_t from) {
    struct Number {
        std::size_t fewestDigits, mostDigits;
        const char* after;
    };
    constexpr Number numbers[] = {{1, 2, "/"}, {1, 2, "/"}, {4, 4, " "},
                                  {1, 2, ":"}, {1, 2, ":"}, {1, 2, "] "}};
    std::string_view rest = std::string_view(log).substr(std::min(from, log.size()));
    if (!rest.starts_with('[')) return std::string::npos;
    rest.remove_prefix(1);
    for (const Number& number : numbers) {
        const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits < number.fewestDigits || digits > number.mostDigits) return std::string::npos;
        rest.remove_prefix(digits);
        if (!rest.starts_with(number.after)) return std::string::npos;
        rest.remove_prefix(std::string_view(number.after).size());
    }
    return log.size() - rest.size();
}

// Each message is appended after what the file held, behind a stamp, its line feeds turned into
// CR LF and a CR LF added; both forms of logMessage write the same bytes.
TEST(LogFile, AppendsEachMessageByteForByteAfterAStamp) {
    const std::string megabyte = std::string(std::size_t{1} << 20, 'x') + "\r\x01\x7F\x80\xFF end";
    struct Case {
        const char* what;
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"a plain message", "first", "first\r\n"},
        {"a line feed inside", "two\nlines", "two\r\nlines\r\n"},
        {"an empty message", "", "\r\n"},
        {"a NUL byte: the text stops there", std::string("before\0after", 12), "before\r\n"},
        {"1 MiB with control bytes", megabyte, megabyte + "\r\n"},
    };
    const std::string earlier = "earlier run\r\n";
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::write("Tavrel.log", earlier);
        logMessage(c.message.c_str());
        logMessage(c.message);

        const std::string log = TempFolder::read("Tavrel.log");
        ASSERT_EQ(log.substr(0, earlier.size()), earlier) << c.what;
        std::size_t next = earlier.size();
        for (int line = 0; line < 2; ++line) {
            next = afterStamp(log, next);
            ASSERT_NE(next, std::string::npos) << c.what;
            // Compared as a whole, so that a failure does not print a megabyte of x.
            EXPECT_TRUE(log.compare(next, c.written.size(), c.written) == 0) << c.what;
            next += c.written.size();
        }
        EXPECT_EQ(next, log.size()) << c.what;
    }
}

// A folder of the log's name makes every open of the log fail, whoever runs the plug-in: file
// permissions would not stop an administrator.
TEST(LogFile, LinesWhileUnwritableAreLostAndLaterOnesAppended) {
    TempFolder folder;
    std::filesystem::create_directory("Tavrel.log");  // a folder in the way: the open fails
    logMessage("lost");
    std::filesystem::remove("Tavrel.log");
    logMessage("kept");
    const std::string log = TempFolder::read("Tavrel.log");
    EXPECT_EQ(log.find("lost"), std::string::npos);
    EXPECT_NE(log.find("] kept\r\n"), std::string::npos) << log;
}

// Between messages the file is not held open: in the game, the player can read, move or delete
// the log while the plug-in runs.
TEST(LogFile, IsClosedAgainAfterEveryMessage) {
    TempFolder folder;
    logMessage("one");
    logMessage(std::string("two"));
    const std::filesystem::path log = std::filesystem::canonical("Tavrel.log");
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;  // the iterator's own descriptor has closed by now
        EXPECT_NE(std::filesystem::read_symlink(descriptor.path(), gone), log);
    }
}

}  // namespace
