#pragma once

namespace sedrin {

// The plug-in's script, registered with the host and resumed once per game frame. Never returns.
[[noreturn]] void ScriptMain();

// Gives back this copy's claim on the game process, when the library is unloaded, so that a copy
// loaded later runs again.
void releaseProcessClaim();

}  // namespace sedrin
