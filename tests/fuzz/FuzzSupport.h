#pragma once

// What the fuzz targets share: a private working folder for the files they write, the placing of
// one input there, the quoting of a bad line in a message, and the printing of a disagreement
// between a loader and the rules written out in the target. Each target is one source file that
// includes this header once.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "sim/Printable.h"

namespace fuzz {

inline std::string readFile(const char* name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

using sim::printable;

// A line of a player's file as a log message quotes it: its first 100 bytes, a control byte
// (below 0x20, and 0x7F) written as \xHH.
inline std::string quoted(std::string_view line) {
    std::string text;
    for (const char c : line.substr(0, 100)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            const char* digits = "0123456789ABCDEF";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

template <class Items, class Show>
void printList(const char* title, const Items& items, Show show) {
    std::fprintf(stderr, "%s:\n", title);
    for (const auto& item : items)
        std::fprintf(stderr, "  %s\n", show(item).c_str());
}

// Every run reads and writes its files in a private folder, the game's working folder, removed
// when the target exits.
inline void enterWorkFolder() {
    static std::filesystem::path folder;
    std::string pattern = (std::filesystem::temp_directory_path() / "sedrin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("sedrin fuzz: cannot make a working folder");
        std::exit(1);
    }
    folder = pattern;
    std::filesystem::current_path(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path(folder.parent_path(), ignored);
        std::filesystem::remove_all(folder, ignored);
    });
}

// One input as the player's file `fileName`, in a game folder with no Tavrel.log yet.
inline void placeInput(const char* fileName, std::string_view contents) {
    std::ofstream(fileName, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    std::filesystem::remove("Tavrel.log");
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterWorkFolder();
    return 0;
}
