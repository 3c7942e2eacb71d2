/*
 * Checks the seat controller's prompts through SeatingGame. Building the game must register six
 * hold-mode prompts on INPUT_CONTEXT_Y, each left hidden and disabled. With the lean enabled, a
 * whole visit to a chair must never make the Sit or Leave prompt visible or enabled. The sim's
 * trace of host calls is read back in order to see how each prompt was built.
 */
#include "seating/SeatController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SeatingGame.h"

namespace {

using sim::native;

TEST(SeatController, RegistersSitLeaveAndLeanHiddenOnTheContextControl) {
    SeatingGame game;

    // Each prompt asks for its control's hash afresh, right before it is registered.
    std::vector<std::string> steps;
    for (const sim::CallRecord& call : game.sim.trace()) {
        // GET_HASH_KEY's first argument is the control's name, and VAR_STRING's third is the label
        // text. Taken together with register-begin, these three calls show how each prompt is
        // built.
        if (call.hash == native("MISC::GET_HASH_KEY")) steps.push_back(call.pointer<const char>(0));
        if (call.hash == native("HUD::_UI_PROMPT_REGISTER_BEGIN")) steps.push_back("begin");
        if (call.hash == native("MISC::VAR_STRING")) steps.push_back(call.pointer<const char>(2));
    }
    // Then the poses' in the table's order: the rail's, the wall's, the ledge's, the ground's.
    const char* labels[] = {"Sit", "Leave", "Lean", "Lean", "Sit", "Sit"};
    std::vector<std::string> expected;
    for (const char* label : labels)
        expected.insert(expected.end(), {"INPUT_CONTEXT_Y", "begin", label});
    EXPECT_EQ(steps, expected);

    const auto& prompts = game.world.prompts();
    ASSERT_EQ(prompts.size(), std::size(labels));
    std::vector<int> handles;
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        EXPECT_EQ(prompts[i].text, labels[i]);
        EXPECT_EQ(prompts[i].control, sim::gameHash("INPUT_CONTEXT_Y")) << labels[i];
        EXPECT_TRUE(prompts[i].holdMode) << labels[i];
        EXPECT_TRUE(prompts[i].registered) << labels[i];
        EXPECT_FALSE(prompts[i].visible) << labels[i];
        EXPECT_FALSE(prompts[i].enabled) << labels[i];
        handles.push_back(prompts[i].handle);
    }
    std::vector<int> hidden;
    // Every SET_VISIBLE call must pass 0, and the handles must arrive in the same order the
    // prompts were registered.
    for (const sim::CallRecord& call : game.sim.callsTo(native("HUD::_UI_PROMPT_SET_VISIBLE"))) {
        EXPECT_EQ(call.u32(1), 0u);
        hidden.push_back(call.i32(0));
    }
    EXPECT_EQ(hidden, handles) << "hidden in the order they were registered";
}

// With the lean on, as shipped: whatever the player does at a chair, the game's own interaction
// does the sitting and our Sit and Leave prompts never show.
TEST(SeatController, SitAndLeaveNeverShowThroughAVisitToAChair) {
    SeatingGame game({"LeanEnabled=1"});
    const std::set<int> seatPrompts{game.world.promptWithText("Sit")->handle,
                                    game.world.promptWithText("Leave")->handle};
    // The player starts away from the seat and then walks to playerStart in front of it. Up to 500
    // ticks are allowed for the controller to pick up the seat's point.
    game.world.placePlayer({100.0f, 196.0f, 1.0f}, 0.0f);
    const sedrin::EntityHandle seat = game.seatInFront();
    game.world.walkPlayerTo(SeatingGame::playerStart);
    for (int i = 0; i < 500 && game.controller.seat().point == 0; ++i)
        game.tick();
    ASSERT_NE(game.controller.seat().point, 0);
    EXPECT_EQ(game.controller.seat().prop, seat);
    game.sitDown();
    game.ticks(600);  // 12 s seated
    game.world.standUp();
    game.world.walkPlayerTo({100.0f, 196.0f, 1.0f});
    game.ticks(300);
    // After walking back to the start and 300 more ticks, the controller no longer holds any seat
    // point.
    EXPECT_EQ(game.controller.seat().point, 0);

    for (const std::uint64_t hash :
         {native("HUD::_UI_PROMPT_SET_VISIBLE"), native("HUD::_UI_PROMPT_SET_ENABLED")}) {
        for (const sim::CallRecord& call : game.sim.callsTo(hash)) {
            // Only calls on the Sit and Leave handles are checked. Each of them must set visible
            // or enabled to 0, while calls on the lean prompts may show them.
            if (seatPrompts.contains(call.i32(0))) {
                EXPECT_EQ(call.u32(1), 0u) << call.name;
            }
        }
    }
    EXPECT_GT(game.world.player().ped.cores[sim::healthCore], 50) << "the visit itself worked";
}

}  // namespace
