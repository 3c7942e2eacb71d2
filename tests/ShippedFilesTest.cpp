#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "SourceTree.h"
#include "TempFolder.h"
#include "sim/GameHash.h"
#include "support/SeatList.h"
#include "support/Settings.h"

namespace {

using sedrin::loadSeatListFile;
using sedrin::parseSeatLine;
using sedrin::SeatLineKind;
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
    EXPECT_EQ(
        loadSeatListFile("SedrinSeats.txt", sim::gameHash, sedrin::OnRefusal::LoadNothing).status,
        sedrin::FileLoadStatus::Loaded);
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

// Each field a seat line may give is written by hand for the player in the shipped sample's
// comments and in the documents, as name=.
TEST(ShippedFiles, EveryPlacementFieldIsDescribedForThePlayer) {
    const std::filesystem::path root(sourceTree());
    for (const char* file : {"packaging/SedrinSeats.txt", "docs/player-files.md"}) {
        const std::string text = TempFolder::read((root / file).string());
        ASSERT_NE(text, "") << file;
        for (const sedrin::PlacementField& field : sedrin::placementFields) {
            const std::string written = std::string(field.name) + "=";
            EXPECT_NE(text.find(written), std::string::npos) << written << " in " << file;
        }
    }
}

}  // namespace

// The settings of each pose at a spot are written by hand for the player three times: in the
// shipped Sedrin.ini, in the README.txt of the release and in the documents.
TEST(ShippedFiles, EveryPoseKeyIsDescribedForThePlayer) {
    const std::filesystem::path root(sourceTree());
    for (const char* file :
         {"packaging/Sedrin.ini", "packaging/README.txt.in", "docs/player-files.md"}) {
        const std::string text = TempFolder::read((root / file).string());
        ASSERT_NE(text, "") << file;
        for (const sedrin::PoseKeys& pose : sedrin::poseKeys) {
            for (std::size_t i = 0; i < sedrin::poseSettingNames.size(); ++i) {
                if (!pose.has[i]) continue;
                const std::string key =
                    std::string(pose.name) + std::string(sedrin::poseSettingNames[i]);
                EXPECT_NE(text.find(key), std::string::npos) << key << " in " << file;
            }
        }
    }
}
