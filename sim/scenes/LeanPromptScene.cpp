// The player makes the Lean prompt their own while the game runs: leaning against a wall with the
// prompt as shipped, they save Sedrin.ini with the control INPUT_CONTEXT_X (R) and a Polish label.
// The lean goes on undisturbed; once it ends, the old prompt is deleted and the new one
// registered, and back at the wall the prompt shows the new label and answers R, not E.

#include <fstream>
#include <string>

#include "sim/GameHash.h"
#include "sim/LogMessages.h"
#include "sim/SceneDriver.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr float wallFaceY = 204.0f;
// 0.6 m short of the wall, facing it: close enough for both diagonal probes.
constexpr Vector3 beforeWall{100.0f, wallFaceY - 0.6f, pedRootHeight};
constexpr Hash leanScenario = gameHash("WORLD_HUMAN_LEAN_BACK_WALL");
constexpr Hash contextY = gameHash("INPUT_CONTEXT_Y");  // E
constexpr Hash contextX = gameHash("INPUT_CONTEXT_X");  // R
constexpr Hash moveUpOnly = 0x8FD015D8;                 // the stick pushed forward
// "Lean against" in Polish: its last letter takes two bytes of UTF-8.
constexpr const char* polishLabel = "Oprzyj si\xC4\x99";

void write(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

void leanPromptScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    World& world = sim.world;
    const SceneDriver driver(sim);
    // The wall lean's prompt: the rail's, registered before it, is labelled Lean too.
    const auto wallPrompt = [&driver] { return driver.prompt(PromptRow::WallLean); };
    const auto shown = [&driver, &wallPrompt](const char* label) {
        return [&driver, &wallPrompt, label] {
            return driver.leanShown() && wallPrompt()->text == label;
        };
    };
    const auto leans = [&sim] { return sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")); };
    const auto deletions = [&sim] { return sim.countCalls(native("HUD::_UI_PROMPT_DELETE")); };
    const auto leaning = [&world] { return world.player().ped.scenario == leanScenario; };
    // Holds `control` for a second, or until a lean is handed to the player.
    const auto hold = [&](Hash control) {
        const std::size_t before = leans();
        world.holdControl(control);
        sim.runUntil([&] { return leans() > before; }, 50);
        world.releaseControl(control);
        return leans() > before;
    };

    write("Sedrin.ini", "LeanEnabled=1\n");
    world.addWall({90.0f, wallFaceY + 0.1f, 0.0f}, {110.0f, wallFaceY + 0.1f, 0.0f}, 3.0f, 0.2f);
    world.placePlayer(beforeWall, 0.0f);
    plugin.load();
    log.say("plug-in loaded; the player stands at a wall, facing it");
    log.expect(sim.runUntil(shown("Lean"), 100), "the Lean prompt shows");
    const Prompt* shipped = wallPrompt();
    const int shippedHandle = shipped ? shipped->handle : 0;
    log.expect(shipped && shipped->control == contextY, "the Lean prompt answers to E");
    log.expect(hold(contextY), "holding E starts the lean");
    log.expect(sim.runUntil(leaning, 300), "the player leans against the wall");
    log.say("the player leans against the wall");

    write("Sedrin.ini",
          std::string("LeanControl=INPUT_CONTEXT_X\r\nLeanPromptText=") + polishLabel + "\r\n");
    log.say(std::string("the player saves Sedrin.ini with LeanControl=INPUT_CONTEXT_X and "
                        "LeanPromptText=") +
            polishLabel);
    sim.runFrames(100);
    log.expect(logMessagesSince(0).back() == "settings file loaded",
               "the plug-in loads Sedrin.ini again");
    log.expect(leaning() && deletions() == 0 && wallPrompt(),
               "the lean goes on and the Lean prompt stays registered while the player leans");

    world.holdControl(moveUpOnly);
    sim.runFrames(1);
    world.releaseControl(moveUpOnly);
    log.say("the player pushes the stick forward; the lean ends");
    log.expect(sim.runUntil([&] { return deletions() > 0; }, 5),
               "the old Lean prompt is deleted right after the lean ends");
    const std::vector<CallRecord> deleted = sim.callsTo(native("HUD::_UI_PROMPT_DELETE"));
    log.expect(deleted.size() == 1 && deleted.front().i32(0) == shippedHandle,
               "the prompt deleted is the old Lean prompt, once");
    const Prompt* own = wallPrompt();
    log.expect(
        own && own->text == polishLabel && own->control == contextX && own->handle != shippedHandle,
        std::string("a prompt labelled ") + polishLabel +
            " is registered for INPUT_CONTEXT_X in its place");
    log.say(std::string("plug-in: the Lean prompt is registered again: ") + polishLabel + ", R");

    world.placePlayer(beforeWall, 0.0f);
    log.say("the player turns to face the wall again");
    log.expect(sim.runUntil(shown(polishLabel), 100),
               std::string("the prompt shows ") + polishLabel);
    log.expect(!hold(contextY), "holding E does nothing any more");
    log.expect(hold(contextX), "holding R starts the lean");
    log.expect(sim.runUntil(leaning, 300), "the player leans against the wall again");
    log.say("the player holds R and leans against the wall again");
    log.expect(deletions() == 1, "no prompt is deleted again");
    for (const std::string& warning : world.warnings())
        log.expect(false, "the game noted: " + warning);

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
