// The stand-in host running several scripts, as the game does when two plug-ins (or two copies of
// one) are loaded: one fiber per registered module, each resumed once per frame in the order
// they were registered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostApi.h"
#include "sim/GameNatives.h"
#include "sim/Sim.h"

namespace {

// Each pass of the scripts below: the script's letter and the frame it ran on.
std::vector<std::string> passes;
int moduleA = 0;
int moduleB = 0;
int moduleC = 0;

void note(const char* what) {
    passes.push_back(what + std::to_string(sim::Sim::current().frame()));
}

// Asks the game one native a frame.
[[noreturn]] void scriptA() {
    for (;;) {
        note("A");
        nativeInit(sim::native("PLAYER::PLAYER_PED_ID"));
        nativeCall();
        scriptWait(0);
    }
}

// Sleeps 40 ms between passes: two frames of 20 ms.
[[noreturn]] void scriptB() {
    for (;;) {
        note("B");
        scriptWait(40);
    }
}

// Unregisters itself in its first pass; the rest of that pass still runs.
void scriptC() {
    note("C");
    scriptUnregister(&moduleC);
    note("C-after-unregister-");
    scriptWait(0);
    note("C-resumed-");
}

TEST(SimScripts, EachRegisteredScriptRunsOncePerFrameInRegistrationOrder) {
    passes.clear();
    sim::Sim sim;
    scriptRegister(&moduleA, scriptA);
    scriptRegister(&moduleB, scriptB);
    EXPECT_EQ(sim.registeredScripts(), 2u);

    sim.runFrames(4);

    // B's wait holds back B alone.
    EXPECT_EQ(passes, (std::vector<std::string>{"A1", "B1", "A2", "A3", "B3", "A4"}));
    const std::vector<sim::Sim::ScriptActivity> activity = sim.scriptActivity();
    ASSERT_EQ(activity.size(), 2u);
    EXPECT_EQ(activity[0].module, &moduleA);
    EXPECT_EQ(activity[0].resumes, 4);
    EXPECT_EQ(activity[0].nativeCalls, 4u);
    EXPECT_EQ(activity[1].module, &moduleB);
    EXPECT_EQ(activity[1].resumes, 2);
    EXPECT_EQ(activity[1].nativeCalls, 0u);
}

TEST(SimScripts, UnregisteringAModuleEndsOnlyItsScript) {
    passes.clear();
    sim::Sim sim;
    scriptRegister(&moduleA, scriptA);
    scriptRegister(&moduleC, scriptC);
    scriptRegister(&moduleB, scriptB);
    sim.runFrames(1);
    scriptUnregister(&moduleA);
    sim.runFrames(2);

    EXPECT_EQ(passes, (std::vector<std::string>{"A1", "C1", "C-after-unregister-1", "B1", "B3"}));
    EXPECT_EQ(sim.registeredScripts(), 1u);
    ASSERT_EQ(sim.scriptActivity().size(), 1u);
    EXPECT_EQ(sim.scriptActivity()[0].module, &moduleB);
}

TEST(SimScripts, AModuleRegisteringASecondScriptIsReportedAndKeepsItsFirst) {
    passes.clear();
    sim::Sim sim;
    scriptRegister(&moduleA, scriptA);
    scriptRegister(&moduleA, scriptB);
    sim.runFrames(2);

    EXPECT_EQ(passes, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(
        sim.takeErrors(),
        (std::vector<std::string>{"scriptRegister: the module has a script registered already"}));
}

}  // namespace
