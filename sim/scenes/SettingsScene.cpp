// The plug-in starts in a game folder whose Sedrin.ini (tests/e2e/settings.ini) holds good lines
// and one bad line of each kind: the log reports the load and every bad line, in file order, and
// names the key a misspelt one likely stands for.

#include <string>
#include <vector>

#include "sim/LogMessages.h"
#include "sim/Scenes.h"

namespace sim {

void settingsScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    const std::uintmax_t logStart = logFileSize();
    plugin.load();
    log.say("plug-in loaded with the test Sedrin.ini");
    constexpr int frames = 40;  // the half-second wait and the start-up step, with time to spare
    sim.runFrames(frames);
    log.say("played " + std::to_string(frames) + " frames");

    const std::vector<std::string> expected = {
        "loading settings file: Sedrin.ini",
        "cannot parse line: HealthRestorationAmount 12, please make sure it is assembled of the "
        "correct format (<setting_name>=<settings_value>).",
        "cannot parse line: StaminaRestorationAmount=lots, value is not a number.",
        "cannot parse line: DeadEyeRestorationAmount=2147483648, value is out of range.",
        "cannot parse line: LeanPrompttext=Anlehnen, value is not a number.",
        "unknown setting in Sedrin.ini: LeanPrompttext (did you mean LeanPromptText?)",
        "settings file loaded",
    };
    const std::vector<std::string> messages = logMessagesSince(logStart);
    log.expect(
        messages == expected,
        "this run logged the load, each bad line of Sedrin.ini in file order, and the end of "
        "the load, and nothing else");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
