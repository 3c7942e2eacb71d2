#pragma once

#include "host/GameTypes.h"

namespace sedrin {

// The local player's ped as the game last reported it. The script loop refreshes it before every
// tick; everything else only reads it.
inline EntityHandle playerPed = 0;

}  // namespace sedrin
