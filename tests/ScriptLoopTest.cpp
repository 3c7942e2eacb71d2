/*
 * Runs sedrin::runScript inside the simulated host and checks its timing and its exception
 * barrier. It takes three callbacks: a refresh, a start-up and a tick. The script waits 500 ms
 * once and then calls start-up once. Only if start-up returns true does it refresh and then tick
 * on each later frame, each after a zero wait. An exception thrown from start-up or a tick is
 * caught and written to Tavrel.log in a TempFolder. After a failed or declined start-up the script
 * only yields, one zero wait per frame.
 */
#include "plugin/ScriptLoop.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sim/LogMessages.h"
#include "sim/Sim.h"

namespace {

using sedrin::runScript;
using sim::logMessagesIn;

// The host calls and the script's own steps, in the order they happened.
struct Steps {
    // Each step is kept as text, so a single vector comparison checks both which callbacks ran and
    // their order.
    std::vector<std::string> seen;
    void operator()(const char* step) { seen.emplace_back(step); }
};

// Turns each traced host call into "name(first argument)". For scriptWait that argument is the
// wait in milliseconds, so the calls read as "scriptWait(500)" or "scriptWait(0)".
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

    // 500 / frameMs frames cover exactly the first wait, so no callback can have run yet.
    sim.runFrames(500 / sim.frameMs());  // the half second: nothing but the wait
    EXPECT_TRUE(steps.seen.empty());
    sim.runFrames(3);

    // Start-up runs once, then refresh comes before tick on each of the three frames. The host
    // sees one 500 ms wait and then one zero wait per frame.
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"start", "refresh", "tick", "refresh", "tick",
                                                    "refresh", "tick"}));
    EXPECT_EQ(hostCalls(sim), (std::vector<std::string>{"scriptWait(500)", "scriptWait(0)",
                                                        "scriptWait(0)", "scriptWait(0)"}));
}

// What the barrier logs for each kind of thrown value, after "Something wrong happened".
struct Thrown {
    const char* what;
    void (*raise)();
    std::string logged;
};

// For std::exception types the logged second line is what(). Any other thrown value gets the same
// fixed text.
const Thrown thrownValues[] = {
    {"std::runtime_error", [] { throw std::runtime_error("the seat vanished"); },
     "the seat vanished"},
    {"std::bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
    {"an int", [] { throw 42; }, "Unknown exception (not derived from std::exception)"},
    {"a std::string", [] { throw std::string("a text"); },
     "Unknown exception (not derived from std::exception)"},
};

TEST(ScriptLoop, ExceptionFromATickIsLoggedAsTwoLinesAndTheLoopGoesOn) {
    for (const Thrown& thrown : thrownValues) {
        TempFolder folder;
        sim::Sim sim;
        int ticks = 0;
        sim.startScript([&] {
            runScript([] {}, [] { return true; },
                      [&] {
                          // Only the second tick throws. Reaching four ticks in four frames shows
                          // the loop keeps running after the exception.
                          if (++ticks == 2) thrown.raise();
                      });
        });
        sim.runFrames(500 / sim.frameMs() + 4);

        EXPECT_EQ(ticks, 4) << thrown.what;
        EXPECT_EQ(logMessagesIn(TempFolder::read("Tavrel.log")),
                  (std::vector<std::string>{"Something wrong happened", thrown.logged}))
            << thrown.what;
    }
}

TEST(ScriptLoop, FailedStartUpIsLoggedAndTheScriptIdles) {
    for (const Thrown& thrown : thrownValues) {
        TempFolder folder;
        sim::Sim sim;
        int ticks = 0;
        sim.startScript([&] {
            runScript([] {},
                      [&] {
                          thrown.raise();
                          return true;
                      },
                      [&] { ++ticks; });
        });
        sim.runFrames(500 / sim.frameMs() + 10);

        // Start-up threw, so the tick callback never runs, even though ten frames pass after the
        // wait.
        EXPECT_EQ(ticks, 0) << thrown.what;
        // scriptWait(500), then one scriptWait(0) per frame
        EXPECT_EQ(sim.countCalls(0), 11u) << thrown.what;
        EXPECT_EQ(logMessagesIn(TempFolder::read("Tavrel.log")),
                  (std::vector<std::string>{"Something wrong happened", thrown.logged}))
            << thrown.what;
    }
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

    // A start-up that returns false stops both refresh and tick for as long as the script runs.
    EXPECT_EQ(refreshes + ticks, 0);
    EXPECT_EQ(sim.countCalls(0), 11u);  // scriptWait(500), then one scriptWait(0) per frame
}

}  // namespace
