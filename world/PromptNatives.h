#pragma once

// Natives that register and drive the game's on-screen input prompts.

#include "host/NativeCall.h"

namespace sedrin {

using PromptHandle = std::int32_t;

namespace native {
inline constexpr Native<PromptHandle> beginPromptDefinition{0x04F97DE45A519419};
inline constexpr Native<void, PromptHandle, Hash> setPromptControl{0xB5352B7494A08258};
inline constexpr Native<void, PromptHandle, GameText> setPromptText{0x5DD02A8318420DD7};
inline constexpr Native<void, PromptHandle, int, int> setPromptGroup{0x2F11D3A254169EA4};
inline constexpr Native<void, PromptHandle, int> setPromptHoldMode{0x94073D5CA3F16B7B};
inline constexpr Native<void, PromptHandle, int, bool> setPromptAttribute{0x560E76D5E2E1803F};
inline constexpr Native<void, PromptHandle> endPromptDefinition{0xF7AA2696A22AD8B9};
inline constexpr Native<void, PromptHandle, bool> setPromptEnabled{0x8A0FB4D03A630D21};
inline constexpr Native<void, PromptHandle, bool> setPromptVisible{0x71215ACCFDE075EE};
inline constexpr Native<bool, PromptHandle> promptHoldCompleted{0xE0F65F0640EF0617};
inline constexpr Native<void, PromptHandle> deletePrompt{0x00EDE88D4D13CF59};
}  // namespace native

// Starts registering a new prompt; the definition ends with endPromptDefinition.
inline PromptHandle beginPromptDefinition() {
    return call(native::beginPromptDefinition);
}
inline void setPromptControl(PromptHandle prompt, Hash control) {
    call(native::setPromptControl, prompt, control);
}
inline void setPromptText(PromptHandle prompt, GameText text) {
    call(native::setPromptText, prompt, text);
}
inline void setPromptGroup(PromptHandle prompt, int group) {
    call(native::setPromptGroup, prompt, group, /*tabIndex=*/0);
}
inline void setPromptHoldMode(PromptHandle prompt) {
    call(native::setPromptHoldMode, prompt, /*holdTimeMs=*/1);
}
inline void setPromptAttribute(PromptHandle prompt, int attribute, bool on) {
    call(native::setPromptAttribute, prompt, attribute, on);
}
inline void endPromptDefinition(PromptHandle prompt) {
    call(native::endPromptDefinition, prompt);
}
inline void setPromptEnabled(PromptHandle prompt, bool enabled) {
    call(native::setPromptEnabled, prompt, enabled);
}
inline void setPromptVisible(PromptHandle prompt, bool visible) {
    call(native::setPromptVisible, prompt, visible);
}
inline bool promptHoldCompleted(PromptHandle prompt) {
    return call(native::promptHoldCompleted, prompt);
}

// Takes the prompt off the game's books, as the game's own scripts do with prompts they are done
// with; the handle names nothing afterwards.
inline void deletePrompt(PromptHandle prompt) {
    call(native::deletePrompt, prompt);
}

}  // namespace sedrin
