#include "sim/FileHold.h"

#include <windows.h>

#include <utility>

namespace sim {

FileHold::FileHold(std::string fileName) : fileName_(std::move(fileName)) {
    // No sharing at all: every other open of the file fails until it is closed.
    HANDLE file = CreateFileA(fileName_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = file != INVALID_HANDLE_VALUE;
    if (held_) handle_ = file;
}

void FileHold::release() {
    if (!held_) return;
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    held_ = false;
}

}  // namespace sim
