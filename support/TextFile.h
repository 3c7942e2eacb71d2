#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sedrin {

// What reading a text file came to.
enum class TextFileStatus {
    CannotOpen,  // missing, not readable, or too large to hold in memory
    Utf16,       // starts with a UTF-16 byte-order mark; it has no lines to hand out
    Read,
};

// A player's text file (Sedrin.ini, SedrinSeats.txt), held whole in memory and handed out one line
// at a time as Windows text mode would give it: lines end at LF, a CR right before an LF is
// dropped, a CR at the end of a last line without LF is kept. A UTF-8 byte-order mark at the very
// start is skipped. Bytes are bytes: no locale, no code page.
class TextFile {
  public:
    // Reads the whole file `fileName` (relative to the game's working folder) in binary mode.
    static TextFile read(const char* fileName);

    // The lines of `bytes`, as if they were the contents of a file.
    explicit TextFile(std::string bytes);

    TextFileStatus status() const { return status_; }

    // The next line without its line end, or nothing after the last line. A final LF ends the
    // last line rather than starting an empty one. The view lives as long as this TextFile.
    std::optional<std::string_view> nextLine();

  private:
    TextFile() = default;

    TextFileStatus status_ = TextFileStatus::CannotOpen;
    std::string bytes_;
    std::size_t next_ = 0;  // where the next line starts in bytes_
};

}  // namespace sedrin
