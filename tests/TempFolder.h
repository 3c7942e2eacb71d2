/*
 * Runs each test in its own empty folder under the system's temp folder and makes it the process's
 * working folder, so the static write and read, which take names relative to that folder, touch
 * only its files. The constructor saves the previous working folder before switching, and the
 * destructor switches back before removing the folder. The folder's name joins the object's
 * address with a counter shared by all instances, so two folders made in turn do not share a name.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs a test inside a fresh, empty folder, as the game's working folder where the plug-in reads
// Sedrin.ini and writes Tavrel.log; the folder is removed afterwards.
class TempFolder {
  public:
    TempFolder() : previous_(std::filesystem::current_path()) {
        path_ = std::filesystem::temp_directory_path() /
                ("sedrin-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                 std::to_string(counter()++));
        // Clears any folder left under the same name, so the test always starts from an empty one.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        // Switches back first, so the folder being removed is no longer the working folder.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    static void write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

  private:
    static int& counter() {
        static int value = 0;
        return value;
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};
