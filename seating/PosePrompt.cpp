/*
 * Notes on each save whether the prompt's control or label changed, and later registers the prompt
 * anew from the settings while it is hidden.
 */
#include "seating/PosePrompt.h"

#include "world/ScriptNatives.h"

namespace sedrin {

PosePrompt::PosePrompt(const PoseSettings& settings)
    : prompt_(settings.promptText.view(), hashOfString(settings.control.c_str())),
      control_(settings.control) {}

void PosePrompt::useSettings(const PoseSettings& before, const PoseSettings& now) {
    // The flag is overwritten, not added to: a later save back to the registered values clears it
    // again.
    changed_ = control_ != now.control || now.promptText != prompt_.label();
    if (before.enabled && !now.enabled && prompt_.isShown()) prompt_.hide();
}

void PosePrompt::registerAgainIfChanged(const PoseSettings& settings) {
    if (!changed_ || prompt_.isShown()) return;
    changed_ = false;
    control_ = settings.control;
    prompt_.registerAgain(settings.promptText.view(), hashOfString(control_.c_str()));
    prompt_.hide();
}

}  // namespace sedrin
