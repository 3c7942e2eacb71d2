#pragma once

#include <cstdint>

#include "world/PromptNatives.h"

namespace sedrin {

enum class PromptMode : std::int32_t {
    Standard = 0,  // a press completes it
    Hold = 1,      // a hold completes it; reported on every query while completed
    HoldOnce = 2,  // a hold completes it; each completed hold is reported once
};

// One of the game's on-screen input prompts: a label beside a control's glyph. Registered with
// the game once and kept for the life of the process.
class Prompt {
  public:
    // The label is handed to the game here and not kept. The prompt starts hidden on our side;
    // the owner calls hide() or show() to bring the game's prompt in line.
    Prompt(const char* label, Hash controlHash, PromptMode mode);

    void show();
    void hide();
    bool isShown() const { return visible_; }
    // Whether the player has completed the prompt; false while it is hidden.
    bool isCompleted();

  private:
    void applyState();

    PromptHandle handle_ = 0;
    // No operation turns a prompt off; hiding it disables it in the game too.
    bool enabled_ = true;
    bool visible_ = false;
    PromptMode mode_;
    // A completed hold has been reported and the game has not yet reported the prompt as not
    // completed since: the game keeps a hold completed for as long as the control is held.
    bool completionReported_ = false;
};

}  // namespace sedrin
