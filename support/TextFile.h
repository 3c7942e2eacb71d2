#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/ContentHash.h"

namespace sedrin {

// What reading a text file came to.
enum class TextFileStatus {
    Missing,     // no file of that name
    Unreadable,  // there, but it could not be opened or a read failed: held by another program
                 // without sharing, no permission, a folder of that name, a lost network share
    Utf16,       // starts with a UTF-16 byte-order mark; it has no lines to hand out
    Read,
};

// A player's text file (Sedrin.ini, SedrinSeats.txt), read a piece at a time and handed out one
// line at a time as Windows text mode would give it: lines end at LF, a CR right before an LF is
// dropped, a CR at the end of a last line without LF is kept. A UTF-8 byte-order mark at the very
// start is skipped. Bytes are bytes: no locale, no code page. The file is open, shared with other
// programs, from open() until its last piece is read, a read fails or the TextFile goes.
class TextFile {
  public:
    // A player's file is read this many bytes at a time.
    static constexpr std::size_t pieceSize = 16 * 1024;

    // Opens the file `fileName` (relative to the game's working folder) and reads its first piece.
    static TextFile open(const char* fileName);

    // The lines of `bytes`, as if they were the contents of a file.
    explicit TextFile(std::string bytes);

    // Unreadable once a read has failed, even part-way through.
    TextFileStatus status() const { return status_; }

    // The file's size in bytes when it was opened, or the bytes'; 0 when it could not be told. A
    // hint for making room: a file may change as it is read, and a folder tells no true size.
    std::uint64_t size() const { return size_; }

    // The next line without its line end, or nothing after the last line or a failed read. A final
    // LF ends the last line rather than starting an empty one. The view lives until the next call.
    std::optional<std::string_view> nextLine();

    // Reads what the lines have not read yet to the end of the file, keeping none of it, so that
    // no line follows; the hash of all the file's bytes, its byte-order mark included.
    std::uint64_t readToEndAndHash();

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    TextFile() = default;

    // Tells a UTF-16 file, and steps over a UTF-8 byte-order mark, at the start of the bytes.
    void readByteOrderMark();
    // Reads the next piece of the file onto what is left of the buffer; closes the file after its
    // last piece or a failed read.
    void readMore();

    std::unique_ptr<std::FILE, Closer> file_;
    TextFileStatus status_ = TextFileStatus::Missing;
    std::string buffer_;    // the bytes read and not yet handed out, from next_ on
    std::size_t next_ = 0;  // where the next line starts in buffer_
    bool atEnd_ = true;     // the file has no bytes left to read
    ContentHash hash_;      // of every byte read so far
    std::uint64_t size_ = 0;
};

}  // namespace sedrin
