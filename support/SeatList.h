#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/GameTypes.h"
#include "support/FileLoad.h"
#include "support/PlacedModels.h"
#include "support/SeatPlacement.h"

namespace sedrin {

// The player's own seat models, one entry a line, in this file beside Sedrin.ini.
inline constexpr const char* seatListFileName = "SedrinSeats.txt";

// The game's hash of a model name; the plug-in passes its hashOfString native.
using HashOfName = std::function<Hash(const char* name)>;

// The names lines of the seat list call models by, in one block of text. The first name given a
// model wins.
class ModelNames {
  public:
    void add(Hash model, std::string_view name);
    // Makes room for `names` names of `bytes` bytes in all.
    void reserve(std::size_t names, std::size_t bytes);
    // Sorts the names by model, once all are added.
    void sort();
    // The model's name, or null.
    const char* find(Hash model) const;

  private:
    struct NameAt {
        Hash model = 0;
        std::uint32_t at = 0;  // in text_, where the name starts; a NUL ends it
    };
    std::string text_;
    std::vector<NameAt> at_;
};

// Model hashes the player adds to the built-in seat models or excludes from them, the placements
// the player gives models (the last line for a model wins), and the names the list calls models
// by (the first spelling wins). Each model is held once and sorted, and a model both added and
// excluded is only excluded. Lookups neither allocate nor call the game.
class SeatList {
  public:
    SeatList() = default;
    SeatList(std::vector<Hash> added, std::vector<Hash> excluded, PlacedModels placed = {},
             ModelNames names = {});

    bool isAdded(Hash model) const;
    bool isExcluded(Hash model) const;
    // The placement a line gives the model, or nothing.
    std::optional<SeatPlacement> placementOf(Hash model) const;
    // The name a line calls the model by, or null.
    const char* nameOf(Hash model) const;

    const std::vector<Hash>& added() const { return added_; }
    const std::vector<Hash>& excluded() const { return excluded_; }
    const PlacedModels& placed() const { return placed_; }

  private:
    std::vector<Hash> added_;
    std::vector<Hash> excluded_;
    PlacedModels placed_;
    ModelNames names_;
};

enum class SeatLineKind {
    Ignored,  // blank or a comment
    Entry,
    Bad,
};

// A model name in a seat line is 1 to this many characters long.
inline constexpr std::size_t seatModelNameLengthLimit = 63;

// One line of the seat list file, as read, without its line end: a model, then optionally its
// placement as blank-separated fields name=value, each at most once and in any order, each field
// a row of placementFields (support/SeatPlacement.h) with its range and decimals.
struct SeatLine {
    SeatLineKind kind = SeatLineKind::Ignored;
    std::string_view name;  // an entry by model name (a view into the line); empty for a hash
    Hash hash = 0;          // an entry by model hash
    bool excluded = false;  // the entry starts with '!'
    std::optional<SeatPlacement> placement;  // the line gives the model a placement
    // Why a line is bad, when a placement field is: "height must be from -2 to 3", say. Empty for
    // a line whose model cannot be read.
    std::string reason;

    friend bool operator==(const SeatLine&, const SeatLine&) = default;
};

// What one line of the file says. Pure: nothing is logged or hashed.
SeatLine parseSeatLine(std::string_view line);

// The list the lines of the seat list file `fileName` (relative to the game's working folder)
// make, each model name hashed with `hashOfName`, with the load and each bad line logged (up to a
// hundred of them, then their count): "seat list loaded: A added, E excluded", and ", P placed"
// after it when P models have a placement. Reading stops at the 10,000th entry. A file saved as
// UTF-16 is refused as `onRefusal` says.
FileLoad<SeatList> loadSeatListFile(const char* fileName, const HashOfName& hashOfName,
                                    OnRefusal onRefusal);

}  // namespace sedrin
