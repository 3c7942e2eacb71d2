#pragma once

namespace sedrin {

class Prompt;

// What the wall lean leaves for the rest of the tick.
enum class Lean {
    Idle,  // no lean and no prompt on screen: the seat section runs
    Busy,  // the player leans, or the Lean prompt is on screen: the tick ends here
};

// The wall lean: offers the "Lean" prompt while the player stands still, on foot and unarmed
// with a wall close in front, and on a completed hold walks the player to the wall, turns them
// away from it and starts the game's lean-back scenario; a movement control ends the lean.
Lean wallLeanStep(Prompt& leanPrompt);

}  // namespace sedrin
