#include "plugin/PlayerFiles.h"

#include <string>
#include <utility>

#include "support/Log.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// About twice a second at the game's usual frame rates: an edit is taken in within a second.
constexpr unsigned passesBetweenLooks = 30;

constexpr const char* settingsMissing =
    "Unable to load from data file, please make sure it exists.";

}  // namespace

PlayerFiles::Loaded PlayerFiles::loadAtStart() {
    FileLoad<Settings> settings = loadSettings();
    if (settings.status == FileLoadStatus::Unreadable) {
        logMessage(settingsMissing);
        settings_.unreadableTold = true;
    }
    FileLoad<SeatList> seats = loadSeatList();
    if (seats.status == FileLoadStatus::Unreadable) {
        logMessage(std::string("cannot read ") + seatListFileName);
        seatList_.unreadableTold = true;
    }
    return {settings.content, std::move(seats.content)};
}

FileChanges PlayerFiles::takeChanges() {
    if (++passes_ % passesBetweenLooks != 0) return {};
    FileChanges changes;
    if (lookForChange(settings_)) {
        FileLoad<Settings> settings = loadSettings();
        if (settings.status == FileLoadStatus::Unreadable) {
            tellUnreadable(settings_);
        } else {
            changes.settings = settings.content;
        }
    }
    if (lookForChange(seatList_)) {
        FileLoad<SeatList> seats = loadSeatList();
        if (seats.status == FileLoadStatus::Unreadable) {
            tellUnreadable(seatList_);
        } else {
            changes.seatList = std::move(seats.content);
        }
    }
    return changes;
}

bool PlayerFiles::lookForChange(Watched& file) {
    const FileStamp stamp = stampOf(file.name);
    if (stamp != file.stamp) return true;
    if (!stamp.exists || file.bytesReadAt - stamp.writeTime >= writeTimeStep) return false;
    const FileTime now = fileTimeNow();
    const std::optional<std::uint64_t> hash = contentHashOf(file.name);
    if (!hash) return false;
    file.bytesReadAt = now;
    return *hash != file.hash;
}

void PlayerFiles::record(Watched& file, FileStamp stamp, std::uint64_t hash) {
    file.stamp = stamp;
    file.hash = hash;
    file.bytesReadAt = fileTimeNow();
    file.unreadableTold = false;
}

void PlayerFiles::tellUnreadable(Watched& file) {
    if (file.unreadableTold) return;
    logMessage(std::string("cannot read ") + file.name + ", keeping what was loaded before");
    file.unreadableTold = true;
}

FileLoad<Settings> PlayerFiles::loadSettings() {
    const FileStamp stamp = stampOf(settings_.name);
    FileLoad<Settings> load = loadSettingsFile(settings_.name);
    if (load.status == FileLoadStatus::Missing) {
        // As at a start without the file: the built-in settings.
        logMessage(settingsMissing);
        record(settings_, {}, 0);
    } else if (load.status == FileLoadStatus::Loaded) {
        record(settings_, stamp, load.hash);
    }
    return load;
}

FileLoad<SeatList> PlayerFiles::loadSeatList() {
    const FileStamp stamp = stampOf(seatList_.name);
    FileLoad<SeatList> load =
        loadSeatListFile(seatList_.name, [](const char* name) { return hashOfString(name); });
    if (load.status == FileLoadStatus::Missing) {
        if (seatList_.stamp.exists) logMessage("seat list removed");
        record(seatList_, {}, 0);
    } else if (load.status == FileLoadStatus::Loaded) {
        record(seatList_, stamp, load.hash);
    }
    return load;
}

}  // namespace sedrin
