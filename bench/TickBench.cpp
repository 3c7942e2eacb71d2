// One controller tick in each state a tick can be in, timed twice. "plugin": the tick's natives
// are answered from a recording of one tick in that state (Sim::replay), with nothing behind them
// but the recorded result slots and out-parameter values, so the time is the plug-in's own plus
// the host calls themselves (NativeCallBench.cpp). "withStandIn": the stand-in's world answers
// every native live, its line and capsule probes included. Both report the natives the tick
// asks and the plug-in's heap allocations per tick; "plugin" also the time per native asked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "support/SeatList.h"
#include "tests/PluginGame.h"

namespace {

// A state: its name, the Sedrin.ini it plays with, how it is staged, and what keeps every tick
// in it.
struct TickState {
    const char* name;
    const char* ini;
    void (*stage)(PluginGame& game);
    void (*beforeTick)(PluginGame& game);
    // Ticks recorded and replayed in turn: two where the ticks alternate between two states,
    // each answered as it was recorded.
    int recordedTicks = 1;
    // The pose whose prompt the state shows on every tick, where it shows one.
    const sedrin::PosePrompt& (*shows)(PluginGame& game) = nullptr;
};

// 0.8 m ahead of the player, within the seat probe's reach.
void propAhead(PluginGame& game, const char* model) {
    const sedrin::Vector3 at = PluginGame::playerStart;
    game.world.spawnProp(model, {at.x, at.y + 0.8f, 0.0f});
}

// A wall across the player's view, its face 0.5 m ahead: within the lean's reach.
void wallAhead(PluginGame& game) {
    const sedrin::Vector3 at = PluginGame::playerStart;
    game.world.addWall({at.x - 2.0f, at.y + 0.6f, 0.0f}, {at.x + 2.0f, at.y + 0.6f, 0.0f});
}

// Plays frames until the lean's settle time has passed.
void settle(PluginGame& game) {
    game.ticks(40);
}

void crateAhead(PluginGame& game) {
    propAhead(game, "p_crate01x");
    settle(game);
}

// The most a player's seat list holds, none of them the crate's model: the crate is looked up
// among them after the built-in scan.
std::vector<sedrin::Hash> tenThousandModels() {
    std::vector<sedrin::Hash> models;
    for (sedrin::Hash i = 1; models.size() < 10000; ++i) {
        const sedrin::Hash model = i * 2654435761u;
        if (model != sim::gameHash("p_crate01x")) models.push_back(model);
    }
    return models;
}

void crateAheadWithTenThousandAdded(PluginGame& game) {
    game.controller.usePlayerSeats(sedrin::SeatList(tenThousandModels(), {}));
    crateAhead(game);
}

void crateAheadWithTenThousandExcluded(PluginGame& game) {
    game.controller.usePlayerSeats(sedrin::SeatList({}, tenThousandModels()));
    crateAhead(game);
}

void chairAhead(PluginGame& game) {
    propAhead(game, "p_chair05x");
    settle(game);
}

// The chair with a placement of the player's for its model: its point lower, further forward
// and turned, for another of the game's scenarios.
void placedChairAhead(PluginGame& game) {
    sedrin::SeatPlacement placement;
    placement.height = 0.45f;
    placement.forward = 0.1f;
    placement.heading = 170.0f;
    placement.scenario = sedrin::ScenarioName("PROP_HUMAN_SEAT_CHAIR");
    game.controller.usePlayerSeats(
        sedrin::SeatList({}, {}, {{sim::gameHash("p_chair05x"), placement}}));
    chairAhead(game);
}

// A bench of three places (2.25 m wide), the player in front of its middle one.
void benchAhead(PluginGame& game) {
    const sedrin::Vector3 at = PluginGame::playerStart;
    game.world.spawnProp("p_bench15x", {at.x, at.y + 0.8f, 0.0f}, 180.0f,
                         sim::restingBox(2.25f, 0.5f, 1.0f));
    settle(game);
}

// The player steps along the bench, back and forth, never far enough from the middle place for
// the point to move.
void stepAlongBench(PluginGame& game) {
    sim::Entity& player = game.world.player();
    player.position.x = player.position.x == PluginGame::playerStart.x
                            ? PluginGame::playerStart.x + 0.3f
                            : PluginGame::playerStart.x;
}

void seatedOnChair(PluginGame& game) {
    chairAhead(game);
    game.world.sitOn(game.controller.seat().point);
}

void settledAtWall(PluginGame& game) {
    wallAhead(game);
    settle(game);
}

void leaningOnWall(PluginGame& game) {
    game.world.player().ped.scenario = sim::gameHash("WORLD_HUMAN_LEAN_BACK_WALL");
}

// The context control the Sit prompt answers to, and the scenario the ground sit's point holds.
constexpr sedrin::Hash contextControl = sim::gameHash("INPUT_CONTEXT_Y");
constexpr sedrin::Hash campFireSit = sim::gameHash("WORLD_PLAYER_CAMP_FIRE_SIT");

const sedrin::PosePrompt& railLeanPrompt(PluginGame& game) {
    return game.controller.poses().railLean().prompt();
}
const sedrin::PosePrompt& ledgeSitPrompt(PluginGame& game) {
    return game.controller.poses().ledgeSit().prompt();
}
const sedrin::PosePrompt& groundSitPrompt(PluginGame& game) {
    return game.controller.poses().groundSit().prompt();
}

bool shown(PluginGame& game, const sedrin::PosePrompt& pose) {
    const sim::Prompt* prompt = game.world.findPrompt(pose.prompt().handle());
    return prompt && prompt->onScreen();
}

// Plays frames until the pose's prompt shows, four seconds at most.
void playUntilShown(PluginGame& game, const sedrin::PosePrompt& (*pose)(PluginGame&)) {
    for (int i = 0; i < 200 && !shown(game, pose(game)); ++i)
        game.tick();
}

// Plays frames past GroundSitDelay (3 s) until the Sit prompt shows at the level, dry ground
// the player stands on.
void groundSitShown(PluginGame& game) {
    playUntilShown(game, groundSitPrompt);
}

// A fence across the player's view, 1.05 m high and 5 cm thick, its face 0.5 m ahead: a rail to
// lean on, and a wall to the wall lean's probes.
void railLeanShown(PluginGame& game) {
    const sedrin::Vector3 at = PluginGame::playerStart;
    const float y = at.y + 0.5f + 0.025f;
    game.world.addWall({at.x - 2.0f, y, 0.0f}, {at.x + 2.0f, y, 0.0f}, 1.05f, 0.05f);
    playUntilShown(game, railLeanPrompt);
}

// The player on a porch 0.6 m high, its edge 0.3 m ahead, the map's ground below it.
void ledgeSitShown(PluginGame& game) {
    const sedrin::Vector3 at = PluginGame::playerStart;
    game.world.terrain.addStep({at.x - 3.0f, at.y - 3.0f, at.x + 3.0f, at.y + 0.3f}, 0.6f);
    game.world.placePlayer({at.x, at.y, 0.6f + sim::pedRootHeight}, 0.0f);
    playUntilShown(game, ledgeSitPrompt);
}

// The player turns by 15 degrees and back: every tick measures the spot again (replayed, the two
// ticks in turn, so that the answers say so too).
void turnBackAndForth(PluginGame& game) {
    float& heading = game.world.player().rotation.z;
    heading = heading == 0.0f ? 15.0f : 0.0f;
}

// The player held the Sit prompt and sits on the point made at the feet.
void sittingOnGround(PluginGame& game) {
    groundSitShown(game);
    game.world.holdControl(contextControl);
    for (int i = 0; i < 300 && game.world.player().ped.scenario != campFireSit; ++i)
        game.tick();
    game.world.releaseControl(contextControl);
    game.ticks(2);
}

void nothing(PluginGame&) {}

// Every tick scans the whole seat list.
void forgetTheObject(PluginGame& game) {
    game.controller.forgetRecognition();
}

// The restoration timer has always just passed the interval.
void restorationDue(PluginGame& game) {
    game.world.setTimer(sim::ScriptTimer::A, 1);
}

void settleTimeStarts(PluginGame& game) {
    game.world.setTimer(sim::ScriptTimer::B, 0);
}

const TickState tickStates[] = {
    {"idleOnFoot", "", settle, nothing},
    {"newUnlistedObject", "", crateAhead, forgetTheObject},
    {"newUnlistedObject10000Added", "", crateAheadWithTenThousandAdded, forgetTheObject},
    {"newUnlistedObject10000Excluded", "", crateAheadWithTenThousandExcluded, forgetTheObject},
    {"sameUnlistedObject", "", crateAhead, nothing},
    {"seatOffered", "", chairAhead, nothing},
    {"seatOfferedPlaced", "", placedChairAhead, nothing},
    {"seatOfferedOnBench", "", benchAhead, nothing},
    {"walkingAlongBench", "", benchAhead, stepAlongBench},
    {"seatedWithTopUp", "CoreRestorationFrequency=0\n", seatedOnChair, restorationDue},
    {"leanSettling", "", wallAhead, settleTimeStarts},
    {"leanOffered", "", settledAtWall, nothing},
    {"leaning", "", leaningOnWall, nothing},
    {"railLeanOffered", "", railLeanShown, nothing, 1, railLeanPrompt},
    {"ledgeSitOffered", "", ledgeSitShown, nothing, 1, ledgeSitPrompt},
    {"ledgeSitMeasuring", "", ledgeSitShown, turnBackAndForth, 2, ledgeSitPrompt},
    {"groundSitOffered", "", groundSitShown, nothing, 1, groundSitPrompt},
    {"groundSitMeasuring", "", groundSitShown, turnBackAndForth, 2, groundSitPrompt},
    {"sittingOnGround", "CoreRestorationFrequency=0\n", sittingOnGround, restorationDue},
};

enum class Answers { Replayed, Live };

// With SEDRIN_BENCH_NATIVES naming a folder, each state's recorded ticks are written there as
// STATE.txt, a native's name a line: the files of two builds, compared, tell which natives a
// change adds to a tick or takes from it.
void writeNatives(const TickState& tickState, const std::vector<sim::Answer>& recorded) {
    const char* folder = std::getenv("SEDRIN_BENCH_NATIVES");
    if (!folder) return;
    const std::string path = std::string(folder) + "/" + tickState.name + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "SEDRIN_BENCH_NATIVES: cannot write %s\n", path.c_str());
        return;
    }
    for (const sim::Answer& answer : recorded) {
        const auto row =
            std::find_if(std::begin(sim::gameNatives), std::end(sim::gameNatives),
                         [&](const sim::GameNative& n) { return n.hash == answer.hash; });
        if (row != std::end(sim::gameNatives)) {
            std::fprintf(file, "%.*s\n", static_cast<int>(row->name.size()), row->name.data());
        } else {
            std::fprintf(file, "native 0x%016llX\n", static_cast<unsigned long long>(answer.hash));
        }
    }
    std::fclose(file);
}

void tick(benchmark::State& state, const TickState& tickState, Answers answers) {
    PluginGame game(tickState.ini);
    tickState.stage(game);
    game.sim.setRecording(false);

    game.sim.keepAnswers(true);
    for (int i = 0; i < tickState.recordedTicks; ++i) {
        tickState.beforeTick(game);
        game.controller.tick();
    }
    game.sim.keepAnswers(false);
    const std::vector<sim::Answer> recorded = game.sim.takeAnswers();
    if (tickState.shows && !shown(game, tickState.shows(game))) {
        state.SkipWithError("the state's prompt is not on screen");
        return;
    }
    if (answers == Answers::Replayed) {
        writeNatives(tickState, recorded);
        game.sim.replay(recorded);
    }

    std::uint64_t calls = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        tickState.beforeTick(game);
        const std::uint64_t callsBefore = game.sim.nativeCallCount();
        const std::uint64_t allocationsBefore = allocationCount();
        game.controller.tick();
        allocations += allocationCount() - allocationsBefore;
        calls += game.sim.nativeCallCount() - callsBefore;
    }

    const auto ticks = static_cast<double>(state.iterations());
    state.counters["natives/tick"] = static_cast<double>(calls) / ticks;
    state.counters["allocs/tick"] = static_cast<double>(allocations) / ticks;
    if (answers == Answers::Replayed) {
        state.counters["s/native"] = benchmark::Counter(
            static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // A tick that strays from the recorded one would be timed on answers meant for another.
    if (calls * static_cast<std::uint64_t>(tickState.recordedTicks) !=
        recorded.size() * state.iterations()) {
        state.SkipWithError("the ticks did not ask the natives of the recorded tick");
    }
    if (!game.sim.errors().empty()) state.SkipWithError(game.sim.errors().front().c_str());
}

const bool registered = [] {
    for (const TickState& tickState : tickStates) {
        const std::string name = std::string("tick/") + tickState.name;
        benchmark::RegisterBenchmark((name + "/plugin").c_str(), tick, tickState,
                                     Answers::Replayed);
        benchmark::RegisterBenchmark((name + "/withStandIn").c_str(), tick, tickState,
                                     Answers::Live);
    }
    return true;
}();

}  // namespace
