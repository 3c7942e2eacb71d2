#pragma once

#include <optional>

#include "support/SeatList.h"
#include "support/Settings.h"

namespace sedrin {

// What the player changed in their files since the plug-in last looked: each file loaded anew.
struct FileChanges {
    std::optional<Settings> settings;  // Sedrin.ini, over the built-in settings
    std::optional<SeatList> seatList;  // SedrinSeats.txt; empty once the file is deleted
};

}  // namespace sedrin
