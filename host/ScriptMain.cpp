#include "host/ScriptMain.h"

#include "host/CoreNatives.h"
#include "host/PlayerPed.h"
#include "host/ScriptLoop.h"

namespace sedrin {
namespace {

void refreshPlayerPed() {
    playerPed = localPlayerPed();
}

void startUp() {
    refreshPlayerPed();
}

void tick() {}

}  // namespace

void ScriptMain() {
    runScript(refreshPlayerPed, startUp, tick);
}

}  // namespace sedrin
