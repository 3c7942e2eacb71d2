/*
 * Tests Prompt against a Sim that stands in for the game's HUD natives: the order and arguments of
 * registration, what show and hide push, the latch that reports a completed hold once, and
 * registering again. PromptGame answers REGISTER_BEGIN with handles counting up from 31, and
 * answers the hold-completed query with a flag the test sets before each step. A test can
 * therefore drive completion row by row and read every call back from the trace.
 */
#include "world/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/GameNatives.h"
#include "sim/Sim.h"

namespace {

using sedrin::Prompt;
using sim::native;

// A game whose prompt reports completion as the test says.
struct PromptGame {
    sim::Sim sim;
    bool completed = false;

    // The first prompt registered gets 31 and the next gets 32, the handles the registerAgain test
    // expects.
    int nextHandle = 31;

    // The answers are installed before any Prompt exists, because a Prompt registers in its
    // constructor.
    PromptGame() {
        sim.answer(native("HUD::_UI_PROMPT_REGISTER_BEGIN"),
                   [this](sim::NativeCall& call) { call.returns(nextHandle++); });
        sim.answer(native("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED"),
                   [this](sim::NativeCall& call) { call.returns(completed); });
    }
};

TEST(Prompt, RegistersWithTheGameInOrder) {
    PromptGame game;
    Prompt prompt("Lean", 0xABCD);

    std::vector<std::string_view> names;
    for (const auto& call : game.sim.trace())
        names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{
                         "HUD::_UI_PROMPT_REGISTER_BEGIN", "HUD::_UI_PROMPT_SET_CONTROL_ACTION",
                         "MISC::VAR_STRING", "HUD::_UI_PROMPT_SET_TEXT",
                         "HUD::_UI_PROMPT_SET_GROUP", "HUD::_UI_PROMPT_SET_HOLD_MODE",
                         "HUD::_UI_PROMPT_SET_ATTRIBUTE", "HUD::_UI_PROMPT_REGISTER_END"}));
    // trace[1] carries the control 0xABCD. trace[2] (VAR_STRING) pushes 10, "LITERAL_STRING" and
    // the label. trace[4] to trace[6] carry the group, the hold mode and the attribute with its
    // value, exactly as they are recorded.
    const auto& trace = game.sim.trace();
    EXPECT_EQ(trace[1].u32(1), 0xABCDu);
    EXPECT_EQ(trace[2].u32(0), 10u);
    EXPECT_STREQ(trace[2].pointer<const char>(1), "LITERAL_STRING");
    EXPECT_STREQ(trace[2].pointer<const char>(2), "Lean");
    EXPECT_STREQ(trace[3].pointer<const char>(1), "Lean") << "the game text of the label";
    EXPECT_EQ(trace[4].u32(1), 0u);
    EXPECT_EQ(trace[5].u32(1), 1u);
    EXPECT_EQ(trace[6].u32(1), 18u);
    EXPECT_EQ(trace[6].u32(2), 1u);
    // The count guard keeps calls that push no arguments out of the check; every other HUD call
    // must target handle 31.
    for (const auto& call : trace) {
        if (call.name.starts_with("HUD::") && call.count > 0) {
            EXPECT_EQ(call.i32(0), 31) << call.name;
        }
    }
}

TEST(Prompt, ShowAndHidePushEnabledThenVisibleEveryTime) {
    PromptGame game;
    Prompt prompt("Lean", 1);
    // Clearing the trace drops the registration calls, so only the show and hide pushes are
    // compared.
    game.sim.clearTrace();

    // Showing twice pushes ENABLED and VISIBLE both times: the prompt does not skip a push when it
    // is already shown.
    prompt.show();
    prompt.show();
    prompt.hide();

    std::vector<std::pair<std::string_view, std::uint32_t>> pushed;
    for (const auto& call : game.sim.trace())
        pushed.emplace_back(call.name, call.u32(1));
    EXPECT_EQ(pushed, (std::vector<std::pair<std::string_view, std::uint32_t>>{
                          {"HUD::_UI_PROMPT_SET_ENABLED", 1},
                          {"HUD::_UI_PROMPT_SET_VISIBLE", 1},
                          {"HUD::_UI_PROMPT_SET_ENABLED", 1},
                          {"HUD::_UI_PROMPT_SET_VISIBLE", 1},
                          {"HUD::_UI_PROMPT_SET_ENABLED", 0},
                          {"HUD::_UI_PROMPT_SET_VISIBLE", 0},
                      }));
}

TEST(Prompt, HiddenPromptIsNeverCompletedAndAsksNothing) {
    PromptGame game;
    // The game says completed, yet a hidden prompt must answer false without calling any native,
    // as the empty trace proves.
    game.completed = true;
    Prompt prompt("Lean", 1);
    game.sim.clearTrace();
    EXPECT_FALSE(prompt.isCompleted());
    EXPECT_TRUE(game.sim.trace().empty());
}

TEST(Prompt, ReportsEachCompletedHoldOnceAndTheLatchSurvivesHiding) {
    enum Step { Show, Hide, Query };
    struct Row {
        Step step;
        bool gameSaysCompleted;
        bool answer;  // for queries
    };
    // A Show or Hide row also sets what the game says, so the query in the next row reads that
    // state.
    const Row rows[] = {
        {Query, true, false},  // hidden after construction
        {Show, false, false},  {Query, false, false},
        {Query, true, true},   {Query, true, false},  // still held: reported already
        {Hide, true, false},   {Query, true, false},  // hidden: false, latch kept
        {Show, true, false},   {Query, true, false},  // the latch survived hiding
        {Query, false, false},                        // released: the latch clears
        {Query, true, true},                          // a new hold is reported again
    };
    PromptGame game;
    Prompt prompt("Lean", 1);
    int row = 0;
    for (const Row& r : rows) {
        ++row;
        // The flag is set before every step, so the latch only clears on a query the game answers
        // with not completed.
        game.completed = r.gameSaysCompleted;
        switch (r.step) {
            case Show:
                prompt.show();
                break;
            case Hide:
                prompt.hide();
                break;
            case Query:
                EXPECT_EQ(prompt.isCompleted(), r.answer) << "row " << row;
                break;
        }
    }
}

// A new control or label: the game's prompt is deleted, and a new one registered in the same
// order as the first, hidden on our side and with a fresh latch. The game is handed the label
// where the prompt keeps it, whatever becomes of the text the caller passed.
TEST(Prompt, RegisteredAgainDeletesTheOldPromptThenRegistersANewOne) {
    PromptGame game;
    game.completed = true;
    Prompt prompt(std::string("Lean"), 0xABCD);
    // The hold is reported once, which sets the latch, and the prompt is hidden again, so the test
    // can show that registering again resets both.
    prompt.show();
    ASSERT_TRUE(prompt.isCompleted());
    prompt.hide();
    game.sim.clearTrace();

    // The label is a temporary that is destroyed after this call, so the pointer checked below
    // must point into the prompt's own copy.
    prompt.registerAgain(std::string("Oprzyj si\xC4\x99"), 0x1234);

    std::vector<std::pair<std::string_view, std::int32_t>> calls;
    for (const auto& call : game.sim.trace())
        calls.emplace_back(call.name, call.name.starts_with("HUD::") ? call.i32(0) : 0);
    // DELETE goes to the old handle 31 before REGISTER_BEGIN, and every later HUD call targets the
    // new handle 32.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string_view, std::int32_t>>{
                         {"HUD::_UI_PROMPT_DELETE", 31},
                         {"HUD::_UI_PROMPT_REGISTER_BEGIN", 0},
                         {"HUD::_UI_PROMPT_SET_CONTROL_ACTION", 32},
                         {"MISC::VAR_STRING", 0},
                         {"HUD::_UI_PROMPT_SET_TEXT", 32},
                         {"HUD::_UI_PROMPT_SET_GROUP", 32},
                         {"HUD::_UI_PROMPT_SET_HOLD_MODE", 32},
                         {"HUD::_UI_PROMPT_SET_ATTRIBUTE", 32},
                         {"HUD::_UI_PROMPT_REGISTER_END", 32}}));
    EXPECT_EQ(game.sim.trace()[2].u32(1), 0x1234u);
    const char* label = game.sim.trace()[3].pointer<const char>(2);
    // A pointer comparison, not a string one: the game must be handed prompt.label()'s buffer.
    EXPECT_EQ(label, prompt.label().c_str()) << "the label the prompt keeps";
    EXPECT_STREQ(label, "Oprzyj si\xC4\x99");
    EXPECT_FALSE(prompt.isShown());
    EXPECT_FALSE(prompt.isCompleted()) << "hidden";
    prompt.show();
    // The game still says completed, and the fresh latch lets the new prompt report it the first
    // time it is asked while shown.
    EXPECT_TRUE(prompt.isCompleted()) << "the new prompt's hold is reported";
}

}  // namespace
