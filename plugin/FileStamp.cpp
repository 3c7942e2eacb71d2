/*
 * Reads the facts the plug-in compares between two looks at a file. stampOf gets existence, size
 * and write time from one attribute query, and fileTimeNow gives the clock in the same units.
 * contentHashOf feeds the whole file through ContentHash in stack-sized pieces. Windows and POSIX
 * each build their own version of all three, chosen by _WIN32.
 */
#include "plugin/FileStamp.h"

#include <string_view>

#include "support/ContentHash.h"
#include "support/TextFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

namespace sedrin {

#ifdef _WIN32

namespace {

// Joins the two 32-bit halves Windows reports into one 64-bit number, high half first.
std::uint64_t wide(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | std::uint64_t{low};
}

}  // namespace

FileStamp stampOf(const char* fileName) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(fileName, GetFileExInfoStandard, &data)) return {};
    return {true, wide(data.nFileSizeHigh, data.nFileSizeLow),
            static_cast<FileTime>(
                wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime))};
}

FileTime fileTimeNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<FileTime>(wide(now.dwHighDateTime, now.dwLowDateTime));
}

std::optional<std::uint64_t> contentHashOf(const char* fileName) {
    // Shared as the C runtime shares the files it opens, so an editor saving meanwhile is not
    // refused.
    HANDLE file =
        CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    ContentHash hash;
    char piece[TextFile::pieceSize];
    DWORD read = 0;
    bool ok = true;
    // The loop stops on a read error or at end of file, which is a successful read of zero bytes;
    // ok keeps which one happened, so a failure partway through yields nothing instead of a
    // partial hash.
    while ((ok = ReadFile(file, piece, sizeof piece, &read, nullptr) != 0) && read > 0)
        hash.add(std::string_view(piece, read));
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return hash.value();
}

#else

FileStamp stampOf(const char* fileName) {
    struct stat data;
    if (stat(fileName, &data) != 0) return {};
    // Seconds and nanoseconds become one count of nanoseconds since 1970; for example, 5 s and 20
    // ns give 5,000,000,020.
    return {true, static_cast<std::uint64_t>(data.st_size),
            FileTime{data.st_mtim.tv_sec} * 1'000'000'000 + data.st_mtim.tv_nsec};
}

FileTime fileTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTime{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::optional<std::uint64_t> contentHashOf(const char* fileName) {
    const int file = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    ContentHash hash;
    char piece[TextFile::pieceSize];
    ssize_t read = 0;
    while ((read = ::read(file, piece, sizeof piece)) > 0)
        hash.add(std::string_view(piece, static_cast<std::size_t>(read)));
    ::close(file);
    if (read < 0) return std::nullopt;
    return hash.value();
}

#endif

}  // namespace sedrin
