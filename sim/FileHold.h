#pragma once

#include <string>

namespace sim {

// Another program holding a file of the game folder open without sharing it, as an editor, a
// cloud sync or a virus scan may for a moment: while held, the file is there but cannot be
// opened. On Windows it is held for real; on POSIX, where nothing denies a reader, a folder of the
// same name stands in for it and the file is put back on release.
class FileHold {
  public:
    explicit FileHold(std::string fileName);
    ~FileHold() { release(); }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    void release();

  private:
    std::string fileName_;
    void* handle_ = nullptr;
    bool held_ = false;
};

}  // namespace sim
