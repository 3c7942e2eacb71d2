#include "sim/SceneDriver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sim/LogMessages.h"

namespace sim {

bool SceneDriver::playUntil(const std::function<bool()>& done, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * 1000.0 / sim_.frameMs());
    for (std::int64_t i = 0; i < frames && !done(); ++i) {
        sim_.runFrames(1);
        if (afterFrame_) afterFrame_();
    }
    return done();
}

void SceneDriver::playFor(double seconds) {
    playUntil([] { return false; }, seconds);
}

bool SceneDriver::walkTo(Vector3 target) {
    sim_.world.walkPlayerTo(target);
    return playUntil([this] { return !sim_.world.playerWalking(); }, 30.0);
}

const ScenarioPoint* SceneDriver::pointOn(EntityHandle prop) const {
    for (const ScenarioPoint& point : sim_.world.scenarioPoints()) {
        if (point.exists && point.entity == prop) return &point;
    }
    return nullptr;
}

const ScenarioPoint* SceneDriver::livingPoint() const {
    for (const ScenarioPoint& point : sim_.world.scenarioPoints()) {
        if (point.exists) return &point;
    }
    return nullptr;
}

bool SceneDriver::promptShown(std::string_view text) const {
    // Two prompts may share a label (the seat's Sit and the ground's): any of them on screen.
    const std::vector<Prompt>& prompts = sim_.world.prompts();
    return std::any_of(prompts.begin(), prompts.end(), [&](const Prompt& prompt) {
        return prompt.text == text && prompt.onScreen();
    });
}

const Prompt* SceneDriver::prompt(PromptRow row) const {
    // The plug-in registers a prompt again by deleting it and registering its successor at once,
    // so each prompt past the first set takes the place of the prompt deleted in turn; the
    // deletions when the plug-in unloads come after every successor.
    const std::vector<Prompt>& prompts = sim_.world.prompts();
    std::size_t index = static_cast<std::size_t>(row);
    std::size_t successor = promptRows;
    for (const CallRecord& deletion : sim_.callsTo(native("HUD::_UI_PROMPT_DELETE"))) {
        if (successor >= prompts.size() || index >= prompts.size()) break;
        if (prompts[index].handle == deletion.i32(0)) index = successor;
        ++successor;
    }
    if (index >= prompts.size() || prompts[index].deleted) return nullptr;
    return &prompts[index];
}

bool SceneDriver::promptShown(PromptRow row) const {
    const Prompt* shown = prompt(row);
    return shown && shown->onScreen();
}

bool SceneDriver::logged(std::string_view message, std::uintmax_t from) {
    const std::vector<std::string> messages = logMessagesSince(from);
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

}  // namespace sim
