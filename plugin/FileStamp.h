#pragma once

#include <cstdint>

namespace sedrin {

// What a file in the game's folder looked like when it was last looked at: whether it was there,
// its size and its last-write time. Two stamps that differ mean the file changed, appeared or
// vanished in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t writeTime = 0;  // in the system's own units

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One query of the file's attributes; a query that fails reads as a file that is not there.
// Allocates nothing.
FileStamp stampOf(const char* fileName);

}  // namespace sedrin
