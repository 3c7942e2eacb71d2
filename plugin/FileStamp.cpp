#include "plugin/FileStamp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sedrin {

#ifdef _WIN32

FileStamp stampOf(const char* fileName) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(fileName, GetFileExInfoStandard, &data)) return {};
    const auto wide = [](DWORD high, DWORD low) {
        return (std::uint64_t{high} << 32) | std::uint64_t{low};
    };
    return {true, wide(data.nFileSizeHigh, data.nFileSizeLow),
            static_cast<std::int64_t>(
                wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime))};
}

#else

FileStamp stampOf(const char* fileName) {
    struct stat data;
    if (stat(fileName, &data) != 0) return {};
    return {true, static_cast<std::uint64_t>(data.st_size),
            std::int64_t{data.st_mtim.tv_sec} * 1000000000 + data.st_mtim.tv_nsec};
}

#endif

}  // namespace sedrin
