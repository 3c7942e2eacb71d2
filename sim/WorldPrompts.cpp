// The game's input prompts. A prompt is on screen once registered, enabled and visible. Hold
// mode: it completes when its control has been held for the hold time while it was on screen,
// and reads completed for as long as the control stays held and the prompt on screen.

#include "sim/World.h"

#include <string>
#include <utility>

namespace sim {
namespace {

// Prompt handles start apart from entity and scenario point handles, so a mixed-up handle shows.
constexpr int firstPromptHandle = 101;

}  // namespace

int World::beginPrompt() {
    Prompt& prompt = prompts_.emplace_back();
    prompt.handle = firstPromptHandle + static_cast<int>(prompts_.size()) - 1;
    return prompt.handle;
}

void World::deletePrompt(int handle) {
    Prompt* prompt = findPrompt(handle);
    if (!prompt) return warn("_UI_PROMPT_DELETE: " + std::to_string(handle) + " is no prompt");
    if (prompt->onScreen()) {
        warn("_UI_PROMPT_DELETE: prompt \"" + prompt->text + "\" deleted while on screen");
    }
    prompt->deleted = true;
}

Prompt* World::findPrompt(int handle) {
    return const_cast<Prompt*>(std::as_const(*this).findPrompt(handle));
}

const Prompt* World::findPrompt(int handle) const {
    const int index = handle - firstPromptHandle;
    if (index < 0 || index >= static_cast<int>(prompts_.size())) return nullptr;
    const Prompt& prompt = prompts_[static_cast<std::size_t>(index)];
    return prompt.deleted ? nullptr : &prompt;
}

const Prompt* World::promptWithText(std::string_view text) const {
    for (const Prompt& prompt : prompts_) {
        if (prompt.text == text && !prompt.deleted) return &prompt;
    }
    return nullptr;
}

bool World::holdCompleted(int handle) const {
    const Prompt* prompt = findPrompt(handle);
    return prompt && prompt->holdMode && prompt->onScreen() && controlHeld(prompt->control) &&
           prompt->heldMs >= prompt->holdTimeMs;
}

void World::updatePromptHolds(int milliseconds) {
    for (Prompt& prompt : prompts_)
        prompt.heldMs =
            prompt.onScreen() && controlHeld(prompt.control) ? prompt.heldMs + milliseconds : 0;
}

}  // namespace sim
