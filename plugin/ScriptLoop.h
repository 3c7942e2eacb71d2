#pragma once

#include <exception>

#include "host/HostApi.h"
#include "support/Log.h"

namespace sedrin {

// Runs `work` and keeps any exception it raises from reaching the game: the exception is written
// to the log as two lines and the script goes on. Returns whether `work` finished normally.
template <class Work>
bool runGuarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        logMessage("Something wrong happened");
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception& error) {
            logMessage(error.what());
        } catch (...) {
            logMessage("Unknown exception (not derived from std::exception)");
        }
        return false;
    }
}

// The script's life: half a second for the game to settle, the start-up step once, then one
// refresh and one tick per frame, forever. `startUp` says whether the script goes on to run; a
// start-up that declines or fails leaves the script idling, so that the game keeps running
// without the plug-in's features.
template <class Refresh, class StartUp, class Tick>
[[noreturn]] void runScript(Refresh refresh, StartUp startUp, Tick tick) {
    scriptWait(500);
    bool runs = false;
    runGuarded([&] { runs = startUp(); });
    if (!runs) {
        for (;;)
            scriptWait(0);
    }
    for (;;) {
        refresh();
        runGuarded(tick);
        scriptWait(0);
    }
}

}  // namespace sedrin
