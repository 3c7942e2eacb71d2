#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "sim/Sim.h"

namespace {
std::uint64_t allocations = 0;
}

std::uint64_t allocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    if (!sim::Sim::isAnswering()) ++allocations;
    // Zero bytes become one, so malloc has no reason to return null, and a null result always
    // means failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
