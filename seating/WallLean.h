#pragma once

namespace sedrin {

class Prompt;

// The wall lean: offers the "Lean" prompt while the player stands still, on foot and unarmed
// with a wall close in front, and on a completed hold walks the player to the wall, turns them
// away from it and starts the game's lean-back scenario; a movement control ends the lean.
// Returns whether the tick goes on to the seat section: false while the player leans or the
// prompt is on screen.
bool wallLeanStep(Prompt& leanPrompt);

}  // namespace sedrin
