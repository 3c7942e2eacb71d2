/*
 * Tests TextFile, which splits bytes held in memory or read from disk into lines and reports a
 * status for them. The in-memory table pins down the line rules: LF ends a line, a CR directly
 * before it is dropped, a byte-order mark is skipped only at the start, and the inputs expected as
 * Utf16 give no lines. The disk tests check lines that cross read pieces, the Missing and
 * Unreadable statuses, and a hash over every byte wherever line reading stopped.
 */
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

// Drains nextLine until it yields nullopt, copying each string_view into an owned string so the
// returned Lines outlive the TextFile.
Lines linesOf(TextFile& file) {
    Lines lines;
    while (const std::optional<std::string_view> line = file.nextLine())
        lines.emplace_back(*line);
    return lines;
}

// One table row: the raw bytes, the status expected, and the lines expected in order.
struct TextCase {
    std::string bytes;
    TextFileStatus status;
    Lines lines;
};

TEST(TextFile, SplitsLinesAsWindowsTextModeReadsThem) {
    const std::string bom = "\xEF\xBB\xBF";
    // A final LF adds no empty last line ("a\nb\n" gives two lines), but a lone "\n" gives one
    // empty line, and empty input gives none.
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
        // PrintToString escapes the bytes, so a failure names its row even when it holds NUL or
        // high bytes.
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        TextFile text(c.bytes);
        EXPECT_EQ(text.status(), c.status);
        EXPECT_EQ(linesOf(text), c.lines);
        EXPECT_EQ(text.nextLine(), std::nullopt);
    }
}

TEST(TextFile, ReadsAFileInPiecesOrSaysWhyItCannot) {
    TempFolder folder;
    // Longer than one read piece, so lines span pieces.
    const std::string longLine(40000, 'x');
    const std::string bytes = "first\r\n" + longLine + "\nlast";
    TempFolder::write("seats.txt", bytes);
    TextFile file = TextFile::open("seats.txt");
    EXPECT_EQ(file.status(), TextFileStatus::Read);
    // size() counts the file's bytes, not the lines' bytes: 7 + 40000 + 1 + 4 = 40012 here, the
    // dropped CR included.
    EXPECT_EQ(file.size(), bytes.size());
    EXPECT_EQ(linesOf(file), (Lines{"first", longLine, "last"}));

    TextFile missing = TextFile::open("missing.txt");
    EXPECT_EQ(missing.status(), TextFileStatus::Missing);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.nextLine(), std::nullopt);

    // There, but a folder: it cannot be read.
    std::filesystem::create_directory("folder.txt");
    TextFile folderFile = TextFile::open("folder.txt");
    EXPECT_EQ(folderFile.status(), TextFileStatus::Unreadable);
    EXPECT_EQ(folderFile.nextLine(), std::nullopt);
}

// A line end on either side of the boundary between two pieces read, after a first line or not.
TEST(TextFile, FindsALineEndAtTheBoundaryOfTwoPieces) {
    // "first\n" is 6 bytes, so substr(6) puts the second LF at byte pieceSize and substr(7) at
    // pieceSize - 1; likewise x + "\n" puts the LF just past the first piece and x.substr(1) just
    // inside it.
    constexpr std::size_t piece = TextFile::pieceSize;
    const std::string x(piece, 'x');
    // The "\r\n" row splits CR and LF across two pieces, and the last row has one line two whole
    // pieces long.
    const TextCase cases[] = {
        {x + "\nlast", TextFileStatus::Read, {x, "last"}},
        {x.substr(1) + "\nlast", TextFileStatus::Read, {x.substr(1), "last"}},
        {x.substr(1) + "\r\nlast", TextFileStatus::Read, {x.substr(1), "last"}},
        {"first\n" + x.substr(6) + "\nlast", TextFileStatus::Read, {"first", x.substr(6), "last"}},
        {"first\n" + x.substr(7) + "\nlast", TextFileStatus::Read, {"first", x.substr(7), "last"}},
        {x + x + "\nlast", TextFileStatus::Read, {x + x, "last"}},
    };
    TempFolder folder;
    for (const TextCase& c : cases) {
        SCOPED_TRACE("the last line end at byte " + std::to_string(c.bytes.rfind('\n')));
        TempFolder::write("seats.txt", c.bytes);
        TextFile file = TextFile::open("seats.txt");
        EXPECT_EQ(linesOf(file), c.lines);
        EXPECT_EQ(file.status(), c.status);
    }
}

// The hash covers every byte of the file, however much of it the lines have read, and is the
// hash of the same bytes held in memory.
TEST(TextFile, HashesTheWholeFile) {
    TempFolder folder;
    std::string bytes =
        "\xEF\xBB\xBF"
        "first\n";
    // 5000 numbered lines make about 48900 bytes, more than the 40000-byte line that the earlier
    // test says spans pieces, so one nextLine leaves much of the file unread.
    for (int i = 0; i < 5000; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    TempFolder::write("seats.txt", bytes);

    const std::uint64_t inMemory = TextFile(bytes).readToEndAndHash();
    TextFile untouched = TextFile::open("seats.txt");
    EXPECT_EQ(untouched.readToEndAndHash(), inMemory);
    TextFile partlyRead = TextFile::open("seats.txt");
    partlyRead.nextLine();
    EXPECT_EQ(partlyRead.readToEndAndHash(), inMemory);
    TextFile wholeRead = TextFile::open("seats.txt");
    linesOf(wholeRead);
    EXPECT_EQ(wholeRead.readToEndAndHash(), inMemory);

    // Flipping one bit in a middle byte keeps the length and the line count, so the hash must
    // depend on content.
    bytes[bytes.size() / 2] ^= 1;
    EXPECT_NE(TextFile(bytes).readToEndAndHash(), inMemory);
}

}  // namespace
