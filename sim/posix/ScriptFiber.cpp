#include "sim/ScriptFiber.h"

#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {
namespace {

// AddressSanitizer is told of every switch between the driver's stack and the script's: without
// it, an exception unwound on the script's stack leaves the frames it left poisoned, and later
// calls at the same depth are reported as stack overflows.
#ifdef __SANITIZE_ADDRESS__
void startSwitch(void** fakeStack, const void* bottom, std::size_t size) {
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
}
void finishSwitch(void* fakeStack, const void** bottom, std::size_t* size) {
    __sanitizer_finish_switch_fiber(fakeStack, bottom, size);
}
#else
void startSwitch(void**, const void*, std::size_t) {}
void finishSwitch(void*, const void**, std::size_t*) {}
#endif

// The script's stack. 256 KB holds the plug-in many times over, under AddressSanitizer too, and
// keeps that sanitizer's clearing of the stack's shadow at each switch a plain memset of 32 KB:
// from 512 KB up it unmaps and maps the shadow again, twice a frame, which made a sanitized chaos
// run ten times slower.
constexpr std::size_t stackSize = std::size_t{256} << 10;

}  // namespace

struct ScriptFiber::Context {
    ucontext_t script{};
    ucontext_t driver{};
    std::vector<char> stack = std::vector<char>(stackSize);
    // For AddressSanitizer: each side's saved state, and the driver's stack.
    void* driverFakeStack = nullptr;
    void* scriptFakeStack = nullptr;
    const void* driverStack = nullptr;
    std::size_t driverStackSize = 0;

    // makecontext passes only int arguments, so the fiber's address comes in two halves.
    static void start(unsigned high, unsigned low) {
        const auto address = (static_cast<std::uintptr_t>(high) << 32) | low;
        reinterpret_cast<ScriptFiber*>(address)->runBody();
    }
};

ScriptFiber::ScriptFiber(std::function<void()> body)
    : body_(std::move(body)), context_(std::make_unique<Context>()) {
    getcontext(&context_->script);
    context_->script.uc_stack.ss_sp = context_->stack.data();
    context_->script.uc_stack.ss_size = context_->stack.size();
    context_->script.uc_link = &context_->driver;
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&context_->script, reinterpret_cast<void (*)()>(&Context::start), 2,
                static_cast<unsigned>(address >> 32), static_cast<unsigned>(address));
}

ScriptFiber::~ScriptFiber() = default;

void ScriptFiber::runBody() {
    finishSwitch(nullptr, &context_->driverStack, &context_->driverStackSize);
    try {
        body_();
    } catch (...) {
        failure_ = std::current_exception();
    }
    ended_ = true;
    running_ = false;
    // uc_link returns to the driver, for good.
    startSwitch(nullptr, context_->driverStack, context_->driverStackSize);
}

void ScriptFiber::resume() {
    if (ended_) return;
    running_ = true;
    startSwitch(&context_->driverFakeStack, context_->stack.data(), context_->stack.size());
    swapcontext(&context_->driver, &context_->script);
    finishSwitch(context_->driverFakeStack, nullptr, nullptr);
    running_ = false;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ScriptFiber::yield() {
    startSwitch(&context_->scriptFakeStack, context_->driverStack, context_->driverStackSize);
    swapcontext(&context_->script, &context_->driver);
    finishSwitch(context_->scriptFakeStack, &context_->driverStack, &context_->driverStackSize);
}

}  // namespace sim
