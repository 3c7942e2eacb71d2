#include "support/TextFile.h"

#include <fstream>
#include <new>
#include <stdexcept>
#include <utility>

namespace sedrin {
namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
// Notepad's "Unicode" and "Unicode big endian" files start with one of these.
constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";

constexpr std::size_t readChunkSize = 16 * 1024;  // bytes

}  // namespace

TextFile TextFile::read(const char* fileName) {
    TextFile unreadable;
    std::ifstream file(fileName, std::ios::in | std::ios::binary);
    if (!file.is_open()) return unreadable;

    std::string bytes;
    try {
        // Straight into the string, which grows geometrically: no buffer on the script's stack.
        for (bool more = true; more;) {
            const std::size_t filled = bytes.size();
            bytes.resize(filled + readChunkSize);
            more = static_cast<bool>(
                file.read(bytes.data() + filled, static_cast<std::streamsize>(readChunkSize)));
            bytes.resize(filled + static_cast<std::size_t>(file.gcount()));
        }
    } catch (const std::bad_alloc&) {
        return unreadable;
    } catch (const std::length_error&) {
        return unreadable;
    }
    // A read that failed part-way (a folder of that name on POSIX, a lost network share) gives
    // no trustworthy lines.
    if (file.bad()) return unreadable;
    return TextFile(std::move(bytes));
}

TextFile::TextFile(std::string bytes) : status_(TextFileStatus::Read), bytes_(std::move(bytes)) {
    const std::string_view text = bytes_;
    if (text.starts_with(utf16LittleEndianMark) || text.starts_with(utf16BigEndianMark)) {
        status_ = TextFileStatus::Utf16;
        next_ = bytes_.size();
    } else if (text.starts_with(utf8ByteOrderMark)) {
        next_ = utf8ByteOrderMark.size();
    }
}

std::optional<std::string_view> TextFile::nextLine() {
    if (next_ >= bytes_.size()) return std::nullopt;
    const std::string_view rest = std::string_view(bytes_).substr(next_);
    const std::size_t lineFeed = rest.find('\n');
    if (lineFeed == std::string_view::npos) {
        next_ = bytes_.size();
        return rest;
    }
    next_ += lineFeed + 1;
    std::string_view line = rest.substr(0, lineFeed);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace sedrin
