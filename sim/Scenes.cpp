#include "sim/Scenes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "sim/LogMessages.h"

namespace sim {
namespace {

constexpr std::pair<std::string_view, Scene> scenes[] = {
    {"spine", spineScene},
    {"demo", demoScene},
    {"settings", settingsScene},
    {"sit", sitScene},
    {"bench", benchScene},
    {"lean", leanScene},
    {"lean-prompt", leanPromptScene},
    {"chaos", chaosScene},
    {"player-files", playerFilesScene},
    {"two-copies", twoCopiesScene},
    {"editor-saves", editorSavesScene},
    {"failed-tick", failedTickScene},
    {"ground-sit", groundSitScene},
    {"rail-and-ledge", railAndLedgeScene},
};

// The messages the plug-in appended to Tavrel.log since it was `from` bytes long.
void printPluginLog(std::ostream& out, std::uintmax_t from) {
    out << "--- Tavrel.log (this run) ---\n";
    const std::vector<std::string> messages = logMessagesSince(from);
    if (messages.empty()) out << "(nothing written)\n";
    for (const std::string& message : messages)
        out << message << '\n';
}

// With SEDRIN_TRACE_FILE set, every native and host call of the scene goes to that file, one line
// each: frame, name or hash, and the pushed slots. A slot wider than 32 bits is an address, which
// differs from run to run, and is written as "ptr"; so two builds that play a scene alike write
// the same file.
void writeTrace(const Sim& sim) {
    const char* path = std::getenv("SEDRIN_TRACE_FILE");
    if (!path || !*path) return;
    std::ofstream out(path, std::ios::binary);
    for (const CallRecord& call : sim.trace()) {
        char head[48];
        std::snprintf(head, sizeof head, "%lld %016llX", static_cast<long long>(call.frame),
                      static_cast<unsigned long long>(call.hash));
        out << head << ' ' << (call.hash == 0 ? call.name : std::string_view{});
        for (std::size_t i = 0; i < call.count; ++i) {
            if (call.slots[i] > 0xFFFFFFFFull) {
                out << " ptr";
            } else {
                char slot[16];
                std::snprintf(slot, sizeof slot, " %llX",
                              static_cast<unsigned long long>(call.slots[i]));
                out << slot;
            }
        }
        out << '\n';
    }
}

}  // namespace

void SceneLog::say(std::string_view text) {
    const double seconds = static_cast<double>(sim_.world.nowMs) / 1000.0;
    out_ << "[" << std::fixed << std::setprecision(2) << std::setw(7) << seconds << " s] " << text
         << '\n';
}

bool SceneLog::expect(bool holds, std::string_view what) {
    if (!holds) {
        ++failures_;
        say(std::string("CHECK FAILED: ") + std::string(what));
    }
    return holds;
}

int runScene(std::string_view name, const PluginLink& plugin, std::ostream& out) {
    for (const auto& [sceneName, scene] : scenes) {
        if (sceneName != name) continue;
        out << "=== scene: " << name << " ===\n";
        const std::uintmax_t logStart = logFileSize();
        bool passed = false;
        {
            Sim sim;
            SceneLog log(sim, out);
            scene(sim, plugin, log);
            for (const std::string& error : sim.errors())
                log.expect(false, error);
            writeTrace(sim);
            passed = log.passed();
        }
        printPluginLog(out, logStart);
        out << (passed ? "VERDICT: PASS" : "VERDICT: FAIL") << " (" << name << ")\n";
        return passed ? 0 : 1;
    }
    out << "unknown scene '" << name << "'; scenes:";
    for (const auto& [sceneName, scene] : scenes)
        out << ' ' << sceneName;
    out << '\n';
    return 2;
}

}  // namespace sim
