#include "plugin/ScriptMain.h"

#include <utility>

#include "plugin/PlayerFiles.h"
#include "plugin/ProcessClaim.h"
#include "plugin/ScriptLoop.h"
#include "seating/SeatController.h"
#include "support/Log.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"

namespace sedrin {
namespace {

// The one seat controller, built once the settings are loaded and kept for the life of the game.
SeatController* controller = nullptr;

void refreshPlayerPed() {
    playerPed = localPlayerPed();
}

// Sedrin.ini and SedrinSeats.txt, loaded at start-up and watched for edits afterwards.
PlayerFiles playerFiles;

// This copy's claim on the game process; a second copy of the plug-in in the same game is
// refused it and stays idle.
ProcessClaim processClaim;

bool startUp() {
    if (!processClaim.take()) {
        logMessage("another copy of Sedrin is already running; this one stays idle");
        return false;
    }
    refreshPlayerPed();
    PlayerFiles::Loaded files = playerFiles.loadAtStart();
    controller = new SeatController(files.settings, std::move(files.seatList));
    return true;
}

void tick() {
    // Between two ticks of the controller, never inside one: the player's edits of the files.
    controller->takeIn(playerFiles.takeChanges());
    controller->tick();
}

}  // namespace

void ScriptMain() {
    runScript(refreshPlayerPed, startUp, tick);
}

void releaseProcessClaim() {
    processClaim.release();
}

}  // namespace sedrin
