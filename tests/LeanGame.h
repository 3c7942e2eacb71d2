#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PluginGame.h"

inline constexpr sedrin::Vector3 leanPlayerAt = PluginGame::playerStart;
inline constexpr sedrin::Hash leanScenarioHash = sim::gameHash("WORLD_HUMAN_LEAN_BACK_WALL");
inline constexpr sedrin::Hash promptControlHash = sim::gameHash("INPUT_CONTEXT_Y");
// The game's four single-direction movement controls, in the order the lean asks them.
inline constexpr sedrin::Hash moveDown = 0xD27782E3;
inline constexpr sedrin::Hash moveUp = 0x8FD015D8;
inline constexpr sedrin::Hash moveLeft = 0x7065027D;
inline constexpr sedrin::Hash moveRight = 0xB4E465B4;
// The settle time the lean waits for, in frames of 20 ms.
inline constexpr int settleFrames = 25;

// The plug-in in the stand-in game for wall-lean tests, with the lean's own staging and readings.
struct LeanGame : PluginGame {
    // `ini` is the text of Sedrin.ini, for instance "LeanEnabled=0\n".
    explicit LeanGame(const std::string& ini = {}) : PluginGame(ini) {}

    // A flat wall across the player's view, its face `distance` metres in front of the player.
    void wallAhead(float distance) {
        constexpr float thickness = 0.2f;
        const float middle = leanPlayerAt.y + distance + thickness / 2.0f;
        world.addWall({leanPlayerAt.x - 10.0f, middle, 0.0f},
                      {leanPlayerAt.x + 10.0f, middle, 0.0f}, 3.0f, thickness);
    }

    // The Lean prompt as the game holds it now; null once deleted.
    const sim::Prompt* leanPrompt() const {
        return world.findPrompt(controller.poses().wallLean().prompt().prompt().handle());
    }

    bool promptShown() const {
        const sim::Prompt* prompt = leanPrompt();
        return prompt && prompt->onScreen();
    }

    // Ticks until the Lean prompt is on screen; false when it never shows within `limit` ticks.
    bool tickUntilOffered(int limit = 2 * settleFrames) {
        for (int i = 0; i < limit && !promptShown(); ++i)
            tick();
        return promptShown();
    }

    // The player holds `control` until the lean starts; false when it never does.
    bool completeHold(int limit = 5, sedrin::Hash control = promptControlHash) {
        const std::size_t started = sim.countCalls(sim::native("TASK::TASK_PERFORM_SEQUENCE"));
        world.holdControl(control);
        for (int i = 0; i < limit; ++i) {
            tick();
            if (sim.countCalls(sim::native("TASK::TASK_PERFORM_SEQUENCE")) > started) return true;
        }
        return false;
    }

    void startLeaning() { player().ped.scenario = leanScenarioHash; }

    // The wall lean's own line probes, of the map alone: the rail lean's probe the map and
    // objects, and other poses' more.
    std::size_t lineProbes() const {
        std::size_t probes = 0;
        for (const sim::CallRecord& call : sim.callsTo(
                 sim::native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE")))
            probes += call.i32(6) == sim::probeMap ? 1 : 0;
        return probes;
    }
    std::size_t capsuleProbes() const {
        return sim.countCalls(sim::native("SHAPETEST::START_SHAPE_TEST_CAPSULE"));
    }
    // The values the settle timer was set to, in order.
    std::vector<std::int32_t> settleTimerSets() const {
        std::vector<std::int32_t> values;
        for (const sim::CallRecord& call : sim.callsTo(sim::native("BUILTIN::SETTIMERB")))
            values.push_back(call.i32(0));
        return values;
    }
};
