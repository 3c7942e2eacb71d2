#include "plugin/LibraryEntry.h"

#include <gtest/gtest.h>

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

}  // namespace
