/*
 * Moves a file aside to a ".held" name and makes a directory at its path; release() removes that
 * directory and moves the file back.
 */
#include "sim/FileHold.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace sim {

FileHold::FileHold(std::string fileName) : fileName_(std::move(fileName)) {
    std::error_code error;
    std::filesystem::rename(fileName_, fileName_ + ".held", error);
    // Held only when both the rename and the directory's creation succeed; release() does nothing
    // otherwise.
    held_ = !error && std::filesystem::create_directory(fileName_, error);
}

void FileHold::release() {
    if (!held_) return;
    std::error_code error;
    std::filesystem::remove(fileName_, error);
    std::filesystem::rename(fileName_ + ".held", fileName_, error);
    held_ = false;
}

}  // namespace sim
