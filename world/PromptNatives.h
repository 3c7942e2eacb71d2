#pragma once

// Natives that register and drive the game's on-screen input prompts.

#include "host/NativeCall.h"

namespace sedrin {

using PromptHandle = std::int32_t;

inline constexpr Native<PromptHandle> kBeginPromptDefinition{0x04F97DE45A519419,
                                                             "beginPromptDefinition"};
inline constexpr Native<void, PromptHandle, Hash> kSetPromptControl{0xB5352B7494A08258,
                                                                    "setPromptControl"};
inline constexpr Native<void, PromptHandle, GameText> kSetPromptText{0x5DD02A8318420DD7,
                                                                     "setPromptText"};
inline constexpr Native<void, PromptHandle, int, int> kSetPromptGroup{0x2F11D3A254169EA4,
                                                                      "setPromptGroup"};
inline constexpr Native<void, PromptHandle, int> kSetPromptStandardMode{0xCC6656799977741B,
                                                                        "setPromptStandardMode"};
inline constexpr Native<void, PromptHandle, int> kSetPromptHoldMode{0x94073D5CA3F16B7B,
                                                                    "setPromptHoldMode"};
inline constexpr Native<void, PromptHandle, int, bool> kSetPromptAttribute{0x560E76D5E2E1803F,
                                                                           "setPromptAttribute"};
inline constexpr Native<void, PromptHandle> kEndPromptDefinition{0xF7AA2696A22AD8B9,
                                                                 "endPromptDefinition"};
inline constexpr Native<void, PromptHandle, bool> kSetPromptEnabled{0x8A0FB4D03A630D21,
                                                                    "setPromptEnabled"};
inline constexpr Native<void, PromptHandle, bool> kSetPromptVisible{0x71215ACCFDE075EE,
                                                                    "setPromptVisible"};
inline constexpr Native<bool, PromptHandle, int> kPromptStandardCompleted{
    0xC92AC953F0A982AE, "promptStandardCompleted"};
inline constexpr Native<bool, PromptHandle> kPromptHoldCompleted{0xE0F65F0640EF0617,
                                                                 "promptHoldCompleted"};

// Starts registering a new prompt; the definition ends with endPromptDefinition.
inline PromptHandle beginPromptDefinition() {
    return call(kBeginPromptDefinition);
}
inline void setPromptControl(PromptHandle prompt, Hash control) {
    call(kSetPromptControl, prompt, control);
}
inline void setPromptText(PromptHandle prompt, GameText text) {
    call(kSetPromptText, prompt, text);
}
inline void setPromptGroup(PromptHandle prompt, int group) {
    call(kSetPromptGroup, prompt, group, 0);
}
// Press mode, completed on release of the control.
inline void setPromptStandardMode(PromptHandle prompt) {
    call(kSetPromptStandardMode, prompt, 1);
}
inline void setPromptHoldMode(PromptHandle prompt) {
    call(kSetPromptHoldMode, prompt, 1);
}
inline void setPromptAttribute(PromptHandle prompt, int attribute, bool on) {
    call(kSetPromptAttribute, prompt, attribute, on);
}
inline void endPromptDefinition(PromptHandle prompt) {
    call(kEndPromptDefinition, prompt);
}
inline void setPromptEnabled(PromptHandle prompt, bool enabled) {
    call(kSetPromptEnabled, prompt, enabled);
}
inline void setPromptVisible(PromptHandle prompt, bool visible) {
    call(kSetPromptVisible, prompt, visible);
}
inline bool promptStandardCompleted(PromptHandle prompt) {
    return call(kPromptStandardCompleted, prompt, 0);
}
inline bool promptHoldCompleted(PromptHandle prompt) {
    return call(kPromptHoldCompleted, prompt);
}

}  // namespace sedrin
