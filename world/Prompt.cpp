#include "world/Prompt.h"

#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// The prompt attribute that keeps it on screen beside others; set on all of ours.
constexpr int sharedScreenAttribute = 18;
// All our prompts sit in the game's default group.
constexpr int promptGroup = 0;

}  // namespace

Prompt::Prompt(const char* label, Hash controlHash, PromptMode mode) : mode_(mode) {
    handle_ = beginPromptDefinition();
    setPromptControl(handle_, controlHash);
    setPromptText(handle_, makeLiteralString(label));
    setPromptGroup(handle_, promptGroup);
    if (mode_ == PromptMode::Standard) {
        setPromptStandardMode(handle_);
    } else {
        setPromptHoldMode(handle_);
    }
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

void Prompt::applyState() {
    setPromptEnabled(handle_, visible_ && enabled_);
    setPromptVisible(handle_, visible_);
}

bool Prompt::isCompleted() {
    if (!enabled_ || !visible_) return false;
    switch (mode_) {
        case PromptMode::Standard:
            return promptStandardCompleted(handle_);
        case PromptMode::Hold:
            return promptHoldCompleted(handle_);
        case PromptMode::HoldOnce:
            break;
    }
    if (!promptHoldCompleted(handle_)) {
        completionReported_ = false;
        return false;
    }
    if (completionReported_) return false;
    completionReported_ = true;
    return true;
}

}  // namespace sedrin
