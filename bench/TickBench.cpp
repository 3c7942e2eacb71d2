// Time, native calls and heap allocations of one controller tick, in each state a tick can be
// in. The stand-in game answers natives from memory at next to no cost, so the time is the
// plug-in's own; the native calls are what the game would be asked.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "AllocationCounter.h"
#include "host/PlayerPed.h"
#include "seating/SeatController.h"
#include "sim/GameHash.h"
#include "sim/Sim.h"
#include "support/Settings.h"

namespace {

constexpr sedrin::Vector3 kSpot{100.0f, 200.0f, 1.0f};  // well away from the world's origin

// A game with the plug-in started in it: settings loaded, the controller built.
struct TickBench {
    sim::Sim sim;
    std::optional<sedrin::SeatController> controller;

    explicit TickBench(const char* settingsLine = nullptr) {
        sedrin::loadSettingsFile("Sedrin.ini", sedrin::defaultSettings());
        if (settingsLine) sedrin::parseSettingsLine(settingsLine);
        sim.world.placePlayer(kSpot, 0.0f);
        sedrin::playerPed = sim.world.playerHandle;
        controller.emplace();
        sim.setRecording(false);
    }

    sim::World& world() { return sim.world; }
    // Plays frames until the lean's settle time has passed.
    void settle() {
        for (int i = 0; i < 40; ++i) {
            controller->tick();
            sim.runFrames(1);
        }
    }
};

// Runs `tick` as the benchmark loop, `before` ahead of each tick (not counted in calls and
// allocations, and cheap), and reports native calls and allocations per tick.
void measure(benchmark::State& state, TickBench& bench, const std::function<void()>& before) {
    std::uint64_t calls = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        before();
        const std::uint64_t callsBefore = bench.sim.nativeCallCount();
        const std::uint64_t allocationsBefore = allocationCount();
        bench.controller->tick();
        allocations += allocationCount() - allocationsBefore;
        calls += bench.sim.nativeCallCount() - callsBefore;
    }
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["natives/tick"] = static_cast<double>(calls) / ticks;
    state.counters["allocs/tick"] = static_cast<double>(allocations) / ticks;
}

void idleOnFoot(benchmark::State& state) {
    TickBench bench;
    bench.settle();
    measure(state, bench, [] {});
}

void newUnlistedObject(benchmark::State& state) {
    TickBench bench;
    bench.world().spawnProp("p_crate01x", {kSpot.x, kSpot.y + 0.8f, 0.0f});
    bench.settle();
    // Forget the last object tested, so every tick scans the whole list.
    measure(state, bench, [&] { bench.controller->forgetRecognition(); });
}

void sameUnlistedObject(benchmark::State& state) {
    TickBench bench;
    bench.world().spawnProp("p_crate01x", {kSpot.x, kSpot.y + 0.8f, 0.0f});
    bench.settle();
    measure(state, bench, [] {});
}

void seatOffered(benchmark::State& state) {
    TickBench bench;
    bench.world().spawnProp("p_chair05x", {kSpot.x, kSpot.y + 0.8f, 0.0f});
    bench.settle();
    measure(state, bench, [] {});
}

void seatedWithTopUp(benchmark::State& state) {
    TickBench bench("CoreRestorationFrequency=0");
    bench.world().spawnProp("p_chair05x", {kSpot.x, kSpot.y + 0.8f, 0.0f});
    bench.settle();
    bench.world().sitOn(bench.controller->seat().point);
    // The restoration timer has always just passed the interval.
    measure(state, bench, [&] { bench.world().setTimer(sim::ScriptTimer::A, 1); });
}

void leanSettling(benchmark::State& state) {
    TickBench bench;
    bench.world().addWall({kSpot.x - 2.0f, kSpot.y + 0.6f, 0.0f},
                          {kSpot.x + 2.0f, kSpot.y + 0.6f, 0.0f});
    measure(state, bench, [&] { bench.world().setTimer(sim::ScriptTimer::B, 0); });
}

void leanOffered(benchmark::State& state) {
    TickBench bench;
    bench.world().addWall({kSpot.x - 2.0f, kSpot.y + 0.6f, 0.0f},
                          {kSpot.x + 2.0f, kSpot.y + 0.6f, 0.0f});
    bench.settle();
    measure(state, bench, [] {});
}

void leaning(benchmark::State& state) {
    TickBench bench;
    bench.world().player().ped.scenario = sim::gameHash("WORLD_HUMAN_LEAN_BACK_WALL");
    measure(state, bench, [] {});
}

}  // namespace

BENCHMARK(idleOnFoot);
BENCHMARK(newUnlistedObject);
BENCHMARK(sameUnlistedObject);
BENCHMARK(seatOffered);
BENCHMARK(seatedWithTopUp);
BENCHMARK(leanSettling);
BENCHMARK(leanOffered);
BENCHMARK(leaning);

int main(int argc, char** argv) {
    // The plug-in writes Tavrel.log in its working folder; keep it out of the build tree.
    const auto folder = std::filesystem::temp_directory_path() / "sedrin-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
