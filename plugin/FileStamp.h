#pragma once

#include <cstdint>
#include <optional>

namespace sedrin {

// A file time in the system's own units: 100 ns since 1601 on Windows, nanoseconds since 1970 on
// POSIX.
using FileTime = std::int64_t;

// Two seconds in file-time units: the coarsest write-time step of the file systems players keep
// games on (FAT's); two saves closer together than this may share their write time.
inline constexpr FileTime writeTimeStep =
#ifdef _WIN32
    2 * 10'000'000;
#else
    2 * 1'000'000'000LL;
#endif

// What a file in the game's folder looked like when it was last looked at: whether it was there,
// its size and its last-write time. Two stamps that differ mean the file changed, appeared or
// vanished in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    FileTime writeTime = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One query of the file's attributes; a query that fails reads as a file that is not there.
// Allocates nothing.
FileStamp stampOf(const char* fileName);

// The time now, as a file's write time would read if it were written now.
FileTime fileTimeNow();

// The ContentHash of the whole file, read in pieces on the stack; nothing when it cannot be
// opened or read. Allocates nothing.
std::optional<std::uint64_t> contentHashOf(const char* fileName);

}  // namespace sedrin
