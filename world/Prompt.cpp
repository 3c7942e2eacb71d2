#include "world/Prompt.h"

#include "host/CoreNatives.h"

namespace sedrin {
namespace {

// The prompt attribute that keeps it on screen beside others; set on all of ours.
constexpr int kPromptAttribute = 18;

}  // namespace

Prompt::Prompt(const char* label, Hash controlHash, PromptMode mode)
    : label_(label), controlHash_(controlHash), mode_(mode) {
    handle_ = beginPromptDefinition();
    setPromptControl(handle_, controlHash_);
    setPromptText(handle_, makeLiteralString(label_));
    setPromptGroup(handle_, group_);
    if (mode_ == PromptMode::Standard) {
        setPromptStandardMode(handle_);
    } else {
        setPromptHoldMode(handle_);
    }
    setPromptAttribute(handle_, kPromptAttribute, true);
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
