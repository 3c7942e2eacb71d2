#include "sim/ScriptFiber.h"

#include <ucontext.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace sim {

struct ScriptFiber::Context {
    ucontext_t script{};
    ucontext_t driver{};
    std::vector<char> stack = std::vector<char>(std::size_t{1} << 20);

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
    try {
        body_();
    } catch (...) {
        failure_ = std::current_exception();
    }
    ended_ = true;
    running_ = false;
    // uc_link returns to the driver.
}

void ScriptFiber::resume() {
    if (ended_) return;
    running_ = true;
    swapcontext(&context_->driver, &context_->script);
    running_ = false;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ScriptFiber::yield() {
    swapcontext(&context_->script, &context_->driver);
}

}  // namespace sim
