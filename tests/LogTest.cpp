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

}  // namespace
