#include "support/TextFile.h"

#include <cerrno>
#include <utility>

namespace sedrin {
namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
// Notepad's "Unicode" and "Unicode big endian" files start with one of these.
constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";

}  // namespace

TextFile TextFile::open(const char* fileName) {
    TextFile text;
    errno = 0;
    // Read-only and binary; the C runtime opens it without denying other programs any access.
    text.file_.reset(std::fopen(fileName, "rb"));
    if (!text.file_) {
        text.status_ = errno == ENOENT ? TextFileStatus::Missing : TextFileStatus::Unreadable;
        return text;
    }
    text.status_ = TextFileStatus::Read;
    text.atEnd_ = false;
    // Its size tells a reader how much room its lines want. A file that cannot seek to its end is
    // read all the same, without it; one that cannot seek back to its start cannot be read.
    if (std::fseek(text.file_.get(), 0, SEEK_END) == 0) {
        const long end = std::ftell(text.file_.get());
        if (end > 0) text.size_ = static_cast<std::uint64_t>(end);
        if (std::fseek(text.file_.get(), 0, SEEK_SET) != 0) {
            text.status_ = TextFileStatus::Unreadable;
            return text;
        }
    }
    // One piece holds any byte-order mark, and shows a file that cannot be read at all.
    text.readMore();
    if (text.status_ == TextFileStatus::Read) text.readByteOrderMark();
    return text;
}

TextFile::TextFile(std::string bytes)
    : status_(TextFileStatus::Read), buffer_(std::move(bytes)), size_(buffer_.size()) {
    hash_.add(buffer_);
    readByteOrderMark();
}

void TextFile::readByteOrderMark() {
    const std::string_view start = buffer_;
    if (start.starts_with(utf16LittleEndianMark) || start.starts_with(utf16BigEndianMark)) {
        status_ = TextFileStatus::Utf16;
    } else if (start.starts_with(utf8ByteOrderMark)) {
        next_ = utf8ByteOrderMark.size();
    }
}

void TextFile::readMore() {
    buffer_.erase(0, next_);
    next_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + pieceSize);
    const std::size_t read = std::fread(buffer_.data() + kept, 1, pieceSize, file_.get());
    buffer_.resize(kept + read);
    hash_.add(std::string_view(buffer_).substr(kept));
    if (read == pieceSize) return;
    atEnd_ = true;
    // A folder of that name on POSIX, a lost network share: no line of it can be trusted.
    if (std::ferror(file_.get())) status_ = TextFileStatus::Unreadable;
    file_.reset();
}

std::optional<std::string_view> TextFile::nextLine() {
    if (status_ != TextFileStatus::Read) return std::nullopt;
    std::size_t searchFrom = next_;
    for (;;) {
        const std::size_t lineFeed = buffer_.find('\n', searchFrom);
        if (lineFeed != std::string::npos) {
            std::string_view line = std::string_view(buffer_).substr(next_, lineFeed - next_);
            next_ = lineFeed + 1;
            if (line.ends_with('\r')) line.remove_suffix(1);
            return line;
        }
        if (atEnd_) break;
        // readMore drops the lines handed out, so the bytes kept, searched already, start the
        // buffer; the search goes on after them.
        searchFrom = buffer_.size() - next_;
        readMore();
        if (status_ != TextFileStatus::Read) return std::nullopt;
    }
    if (next_ >= buffer_.size()) return std::nullopt;
    const std::string_view rest = std::string_view(buffer_).substr(next_);
    next_ = buffer_.size();
    return rest;
}

std::uint64_t TextFile::readToEndAndHash() {
    while (!atEnd_) {
        next_ = buffer_.size();
        readMore();
    }
    next_ = buffer_.size();
    return hash_.value();
}

}  // namespace sedrin
