#pragma once

namespace sedrin {

class Prompt;

// What the wall lean leaves for the rest of the tick.
enum class Lean {
    Idle,  // no lean and no prompt on screen: the seat section runs
    Busy,  // the player leans, or the Lean prompt is on screen: the tick ends here
};

// A lean the plug-in started, followed until it is seen to end, so that movement still ends it
// once the player has turned the lean off in Sedrin.ini.
struct LeanProgress {
    bool started = false;      // the plug-in gave the player a lean
    bool seenLeaning = false;  // the player has been seen in the lean scenario since
    int ticksSinceStart = 0;   // ticks the lean took to begin, while the lean is turned off
};

// The wall lean: while `offerLean`, offers the "Lean" prompt while the player stands still, on
// foot and unarmed with a wall close in front, and on a completed hold walks the player to the
// wall, turns them away from it and starts the game's lean-back scenario; a movement control
// ends the lean. Without `offerLean` no prompt is offered and nothing is asked of the game,
// except of a lean the plug-in started, which still ends on movement.
Lean wallLeanStep(Prompt& leanPrompt, LeanProgress& progress, bool offerLean);

}  // namespace sedrin
