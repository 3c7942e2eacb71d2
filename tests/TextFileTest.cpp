#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

using sedrin::TextFile;
using sedrin::TextFileStatus;
using Lines = std::vector<std::string>;

Lines linesOf(TextFile& file) {
    Lines lines;
    while (const std::optional<std::string_view> line = file.nextLine())
        lines.emplace_back(*line);
    return lines;
}

struct TextCase {
    std::string bytes;
    TextFileStatus status;
    Lines lines;
};

TEST(TextFile, SplitsLinesAsWindowsTextModeReadsThem) {
    const std::string bom = "\xEF\xBB\xBF";
    const TextCase cases[] = {
        {"", TextFileStatus::Read, {}},
        {"\n", TextFileStatus::Read, {""}},
        {"a", TextFileStatus::Read, {"a"}},
        {"a\nb\n", TextFileStatus::Read, {"a", "b"}},
        {"a\r\n\r\nb", TextFileStatus::Read, {"a", "", "b"}},
        // Only the CR right before an LF goes; one ending the last line stays.
        {"a\r\r\nb\rc\r", TextFileStatus::Read, {"a\r", "b\rc\r"}},
        {"\r", TextFileStatus::Read, {"\r"}},
        // The UTF-8 byte-order mark only at the very start.
        {bom, TextFileStatus::Read, {}},
        {bom + "a\n" + bom + "b", TextFileStatus::Read, {"a", bom + "b"}},
        {"\xEF\xBB", TextFileStatus::Read, {"\xEF\xBB"}},
        {std::string("a\0b\n", 4), TextFileStatus::Read, {std::string("a\0b", 3)}},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         TextFileStatus::Utf16,
         {}},
        {std::string("\xFE\xFF\0a", 4), TextFileStatus::Utf16, {}},
        {"\xFF", TextFileStatus::Read, {"\xFF"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        TextFile text(c.bytes);
        EXPECT_EQ(text.status(), c.status);
        EXPECT_EQ(linesOf(text), c.lines);
        EXPECT_EQ(text.nextLine(), std::nullopt);
    }
}

TEST(TextFile, ReadsAWholeFileOrSaysItCannot) {
    TempFolder folder;
    // Longer than one read chunk, so the pieces are joined.
    const std::string longLine(40000, 'x');
    TempFolder::write("seats.txt", "first\r\n" + longLine + "\nlast");
    TextFile file = TextFile::read("seats.txt");
    EXPECT_EQ(file.status(), TextFileStatus::Read);
    EXPECT_EQ(linesOf(file), (Lines{"first", longLine, "last"}));

    TextFile missing = TextFile::read("missing.txt");
    EXPECT_EQ(missing.status(), TextFileStatus::CannotOpen);
    EXPECT_EQ(missing.nextLine(), std::nullopt);

    std::filesystem::create_directory("folder.txt");
    EXPECT_EQ(TextFile::read("folder.txt").status(), TextFileStatus::CannotOpen);
}

}  // namespace
