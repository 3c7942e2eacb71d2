#include "plugin/PlayerFiles.h"

#include <string>
#include <utility>

#include "support/Log.h"
#include "support/TextFile.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// About twice a second at the game's usual frame rates: an edit is taken in within a second.
constexpr unsigned passesBetweenLooks = 30;

constexpr const char* settingsMissing =
    "Unable to load from data file, please make sure it exists.";

}  // namespace

PlayerFiles::Loaded PlayerFiles::loadAtStart() {
    Loaded loaded;
    if (std::optional<Settings> settings = loadSettings()) {
        loaded.settings = *settings;
    } else {
        logMessage(settingsMissing);
        settings_.unreadableTold = true;
    }
    if (std::optional<SeatList> seats = loadSeatList()) {
        loaded.seatList = std::move(*seats);
    } else {
        logMessage(std::string("cannot read ") + seatListFileName);
        seatList_.unreadableTold = true;
    }
    return loaded;
}

FileChanges PlayerFiles::takeChanges() {
    if (++passes_ % passesBetweenLooks != 0) return {};
    FileChanges changes;
    if (changed(settings_)) {
        changes.settings = loadSettings();
        if (!changes.settings) tellUnreadable(settings_);
    }
    if (changed(seatList_)) {
        changes.seatList = loadSeatList();
        if (!changes.seatList) tellUnreadable(seatList_);
    }
    return changes;
}

bool PlayerFiles::changed(Watched& file) {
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

std::optional<Settings> PlayerFiles::loadSettings() {
    const FileStamp stamp = stampOf(settings_.name);
    TextFile file = TextFile::open(settings_.name);
    if (file.status() == TextFileStatus::Unreadable) return std::nullopt;
    if (file.status() == TextFileStatus::Missing) {
        // As at a start without the file: the built-in settings.
        logMessage(settingsMissing);
        record(settings_, {}, 0);
        return Settings{};
    }
    std::optional<Settings> settings = readSettings(file, settings_.name);
    if (settings) record(settings_, stamp, file.contentHash());
    return settings;
}

std::optional<SeatList> PlayerFiles::loadSeatList() {
    const FileStamp stamp = stampOf(seatList_.name);
    TextFile file = TextFile::open(seatList_.name);
    if (file.status() == TextFileStatus::Unreadable) return std::nullopt;
    if (file.status() == TextFileStatus::Missing) {
        if (seatList_.stamp.exists) logMessage("seat list removed");
        record(seatList_, {}, 0);
        return SeatList{};
    }
    std::optional<SeatList> seats =
        readSeatList(file, seatList_.name, [](const char* name) { return hashOfString(name); });
    if (seats) record(seatList_, stamp, file.contentHash());
    return seats;
}

}  // namespace sedrin
