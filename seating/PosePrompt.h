#pragma once

#include "support/Settings.h"
#include "world/Prompt.h"

namespace sedrin {

// A pose's hold prompt: registered hidden at start-up with the control and label of the pose's
// settings, and registered again when the player saves others, but only while it is hidden and
// the player is in no pose, so that a prompt is never pulled from under the player.
class PosePrompt {
  public:
    explicit PosePrompt(const PoseSettings& settings);

    Prompt& prompt() { return prompt_; }
    const Prompt& prompt() const { return prompt_; }

    // The player saved Sedrin.ini: a pose turned off takes its prompt off the screen at once, and
    // another control or label is noted for registerAgainIfChanged.
    void useSettings(const PoseSettings& before, const PoseSettings& now);
    // Registers the prompt anew as `settings` say if they changed since it was registered and it is
    // hidden; the caller knows the player is in no pose.
    void registerAgainIfChanged(const PoseSettings& settings);

  private:
    Prompt prompt_;
    GameName control_;  // the name of the control the prompt was registered with
    // The player saved another control or label than the prompt was registered with. Compared
    // once a save rather than on every tick, where two texts compared would cost the idle tick a
    // twentieth of its time.
    bool changed_ = false;
};

}  // namespace sedrin
