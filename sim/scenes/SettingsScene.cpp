// The plug-in starts in a game folder whose Sedrin.ini (tests/e2e/settings.ini) holds good lines
// and one bad line of each kind: the log reports the load and every bad line, in file order.

#include <fstream>
#include <string>
#include <vector>

#include "sim/Scenes.h"

namespace sim {
namespace {

// The messages in Tavrel.log, in order, without their time stamps.
std::vector<std::string> pluginLogMessages() {
    std::ifstream file("Tavrel.log", std::ios::binary);
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t stampEnd = line.find("] ");
        messages.push_back(stampEnd == std::string::npos ? line : line.substr(stampEnd + 2));
    }
    return messages;
}

}  // namespace

void settingsScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    plugin.load();
    log.say("plug-in loaded with the test Sedrin.ini");
    constexpr int kFrames = 40;  // the half-second wait and the start-up step, with time to spare
    sim.runFrames(kFrames);
    log.say("played " + std::to_string(kFrames) + " frames");

    const std::vector<std::string> expected = {
        "loading settings file: Sedrin.ini",
        "cannot parse line: HealthRestorationAmount 12, please make sure it is assembled of the "
        "correct format (<setting_name>=<settings_value>).",
        "cannot parse line: StaminaRestorationAmount=lots, value is not a number.",
        "cannot parse line: DeadEyeRestorationAmount=2147483648, value is out of range.",
        "settings file loaded",
    };
    const std::vector<std::string> messages = pluginLogMessages();
    log.expect(messages == expected,
               "Tavrel.log holds the load, each bad line of Sedrin.ini in file order, and the end "
               "of the load, and nothing else");

    plugin.unload();
    log.say("plug-in unloaded");
}

}  // namespace sim
