#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace sedrin {

// The game's 32-bit hash of a model name.
using ModelHash = std::uint32_t;

// The player's own seat models, one entry a line, in this file beside Sedrin.ini.
inline constexpr const char* seatListFileName = "SedrinSeats.txt";

// The game's hash of a model name; the plug-in passes its hashOfString native.
using HashOfName = std::function<ModelHash(const char* name)>;

// Model hashes the player adds to the built-in seat models or excludes from them. Each is held
// once and sorted, and a model both added and excluded is only excluded. Lookups neither
// allocate nor call the game.
class SeatList {
  public:
    SeatList() = default;
    SeatList(std::vector<ModelHash> added, std::vector<ModelHash> excluded);

    bool isAdded(ModelHash model) const;
    bool isExcluded(ModelHash model) const;

    const std::vector<ModelHash>& added() const { return added_; }
    const std::vector<ModelHash>& excluded() const { return excluded_; }

  private:
    std::vector<ModelHash> added_;
    std::vector<ModelHash> excluded_;
};

enum class SeatLineKind {
    Ignored,  // blank or a comment
    Entry,
    Bad,
};

// One line of the seat list file, as read, without its line end.
struct SeatLine {
    SeatLineKind kind = SeatLineKind::Ignored;
    std::string_view name;  // an entry by model name (a view into the line); empty for a hash
    ModelHash hash = 0;     // an entry by model hash
    bool excluded = false;  // the entry starts with '!'

    friend bool operator==(const SeatLine&, const SeatLine&) = default;
};

// What one line of the file says. Pure: nothing is logged or hashed.
SeatLine parseSeatLine(std::string_view line);

class TextFile;

// The list the lines of `file` make, each model name hashed with `hashOfName`, with the load and
// each bad line logged (up to a hundred of them, then their count). Reading stops at the
// 10,000th entry. A file saved as UTF-16 gives an empty list. Nothing when a read fails
// part-way: no line of it can be trusted.
std::optional<SeatList> readSeatList(TextFile& file, const char* fileName,
                                     const HashOfName& hashOfName);

// Reads the seat list file `fileName` (relative to the game's working folder) as readSeatList
// does. Nothing, and nothing logged, when the file is not there or cannot be read.
std::optional<SeatList> loadSeatListFile(const char* fileName, const HashOfName& hashOfName);

}  // namespace sedrin
