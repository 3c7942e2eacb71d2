#pragma once

#include "world/PromptNatives.h"

namespace sedrin {

// One of the game's on-screen input prompts: a label beside a control's glyph, completed by
// holding the control. Registered with the game once and kept for the life of the process.
class Prompt {
  public:
    // The label is handed to the game here and not kept. The prompt starts hidden on our side;
    // the owner calls hide() or show() to bring the game's prompt in line.
    Prompt(const char* label, Hash controlHash);

    void show();
    void hide();
    bool isShown() const { return visible_; }
    // Whether the player has completed a hold of the prompt: each completed hold is reported
    // once. False while the prompt is hidden.
    bool isCompleted();

  private:
    void applyState();

    PromptHandle handle_ = 0;
    bool visible_ = false;
    // A completed hold has been reported and the game has not yet reported the prompt as not
    // completed since: the game keeps a hold completed for as long as the control is held.
    bool completionReported_ = false;
};

}  // namespace sedrin
