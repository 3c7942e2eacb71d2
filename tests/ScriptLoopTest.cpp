#include "host/ScriptLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TempFolder.h"
#include "sim/Sim.h"

namespace {

using sedrin::runScript;

// The host calls and the script's own steps, in the order they happened.
struct Steps {
    std::vector<std::string> seen;
    void operator()(const char* step) { seen.emplace_back(step); }
};

std::vector<std::string> hostCalls(const sim::Sim& sim) {
    std::vector<std::string> calls;
    for (const sim::CallRecord& call : sim.trace()) {
        calls.push_back(std::string(call.name) + "(" + std::to_string(call.slot(0)) + ")");
    }
    return calls;
}

TEST(ScriptLoop, WaitsHalfASecondThenStartsAndTicksOncePerFrame) {
    sim::Sim sim;
    Steps steps;
    sim.startScript([&] {
        runScript([&] { steps("refresh"); },
                  [&] {
                      steps("start");
                      return true;
                  },
                  [&] { steps("tick"); });
    });

    sim.runFrames(500 / sim.frameMs());  // the half second: nothing but the wait
    EXPECT_TRUE(steps.seen.empty());
    sim.runFrames(3);

    EXPECT_EQ(steps.seen, (std::vector<std::string>{"start", "refresh", "tick", "refresh", "tick",
                                                    "refresh", "tick"}));
    EXPECT_EQ(hostCalls(sim), (std::vector<std::string>{"scriptWait(500)", "scriptWait(0)",
                                                        "scriptWait(0)", "scriptWait(0)"}));
}

TEST(ScriptLoop, ExceptionFromATickIsLoggedAsTwoLinesAndTheLoopGoesOn) {
    TempFolder folder;
    sim::Sim sim;
    int ticks = 0;
    sim.startScript([&] {
        runScript([] {}, [] { return true; },
                  [&] {
                      if (++ticks == 2) throw std::runtime_error("the seat vanished");
                  });
    });
    sim.runFrames(500 / sim.frameMs() + 4);

    EXPECT_EQ(ticks, 4);
    const std::string log = TempFolder::read("Tavrel.log");
    EXPECT_NE(log.find("] Something wrong happened\r\n["), std::string::npos) << log;
    EXPECT_NE(log.find("] the seat vanished\r\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST(ScriptLoop, ExceptionOutsideTheStandardHierarchyIsNamedAsSuch) {
    TempFolder folder;
    sim::Sim sim;
    sim.startScript([] { runScript([] {}, [] { return true; }, [] { throw 42; }); });
    sim.runFrames(500 / sim.frameMs() + 1);

    const std::string log = TempFolder::read("Tavrel.log");
    EXPECT_NE(log.find("] Something wrong happened\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Unknown exception (not derived from std::exception)\r\n"),
              std::string::npos)
        << log;
}

TEST(ScriptLoop, FailedStartUpIsLoggedAndTheScriptIdles) {
    TempFolder folder;
    sim::Sim sim;
    int ticks = 0;
    sim.startScript(
        [&] { runScript([] {}, []() -> bool { throw std::bad_alloc(); }, [&] { ++ticks; }); });
    sim.runFrames(500 / sim.frameMs() + 10);

    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(sim.countCalls(0), 11u);  // scriptWait(500), then one scriptWait(0) per frame
    const std::string log = TempFolder::read("Tavrel.log");
    EXPECT_NE(log.find("] Something wrong happened\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] std::bad_alloc\r\n"), std::string::npos) << log;
}

// A start-up that declines, as a second copy of the plug-in does, leaves the script yielding on
// every frame and doing nothing else.
TEST(ScriptLoop, DeclinedStartUpIdlesWithoutRefreshingOrTicking) {
    sim::Sim sim;
    int refreshes = 0;
    int ticks = 0;
    sim.startScript(
        [&] { runScript([&] { ++refreshes; }, [] { return false; }, [&] { ++ticks; }); });
    sim.runFrames(500 / sim.frameMs() + 10);

    EXPECT_EQ(refreshes + ticks, 0);
    EXPECT_EQ(sim.countCalls(0), 11u);  // scriptWait(500), then one scriptWait(0) per frame
}

}  // namespace
