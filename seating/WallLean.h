#pragma once

#include <cstddef>

#include "seating/PosePrompt.h"
#include "seating/PoseStep.h"
#include "support/Settings.h"

namespace sedrin {

// A lean the plug-in started, followed until it is seen to end, so that movement still ends it
// once the player has turned the lean off in Sedrin.ini.
struct LeanProgress {
    bool started = false;      // the plug-in gave the player a lean
    bool seenLeaning = false;  // the player has been seen in the lean scenario since
    int ticksSinceStart = 0;   // ticks the lean took to begin, while the lean is turned off
};

// The wall lean, the first pose at a spot. The spot fits where two diagonal probes meet a wall
// close in front; the player must have stood still, on foot and unarmed, half a second; the
// prompt's control and label are the player's (LeanControl, LeanPromptText); a completed hold
// walks the player to the wall, turns them away from it and starts the game's lean-back
// scenario, which says the player leans; a movement control ends it.
class WallLean {
  public:
    static constexpr std::size_t keys = 0;  // LeanEnabled, LeanControl, LeanPromptText
    // Its prompt on screen holds the seats back: a wall and a chair ahead offer the lean.
    static constexpr bool beforeSeats = true;

    explicit WallLean(const PoseSettings& settings) : prompt_(settings) {}

    // A lean under way holds the player, and movement ends it, even with the lean turned off
    // since it began. Asks nothing of the game with the lean off and none started.
    Attention tendUnderWay(const Settings& settings);
    // The lean's gates and settle timer, asked first on every tick the lean is on, and where the
    // player stands and faces once settled: left in `stillness` for every row. A gate that fails
    // hides the Lean prompt and restarts the settle timer.
    void glance(const Settings& settings, Stillness& stillness);
    // The Lean prompt, offered at a wall while the lean is on and the player settled: the tick
    // ends while it shows.
    Attention offer(const Settings& settings, Stillness& stillness);

    PosePrompt& prompt() { return prompt_; }
    const PosePrompt& prompt() const { return prompt_; }

  private:
    PosePrompt prompt_;
    LeanProgress progress_;
};

}  // namespace sedrin
