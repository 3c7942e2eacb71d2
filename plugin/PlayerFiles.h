#pragma once

#include "plugin/FileStamp.h"
#include "support/SeatList.h"

namespace sedrin {

class SeatController;

// The player's two files in the game's working folder: Sedrin.ini, the settings, and the
// optional SedrinSeats.txt, the player's own seat models. Both are read at start-up, and taken in
// again when the player edits, adds or deletes them while the game runs.
class PlayerFiles {
  public:
    // Loads Sedrin.ini over the built-in settings, then the seat list; the seat list, empty when
    // there is no such file.
    SeatList loadAtStart();

    // Called on every pass of the script loop, between two ticks. Every 30th pass, it looks at
    // both files and loads again whichever changed since it was last loaded; a pass on which
    // nothing changed asks for two files' attributes and nothing more.
    void takeInChanges(SeatController& controller);

  private:
    void loadSettings();
    SeatList loadSeatList();

    FileStamp settingsStamp_;
    FileStamp seatListStamp_;
    unsigned passes_ = 0;
};

}  // namespace sedrin
