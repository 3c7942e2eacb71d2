#pragma once

namespace sedrin {

// The plug-in's script, registered with the host and resumed once per game frame. Never returns.
[[noreturn]] void ScriptMain();

}  // namespace sedrin
