// The whole script pass, not only the tick: the refresh of the player's ped, the look at the
// player's two files (every 30th pass: two attribute queries) and the controller's tick,
// averaged over passes, with the stand-in answering. "warmCaches" runs pass after pass;
// "coldCaches" reads a buffer larger than the processor's caches between passes (outside the
// timing), as the game's own work of a frame does between two passes of the script. Beside them,
// the loads of a player's seat list at its largest, the stand-in answering the name hashes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "plugin/PlayerFiles.h"
#include "support/SeatList.h"
#include "tests/PluginGame.h"
#include "world/PlayerNatives.h"
#include "world/ScriptNatives.h"

namespace {

// One pass of the script loop, as the script runs it between two frames.
void scriptPass(PluginGame& game, sedrin::PlayerFiles& files) {
    sedrin::playerPed = sedrin::localPlayerPed();
    game.controller.takeIn(files.takeChanges());
    game.controller.tick();
}

// Reads every cache line of a buffer far larger than the processor's caches.
void evictCaches() {
    static std::vector<std::uint64_t> buffer(64 * 1024 * 1024 / sizeof(std::uint64_t), 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 8)
        sum += buffer[i];
    benchmark::DoNotOptimize(sum);
}

enum class Caches { Warm, Cold };

// The player idle on foot before a chair: a seat offered, its point attached.
void pass(benchmark::State& state, Caches caches) {
    PluginGame game("LeanEnabled=1\n");
    TempFolder::write("SedrinSeats.txt", "p_crate01x height=0.4\n");
    const sedrin::Vector3 at = PluginGame::playerStart;
    game.world.spawnProp("p_chair04x", {at.x, at.y + 0.8f, 0.0f}, 180.0f);
    sedrin::PlayerFiles files;
    sedrin::PlayerFiles::Loaded loaded = files.loadAtStart();
    game.controller.takeIn({loaded.settings, std::move(loaded.seatList)});
    for (int i = 0; i < 60; ++i) {
        scriptPass(game, files);
        game.sim.runFrames(1);
    }
    game.sim.setRecording(false);

    std::uint64_t calls = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (caches == Caches::Cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        const std::uint64_t callsBefore = game.sim.nativeCallCount();
        const std::uint64_t allocationsBefore = allocationCount();
        scriptPass(game, files);
        allocations += allocationCount() - allocationsBefore;
        calls += game.sim.nativeCallCount() - callsBefore;
    }
    const auto passes = static_cast<double>(state.iterations());
    state.counters["natives/pass"] = static_cast<double>(calls) / passes;
    state.counters["allocs/pass"] = static_cast<double>(allocations) / passes;
    if (!game.sim.errors().empty()) state.SkipWithError(game.sim.errors().front().c_str());
}

// A seat list file of `lines` lines, each a model name and `fields` after it.
std::string seatListOf(std::size_t lines, const std::string& fields) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text += "p_seat_model_" + std::to_string(i) + "x" + fields + "\n";
    return text;
}

// Loads SedrinSeats.txt with the stand-in answering the game's hash of each name. Each load
// replaces the list before it, which goes only once the new one is made, as in the plug-in.
void seatListLoad(benchmark::State& state, std::size_t lines, const std::string& fields) {
    TempFolder folder;
    sim::Sim sim;
    sim.setRecording(false);
    TempFolder::write("SedrinSeats.txt", seatListOf(lines, fields));
    sedrin::SeatList list;
    for (auto _ : state) {
        list = sedrin::loadSeatListFile(
                   "SedrinSeats.txt", [](const char* name) { return sedrin::hashOfString(name); },
                   sedrin::OnRefusal::LoadNothing)
                   .content;
    }
    state.counters["models"] = static_cast<double>(list.added().size());
    state.counters["placed"] = static_cast<double>(list.placed().size());
}

const bool registered = [] {
    benchmark::RegisterBenchmark("pass/seatOffered/warmCaches", pass, Caches::Warm);
    // A set number of passes: timed until half a second of passes, the 64 MB read between them
    // would take minutes.
    benchmark::RegisterBenchmark("pass/seatOffered/coldCaches", pass, Caches::Cold)
        ->Iterations(2000);
    benchmark::RegisterBenchmark("seatList/load/10000 names", seatListLoad, 10000, "")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("seatList/load/10000 placed models", seatListLoad, 10000,
                                 " height=0.45 forward=0.05 heading=170")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("seatList/load/200000 lines", seatListLoad, 200000, "")
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
