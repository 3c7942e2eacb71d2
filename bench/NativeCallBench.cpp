// The cost of one native call by the number of argument slots it pushes: the plug-in's typed
// call (host/NativeCall.h) into a host that hands back a recorded answer (Sim::replay), so the
// time is that of the call itself: nativeInit, one nativePush64 a slot, nativeCall and the
// result read back, with an out-parameter written for the 11-slot one.

#include <benchmark/benchmark.h>

#include <type_traits>

#include "host/NativeCall.h"
#include "sim/GameNatives.h"
#include "sim/Sim.h"

namespace {

using sedrin::EntityHandle;
using sedrin::Native;
using sedrin::Vector3;
using sim::native;

// Where the player stands. What the world answered plays no part in the cost of a replayed call.
constexpr Vector3 here{100.0f, 200.0f, sim::pedRootHeight};
constexpr EntityHandle somePed = 1;

template <class R, class... Params, class... Args>
void nativeCall(benchmark::State& state, Native<R, Params...> native, Args... args) {
    sim::Sim sim;
    sim.world.placePlayer(here, 0.0f);
    sim.setRecording(false);
    sim.keepAnswers(true);
    sedrin::call(native, args...);
    sim.keepAnswers(false);
    sim.replay(sim.takeAnswers());

    for (auto _ : state) {
        if constexpr (std::is_void_v<R>) {
            sedrin::call(native, args...);
        } else {
            benchmark::DoNotOptimize(sedrin::call(native, args...));
        }
    }
    if (!sim.errors().empty()) state.SkipWithError(sim.errors().front().c_str());
}

EntityHandle closestPed = 0;

}  // namespace

BENCHMARK_CAPTURE(nativeCall, 0 slots, Native<EntityHandle>{native("PLAYER::PLAYER_PED_ID")});
BENCHMARK_CAPTURE(nativeCall, 1 slot, Native<bool, EntityHandle>{native("PED::IS_PED_ON_FOOT")},
                  somePed);
BENCHMARK_CAPTURE(nativeCall, 3 slots,
                  Native<Vector3, EntityHandle, bool, bool>{native("ENTITY::GET_ENTITY_COORDS")},
                  somePed, true, false);
BENCHMARK_CAPTURE(nativeCall, 7 slots,
                  Native<float, Vector3, Vector3, bool>{
                      native("MISC::GET_DISTANCE_BETWEEN_COORDS")},
                  here, Vector3{101.0f, 200.0f, 1.0f}, true);
BENCHMARK_CAPTURE(nativeCall, 11 slots,
                  Native<bool, Vector3, float, bool, bool, EntityHandle*, bool, bool, int, int>{
                      native("PED::GET_CLOSEST_PED")},
                  here, 2.0f, true, false, &closestPed, false, false, 26, 26);
