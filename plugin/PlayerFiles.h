#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "plugin/FileStamp.h"
#include "support/FileChanges.h"
#include "support/FileLoad.h"
#include "support/SeatList.h"
#include "support/Settings.h"

namespace sedrin {

// The player's two files in the game's working folder: Sedrin.ini, the settings, and the
// optional SedrinSeats.txt, the player's own seat models. Both are read at start-up, and taken in
// again when the player edits, adds or deletes them while the game runs. A file that is there but
// cannot be read at the moment (held by another program, say) keeps what was loaded before and is
// tried again at every look until it reads; so does a file saved as UTF-16, until it is saved
// again, and a file missing at one look only.
class PlayerFiles {
  public:
    struct Loaded {
        Settings settings;
        SeatList seatList;
    };

    // One file's loader: its content, or why there is none.
    template <class Content>
    using Load = std::function<FileLoad<Content>(const char* fileName, OnRefusal onRefusal)>;
    // The two files' loaders: the plug-in's own, or a test's that changes the folder under them.
    struct Loaders {
        Load<Settings> settings;
        Load<SeatList> seatList;
    };

    // With the plug-in's own loaders.
    PlayerFiles();
    explicit PlayerFiles(Loaders loaders);

    // Loads Sedrin.ini over the built-in settings, then the seat list, empty when there is no
    // such file.
    Loaded loadAtStart();

    // Called on every pass of the script loop, between two ticks. Every 30th pass, it looks at
    // both files and loads again whichever changed since it was last loaded; a file deleted is
    // dropped when two looks running find none. A look that finds nothing changed asks for two
    // files' attributes (and, while one is missing, for those of its doubled names until each
    // is found), reads a file again only shortly after it was written (see Watched), and
    // allocates nothing.
    FileChanges takeChanges();

  private:
    // What the plug-in says of one of the files when it is not there or cannot be read.
    struct Texts {
        const char* name;
        const char* missingAtStart;     // null: nothing, the file being optional
        const char* unreadableAtStart;  // what is then used is what no file gives
        const char* removed;            // a file loaded before is deleted
        // The name with a second extension, as a file made in Explorer, which hides the known
        // extensions, may be called; null: no more.
        std::array<const char*, 2> doubled;
    };
    static const Texts settingsTexts;
    static const Texts seatListTexts;

    // One of the two files as it was last loaded. A save within a write-time step of the one
    // loaded may keep both its size and its write time; so while the last read of the bytes came
    // that soon after the write, each look reads them again and compares their hash.
    struct Watched {
        const Texts& texts;
        FileStamp stamp = {};         // recorded only once the file has been read
        std::uint64_t hash = 0;       // of the bytes loaded
        FileTime bytesReadAt = 0;     // when they were last read
        bool unreadableTold = false;  // the player has been told it cannot be read
        // The last look found no file, and what was loaded stays: some editors save by deleting
        // the file and renaming a new one in its place.
        bool missedByLastLook = false;
        std::array<bool, 2> doubledTold{};  // of each name in texts.doubled, once a game
    };

    // What a look found of a file.
    enum class Look {
        Same,     // nothing to load
        Changed,  // to be loaded again
        Gone,     // loaded before, and no file at two looks running
    };

    // The file loaded at start-up; what no file gives when it is missing or cannot be read.
    template <class Content>
    static Content loadAtStart(Watched& file, const Load<Content>& load);
    // The file loaded again if it changed since it was last loaded; nothing when it did not, or
    // when it cannot be read or is refused.
    template <class Content>
    static std::optional<Content> takeChange(Watched& file, const Load<Content>& load);
    // Looks at the file. Inside the re-read window, or when it is back after a look without it,
    // the look reads the bytes, and notes when.
    static Look lookAt(Watched& file);
    // The file as it was loaded: the stamp seen before it was opened, and the hash of its bytes.
    static void record(Watched& file, FileStamp stamp, std::uint64_t hash);
    // Logs once, until the file reads again, that it cannot be read.
    static void tellUnreadable(Watched& file);
    // While the file is missing: names each file of a doubled name the folder holds, once a game.
    static void tellDoubledExtension(Watched& file);

    Loaders loaders_;
    Watched settings_;
    Watched seatList_;
    unsigned passes_ = 0;
};

}  // namespace sedrin
