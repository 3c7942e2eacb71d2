// The plug-in is loaded, waits half a second, starts, and then runs one pass per frame: each
// pass asks for the player's ped first and ends by yielding to the next frame.

#include <string>

#include "sim/Scenes.h"

namespace sim {

void spineScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    plugin.load();
    log.say("plug-in loaded");
    log.expect(sim.scriptRegistered(), "the plug-in registers its script");
    log.expect(sim.keyboardHandler() != nullptr, "the plug-in registers a keyboard callback");

    constexpr int frames = 300;
    sim.runFrames(frames);
    log.say("played " + std::to_string(frames) + " frames");

    const auto& trace = sim.trace();
    std::size_t firstWait = 0;
    while (firstWait < trace.size() && trace[firstWait].name != "scriptWait")
        ++firstWait;
    log.expect(firstWait < trace.size() && trace[firstWait].u32(0) == 500,
               "the script's first host call is scriptWait(500)");

    // After the start-up step, every pass of the loop is one frame: localPlayerPed first,
    // scriptWait(0) last.
    int passes = 0;
    bool passesInOrder = true;
    std::size_t passStart = 0;
    for (std::size_t i = firstWait + 1; i < trace.size(); ++i) {
        if (trace[i].name != "scriptWait") continue;
        if (passes > 0) {
            passesInOrder = passesInOrder &&
                            trace[passStart].hash == native("PLAYER::PLAYER_PED_ID") &&
                            trace[i].u32(0) == 0 && trace[i].frame == trace[passStart].frame;
        }
        ++passes;
        passStart = i + 1;
    }
    log.say("the script ran " + std::to_string(passes) + " passes");
    log.expect(passes >= frames - 500 / sim.frameMs() - 1, "the script runs once every frame");
    log.expect(passesInOrder,
               "each pass asks for the player's ped first and ends in scriptWait(0)");

    plugin.unload();
    log.say("plug-in unloaded");
    log.expect(!sim.scriptRegistered() && sim.keyboardHandler() == nullptr,
               "unloading unregisters the script and the keyboard callback");
}

}  // namespace sim
