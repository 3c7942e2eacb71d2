#include "host/ScriptMain.h"

#include "host/PlayerPed.h"
#include "host/ScriptLoop.h"
#include "seating/SeatController.h"
#include "support/Settings.h"
#include "world/PlayerNatives.h"

namespace sedrin {
namespace {

// The one seat controller, built once the settings are loaded and kept for the life of the game.
SeatController* controller = nullptr;

void refreshPlayerPed() {
    playerPed = localPlayerPed();
}

void startUp() {
    refreshPlayerPed();
    loadSettingsFile("Sedrin.ini", defaultSettings());
    controller = new SeatController();
}

void tick() {
    controller->tick();
}

}  // namespace

void ScriptMain() {
    runScript(refreshPlayerPed, startUp, tick);
}

}  // namespace sedrin
