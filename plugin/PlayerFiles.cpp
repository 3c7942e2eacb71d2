#include "plugin/PlayerFiles.h"

#include "seating/SeatController.h"
#include "support/Log.h"
#include "support/Settings.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

constexpr const char* settingsFileName = "Sedrin.ini";
// About twice a second at the game's usual frame rates: an edit is taken in within a second.
constexpr unsigned passesBetweenLooks = 30;

}  // namespace

SeatList PlayerFiles::loadAtStart() {
    loadSettings();
    return loadSeatList();
}

void PlayerFiles::takeInChanges(SeatController& controller) {
    if (++passes_ % passesBetweenLooks != 0) return;
    const bool settingsChanged = stampOf(settingsFileName) != settingsStamp_;
    const bool seatListChanged = stampOf(seatListFileName) != seatListStamp_;
    if (settingsChanged) loadSettings();
    if (seatListChanged) {
        const bool hadList = seatListStamp_.exists;
        SeatList seats = loadSeatList();
        if (hadList && !seatListStamp_.exists) logMessage("seat list removed");
        controller.usePlayerSeats(std::move(seats));
    } else if (settingsChanged) {
        // A setting such as ReportUnlistedProps may now see the prop ahead differently.
        controller.forgetRecognition();
    }
}

void PlayerFiles::loadSettings() {
    settingsStamp_ = stampOf(settingsFileName);
    loadSettingsFile(settingsFileName, defaultSettings());
}

SeatList PlayerFiles::loadSeatList() {
    seatListStamp_ = stampOf(seatListFileName);
    return loadSeatListFile(seatListFileName, [](const char* name) { return hashOfString(name); })
        .value_or(SeatList{});
}

}  // namespace sedrin
