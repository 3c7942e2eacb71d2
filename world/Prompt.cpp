#include "world/Prompt.h"

#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// The prompt attribute that keeps it on screen beside others; set on all of ours.
constexpr int sharedScreenAttribute = 18;
// All our prompts sit in the game's default group.
constexpr int promptGroup = 0;

}  // namespace

Prompt::Prompt(std::string_view label, Hash controlHash) : label_(label) {
    define(controlHash);
}

void Prompt::registerAgain(std::string_view label, Hash controlHash) {
    deletePrompt(handle_);
    // The old label goes only now that no prompt of the game's shows it.
    label_ = label;
    visible_ = false;
    completionReported_ = false;
    define(controlHash);
}

void Prompt::define(Hash controlHash) {
    handle_ = beginPromptDefinition();
    setPromptControl(handle_, controlHash);
    setPromptText(handle_, makeLiteralString(label_.c_str()));
    setPromptGroup(handle_, promptGroup);
    setPromptHoldMode(handle_);
    setPromptAttribute(handle_, sharedScreenAttribute, true);
    endPromptDefinition(handle_);
}

void Prompt::show() {
    visible_ = true;
    applyState();
}

void Prompt::hide() {
    visible_ = false;
    applyState();
}

// Hiding a prompt disables it in the game too: a hidden prompt cannot be completed.
void Prompt::applyState() {
    setPromptEnabled(handle_, visible_);
    setPromptVisible(handle_, visible_);
}

bool Prompt::isCompleted() {
    if (!visible_) return false;
    if (!promptHoldCompleted(handle_)) {
        completionReported_ = false;
        return false;
    }
    if (completionReported_) return false;
    completionReported_ = true;
    return true;
}

}  // namespace sedrin
