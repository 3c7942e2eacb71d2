#include "plugin/LibraryEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogMessages.h"
#include "TempFolder.h"
#include "plugin/ProcessClaim.h"
#include "sim/Sim.h"

namespace {

std::vector<std::string_view> hostCallNames(const sim::Sim& sim) {
    std::vector<std::string_view> names;
    for (const sim::CallRecord& call : sim.trace())
        names.push_back(call.name);
    return names;
}

TEST(LibraryEntry, RegistersOnAttachAndUnregistersScriptFirstOnDetach) {
    sim::Sim sim;
    int module = 0;

    sedrin::onLibraryEvent(&module, sedrin::processAttach);
    EXPECT_TRUE(sim.scriptRegistered());
    EXPECT_EQ(sim.keyboardHandler(), &sedrin::onKeyboard);
    sedrin::onLibraryEvent(&module, 2);  // thread attach and detach: nothing to do
    sedrin::onLibraryEvent(&module, 3);
    sedrin::onLibraryEvent(&module, sedrin::processDetach);

    EXPECT_EQ(hostCallNames(sim),
              (std::vector<std::string_view>{"scriptRegister", "keyboardHandlerRegister",
                                             "scriptUnregister", "keyboardHandlerUnregister"}));
    EXPECT_FALSE(sim.scriptRegistered());
    EXPECT_EQ(sim.keyboardHandler(), nullptr);
}

// A copy of the plug-in that starts while another copy in the game holds the claim says so once
// and only yields: it asks the game nothing and reads no file.
TEST(LibraryEntry, ACopyStartedBesideAnotherStaysIdle) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini", "LeanEnabled=0\n");
    sim::Sim sim;
    sedrin::ProcessClaim otherCopy;
    ASSERT_TRUE(otherCopy.take());
    int module = 0;

    sedrin::onLibraryEvent(&module, sedrin::processAttach);
    sim.runFrames(100);
    EXPECT_EQ(
        logMessagesIn(TempFolder::read("Tavrel.log")),
        std::vector<std::string>{"another copy of Sedrin is already running; this one stays idle"});
    ASSERT_EQ(sim.scriptActivity().size(), 1u);
    EXPECT_EQ(sim.scriptActivity()[0].nativeCalls, 0u);

    sedrin::onLibraryEvent(&module, sedrin::processDetach);
    otherCopy.release();
}

}  // namespace
