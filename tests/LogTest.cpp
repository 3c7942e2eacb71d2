#include "support/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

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

TEST(LogFile, AppendsStampedLinesWithCrLf) {
    TempFolder folder;
    TempFolder::write("Tavrel.log", "earlier run\r\n");
    logMessage("first");
    logMessage(std::string("two\nlines"));
    logMessage("");

    const std::regex expected(
        "earlier run\r\n"
        "\\[\\d+/\\d+/\\d{4} \\d+:\\d+:\\d+\\] first\r\n"
        "\\[[^\\]]+\\] two\r\nlines\r\n"
        "\\[[^\\]]+\\] \r\n");
    EXPECT_TRUE(std::regex_match(TempFolder::read("Tavrel.log"), expected))
        << TempFolder::read("Tavrel.log");
}

TEST(LogFile, StringMessageStopsAtFirstNul) {
    TempFolder folder;
    logMessage(std::string("before\0after", 12));
    const std::string log = TempFolder::read("Tavrel.log");
    EXPECT_NE(log.find("] before\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("after"), std::string::npos);
}

// A read-only folder would be the plainer case, but the tests run as root, whom permissions do
// not stop; a folder of the log's name makes the open fail for root too.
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

TEST(LogFile, MessageIsWrittenByteForByteWhateverItsLength) {
    TempFolder folder;
    std::string message(std::size_t{1} << 20, 'x');
    message += "\r\x01\x7F\x80\xFF end";
    logMessage(message);
    const std::string log = TempFolder::read("Tavrel.log");
    const std::size_t stampEnd = log.find("] ");
    ASSERT_NE(stampEnd, std::string::npos);
    // Compared as a whole, so that a failure does not print a megabyte of x.
    EXPECT_TRUE(log.substr(stampEnd + 2) == message + "\r\n");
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
