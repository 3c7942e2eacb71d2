#pragma once

// The one reader of Tavrel.log's messages, shared with the scenes; the settings tests and the
// fuzz target call it as logMessagesIn.

#include "sim/LogMessages.h"

using sim::logMessagesIn;
