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

FileLoad<Settings> loadSettings(const char* name, OnRefusal onRefusal) {
    return loadSettingsFile(name, onRefusal);
}

FileLoad<SeatList> loadSeatList(const char* name, OnRefusal onRefusal) {
    return loadSeatListFile(
        name, [](const char* model) { return hashOfString(model); }, onRefusal);
}

}  // namespace

const PlayerFiles::Texts PlayerFiles::settingsTexts{
    .name = settingsFileName,
    .missingAtStart = settingsMissing,
    .unreadableAtStart = settingsMissing,
    .removed = settingsMissing,  // as at a start without the file: the built-in settings
};

const PlayerFiles::Texts PlayerFiles::seatListTexts{
    .name = seatListFileName,
    .missingAtStart = nullptr,
    .unreadableAtStart = "cannot read SedrinSeats.txt",
    .removed = "seat list removed",
};

PlayerFiles::PlayerFiles() : settings_{.texts = settingsTexts}, seatList_{.texts = seatListTexts} {}

PlayerFiles::Loaded PlayerFiles::loadAtStart() {
    Settings settings = loadAtStart(settings_, loadSettings);
    return {settings, loadAtStart(seatList_, loadSeatList)};
}

FileChanges PlayerFiles::takeChanges() {
    if (++passes_ % passesBetweenLooks != 0) return {};
    FileChanges changes;
    changes.settings = takeChange(settings_, loadSettings);
    changes.seatList = takeChange(seatList_, loadSeatList);
    return changes;
}

template <class Content>
Content PlayerFiles::loadAtStart(Watched& file, Load<Content> load) {
    const FileStamp stamp = stampOf(file.texts.name);
    FileLoad<Content> loaded = load(file.texts.name, OnRefusal::LoadNothing);
    switch (loaded.status) {
        case FileLoadStatus::Missing:
            if (file.texts.missingAtStart) logMessage(file.texts.missingAtStart);
            record(file, {}, 0);
            break;
        case FileLoadStatus::Unreadable:
            logMessage(file.texts.unreadableAtStart);
            file.unreadableTold = true;
            break;
        case FileLoadStatus::Refused:
        case FileLoadStatus::Loaded:
            record(file, stamp, loaded.hash);
            break;
    }
    return std::move(loaded.content);
}

template <class Content>
std::optional<Content> PlayerFiles::takeChange(Watched& file, Load<Content> load) {
    if (!lookForChange(file)) return std::nullopt;
    const FileStamp stamp = stampOf(file.texts.name);
    FileLoad<Content> loaded = load(file.texts.name, OnRefusal::KeepLoaded);
    switch (loaded.status) {
        case FileLoadStatus::Missing:
            if (file.stamp.exists) logMessage(file.texts.removed);
            record(file, {}, 0);
            return std::move(loaded.content);
        case FileLoadStatus::Unreadable:
            tellUnreadable(file);
            return std::nullopt;
        case FileLoadStatus::Refused:
            // Recorded, so that the same save is not refused again at every look.
            record(file, stamp, loaded.hash);
            return std::nullopt;
        case FileLoadStatus::Loaded:
            record(file, stamp, loaded.hash);
            return std::move(loaded.content);
    }
    return std::nullopt;
}

bool PlayerFiles::lookForChange(Watched& file) {
    const FileStamp stamp = stampOf(file.texts.name);
    if (stamp != file.stamp) return true;
    if (!stamp.exists || file.bytesReadAt - stamp.writeTime >= writeTimeStep) return false;
    const FileTime now = fileTimeNow();
    const std::optional<std::uint64_t> hash = contentHashOf(file.texts.name);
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
    logMessage(std::string("cannot read ") + file.texts.name + ", keeping what was loaded before");
    file.unreadableTold = true;
}

}  // namespace sedrin
