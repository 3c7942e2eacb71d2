// Every stand-in game in the tests watches the plug-in: an error a Sim still holds when it goes (a
// native the game does not know, the wrong number of argument slots, another value where the
// game's call takes a fixed one, a null out-parameter or text) fails the test that made it. A test
// that provokes an error takes it with takeErrors.

#include <gtest/gtest.h>

#include <string>

#include "sim/Sim.h"

namespace {

class SimErrorsFailTests : public ::testing::Environment {
  public:
    void SetUp() override { sim::Sim::setLeftoverErrorReporter(&fail); }
    void TearDown() override { sim::Sim::setLeftoverErrorReporter(nullptr); }

  private:
    static void fail(const std::string& error) { ADD_FAILURE() << "the stand-in game: " << error; }
};

::testing::Environment* const simErrorsFailTests =
    ::testing::AddGlobalTestEnvironment(new SimErrorsFailTests);

}  // namespace
