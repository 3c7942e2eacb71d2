#include "support/ContentHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using sedrin::ContentHash;

std::uint64_t hashOf(std::string_view bytes) {
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
}

// A file is hashed in the pieces it is read in, of any size: the hash is that of the whole.
TEST(ContentHash, PiecesHashAsTheWhole) {
    const std::string bytes =
        "\xEF\xBB\xBFp_chair01x height=0.45\r\n!p_stool02x\n; a comment\n0x1A2B";
    for (std::size_t piece = 1; piece <= 17; ++piece) {
        ContentHash inPieces;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            inPieces.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(inPieces.value(), hashOf(bytes)) << "pieces of " << piece << " bytes";
    }
}

// Saves that keep a file's size: each must hash unlike the file before it.
TEST(ContentHash, EditsThatKeepTheSizeChangeIt) {
    struct Edit {
        std::string before;
        std::string after;
    };
    const Edit edits[] = {
        {"p_chair01x\n", "p_chair02x\n"},
        {"height=0.45", "height=0.54"},
        {"p_bench01x\np_stool02x\n", "p_stool02x\np_bench01x\n"},
        {"LeanEnabled=1\r\n", "LeanEnabled=0\r\n"},
        {std::string("abc\0", 4), "abc"},
        {"", std::string(1, '\0')},
    };
    for (const Edit& edit : edits)
        EXPECT_NE(hashOf(edit.before), hashOf(edit.after)) << edit.after;
}

}  // namespace
