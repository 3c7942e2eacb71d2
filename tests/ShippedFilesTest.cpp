#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "SourceTree.h"
#include "TempFolder.h"
#include "sim/GameHash.h"
#include "support/SeatList.h"

namespace {

using sedrin::loadSeatListFile;
using sedrin::parseSeatLine;
using sedrin::SeatLineKind;
using sedrin::SeatList;
using Messages = std::vector<std::string>;

// The seat list as it is in the source tree, with LF line ends.
std::string shippedSeatList() {
    return TempFolder::read(
        (std::filesystem::path(sourceTree()) / "packaging/SedrinSeats.txt").string());
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Loads `contents` as SedrinSeats.txt and returns what Tavrel.log then holds.
Messages logOfLoading(const std::string& contents) {
    TempFolder::write("SedrinSeats.txt", contents);
    const std::optional<SeatList> list = loadSeatListFile("SedrinSeats.txt", sim::gameHash);
    EXPECT_TRUE(list.has_value());
    const Messages logged = logMessagesIn(TempFolder::read("Tavrel.log"));
    std::filesystem::remove("Tavrel.log");
    return logged;
}

// The sample shipped in the release zip (with CR LF line ends there) holds only comments.
TEST(ShippedFiles, SeatListLoadsCleanlyAndAddsNothing) {
    TempFolder folder;
    const std::string shipped = shippedSeatList();
    ASSERT_NE(shipped, "");
    std::string crLf;
    for (const std::string& line : linesOf(shipped))
        crLf += line + "\r\n";
    for (const std::string& contents : {shipped, crLf}) {
        EXPECT_EQ(logOfLoading(contents), (Messages{"loading seat list: SedrinSeats.txt",
                                                    "seat list loaded: 0 added, 0 excluded"}));
    }
}

// Its examples are comment lines that are entries once their "; " is deleted, as the sample
// tells the player to do: four models added, two of them placed, and one excluded, none of them
// a bad line.
TEST(ShippedFiles, SeatListExamplesLoadOnceUncommented) {
    TempFolder folder;
    std::string uncommented;
    int examples = 0;
    for (const std::string& line : linesOf(shippedSeatList())) {
        const bool isExample =
            line.starts_with("; ") && parseSeatLine(line.substr(2)).kind == SeatLineKind::Entry;
        examples += isExample ? 1 : 0;
        uncommented += (isExample ? line.substr(2) : line) + "\n";
    }
    EXPECT_EQ(examples, 7);
    EXPECT_EQ(logOfLoading(uncommented),
              (Messages{"loading seat list: SedrinSeats.txt",
                        "seat list loaded: 6 added, 1 excluded, 4 placed"}));
}

}  // namespace
