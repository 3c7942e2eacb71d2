#pragma once

#include <cstdint>

namespace sedrin {

// How loading one of the player's files ended.
enum class FileLoadStatus {
    Missing,     // no file of that name
    Unreadable,  // there, but it could not be opened or read to its end
    Refused,     // saved as UTF-16, and not taken in (OnRefusal::KeepLoaded)
    Loaded,
};

// What a file saved as UTF-16, refused whole, comes to.
enum class OnRefusal {
    LoadNothing,  // loaded as a file without lines: at start-up, when nothing was loaded before
    KeepLoaded,   // not taken in: what was loaded before stays
};

// What loading one of the player's files came to. Only a loaded file gives content; the others
// give the content of no file at all (the built-in settings, no seats), which is what a start-up
// without the file uses.
template <class Content>
struct FileLoad {
    FileLoadStatus status = FileLoadStatus::Missing;
    Content content{};
    std::uint64_t hash = 0;  // of all the file's bytes, once it was read
};

}  // namespace sedrin
