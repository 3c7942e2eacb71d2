#pragma once

#include <string>
#include <string_view>

#include "world/PromptNatives.h"

namespace sedrin {

// One of the game's on-screen input prompts: a label beside a control's glyph, completed by
// holding the control. Registered with the game once, and again only when its control or label
// changes.
class Prompt {
  public:
    // The prompt starts hidden on our side; the owner calls hide() or show() to bring the game's
    // prompt in line. The label is kept here for as long as the game holds the prompt that shows
    // it: the game may read it whenever it draws the prompt.
    Prompt(std::string_view label, Hash controlHash);
    // The game holds the label where this prompt keeps it, so the prompt stays where it is made.
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    // Deletes the game's prompt and registers a new one with `label` for the control
    // `controlHash`, hidden on our side as a new prompt is. Only while the prompt is hidden.
    void registerAgain(std::string_view label, Hash controlHash);

    void show();
    void hide();
    bool isShown() const { return visible_; }
    const std::string& label() const { return label_; }
    // The game's handle of the prompt, which changes when it is registered again.
    PromptHandle handle() const { return handle_; }
    // Whether the player has completed a hold of the prompt: each completed hold is reported
    // once. False while the prompt is hidden.
    bool isCompleted();

  private:
    void define(Hash controlHash);
    void applyState();

    std::string label_;
    PromptHandle handle_ = 0;
    bool visible_ = false;
    // A completed hold has been reported and the game has not yet reported the prompt as not
    // completed since: the game keeps a hold completed for as long as the control is held.
    bool completionReported_ = false;
};

}  // namespace sedrin
