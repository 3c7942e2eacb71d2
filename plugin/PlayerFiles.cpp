/*
 * Keeps the two player files in step with the plug-in: loadAtStart reads each once through its
 * loader, and takeChanges looks at both every thirtieth script pass and reloads whichever changed.
 * Each Watched holds the stamp and hash of what was last loaded, which lookAt compares with the
 * folder; record rewrites them after a load that read or refused the bytes. Flags in Watched keep
 * each message from repeating.
 */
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
    .doubled = {"Sedrin.ini.txt", "Sedrin.ini.ini"},
};

const PlayerFiles::Texts PlayerFiles::seatListTexts{
    .name = seatListFileName,
    .missingAtStart = nullptr,
    .unreadableAtStart = "cannot read SedrinSeats.txt",
    .removed = "seat list removed",
    .doubled = {"SedrinSeats.txt.txt", nullptr},
};

PlayerFiles::PlayerFiles() : PlayerFiles(Loaders{loadSettings, loadSeatList}) {}

PlayerFiles::PlayerFiles(Loaders loaders)
    : loaders_(std::move(loaders)),
      settings_{.texts = settingsTexts},
      seatList_{.texts = seatListTexts} {}

PlayerFiles::Loaded PlayerFiles::loadAtStart() {
    Settings settings = loadAtStart(settings_, loaders_.settings);
    return {settings, loadAtStart(seatList_, loaders_.seatList)};
}

FileChanges PlayerFiles::takeChanges() {
    // passes_ counts every call; only calls 30, 60, 90 and so on go on to look, and the rest
    // return no changes.
    if (++passes_ % passesBetweenLooks != 0) return {};
    FileChanges changes;
    changes.settings = takeChange(settings_, loaders_.settings);
    changes.seatList = takeChange(seatList_, loaders_.seatList);
    return changes;
}

template <class Content>
Content PlayerFiles::loadAtStart(Watched& file, const Load<Content>& load) {
    // The stamp is taken before the load, so a save landing during the read leaves a stamp older
    // than the file and the next look sees it as changed.
    const FileStamp stamp = stampOf(file.texts.name);
    FileLoad<Content> loaded = load(file.texts.name, OnRefusal::LoadNothing);
    switch (loaded.status) {
        case FileLoadStatus::Missing:
            if (file.texts.missingAtStart) logMessage(file.texts.missingAtStart);
            tellDoubledExtension(file);
            // An empty stamp is recorded, so the file's later appearance differs from it and is
            // loaded as a change.
            record(file, {}, 0);
            break;
        case FileLoadStatus::Unreadable:
            logMessage(file.texts.unreadableAtStart);
            // Nothing is recorded: the default stamp never matches an existing file, so every look
            // finds it Changed and tries the load again, while the flag stops tellUnreadable from
            // repeating the start-up message.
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
std::optional<Content> PlayerFiles::takeChange(Watched& file, const Load<Content>& load) {
    switch (lookAt(file)) {
        case Look::Same:
            return std::nullopt;
        case Look::Gone:
            logMessage(file.texts.removed);
            record(file, {}, 0);
            return Content{};
        case Look::Changed:
            break;
    }
    const FileStamp stamp = stampOf(file.texts.name);
    FileLoad<Content> loaded = load(file.texts.name, OnRefusal::KeepLoaded);
    switch (loaded.status) {
        case FileLoadStatus::Missing:
            // Gone since the look: as a look that found no file.
            file.missedByLastLook = file.stamp.exists;
            return std::nullopt;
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

PlayerFiles::Look PlayerFiles::lookAt(Watched& file) {
    const FileStamp stamp = stampOf(file.texts.name);
    // The flag lasts one look: it is read and cleared here, and set again only when this look or
    // the load after it finds no file.
    const bool missedBefore = std::exchange(file.missedByLastLook, false);
    if (!stamp.exists) {
        tellDoubledExtension(file);
        if (!file.stamp.exists) return Look::Same;
        // Example: a loaded file absent at pass 30 is only marked; still absent at pass 60, it is
        // Gone.
        if (missedBefore) return Look::Gone;
        file.missedByLastLook = true;
        return Look::Same;
    }
    if (stamp != file.stamp) {
        if (!missedBefore) return Look::Changed;
        // Back after a look without it: the bytes loaded, saved again, are no change.
        const FileTime now = fileTimeNow();
        const std::optional<std::uint64_t> hash = contentHashOf(file.texts.name);
        // Bytes that cannot be hashed or a different hash count as a change; the same hash adopts
        // the new stamp and read time without loading.
        if (!hash || *hash != file.hash) return Look::Changed;
        file.stamp = stamp;
        file.bytesReadAt = now;
        return Look::Same;
    }
    // Past the window the matching stamp is trusted; within it a save could keep size and write
    // time, so the bytes are hashed again.
    if (file.bytesReadAt - stamp.writeTime >= writeTimeStep) return Look::Same;
    const FileTime now = fileTimeNow();
    const std::optional<std::uint64_t> hash = contentHashOf(file.texts.name);
    // bytesReadAt is left as it was, so the next look hashes again.
    if (!hash) return Look::Same;
    file.bytesReadAt = now;
    return *hash != file.hash ? Look::Changed : Look::Same;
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

void PlayerFiles::tellDoubledExtension(Watched& file) {
    for (std::size_t i = 0; i < file.texts.doubled.size(); ++i) {
        const char* found = file.texts.doubled[i];
        if (!found || file.doubledTold[i] || !stampOf(found).exists) continue;
        logMessage(std::string("found ") + found +
                   ": Windows may hide its last extension; rename it " + file.texts.name);
        file.doubledTold[i] = true;
    }
}

}  // namespace sedrin
