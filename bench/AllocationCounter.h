#pragma once

#include <cstdint>

// Counts the plug-in's heap allocations: every allocation in the process except those the
// stand-in game makes while answering a native. The bench binary replaces the global operator
// new to keep the count.
std::uint64_t allocationCount();
