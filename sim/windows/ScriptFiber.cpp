/*
 * Runs a body on a Win32 fiber of its own with a 1 MiB stack. resume switches the calling thread
 * into that fiber, first converting the thread to a fiber if it is not one yet, and yield switches
 * back to whichever fiber last resumed it. An exception the body throws is kept and rethrown from
 * that resume. Once the body has ended, resume does nothing.
 */
#include "sim/ScriptFiber.h"

#include <windows.h>

#include <utility>

namespace sim {

struct ScriptFiber::Context {
    void* script = nullptr;
    void* driver = nullptr;

    static void CALLBACK start(void* fiber) { static_cast<ScriptFiber*>(fiber)->runBody(); }
};

namespace {

void* currentFiber() {
    if (!IsThreadAFiber()) return ConvertThreadToFiber(nullptr);
// GetCurrentFiber reads the thread block through gs:, which GCC mistakes for an out-of-bounds read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    return GetCurrentFiber();
#pragma GCC diagnostic pop
}

}  // namespace

ScriptFiber::ScriptFiber(std::function<void()> body)
    : body_(std::move(body)), context_(std::make_unique<Context>()) {
    context_->script = CreateFiber(std::size_t{1} << 20, &Context::start, this);
}

ScriptFiber::~ScriptFiber() {
    if (context_->script) DeleteFiber(context_->script);
}

void ScriptFiber::runBody() {
    try {
        body_();
    } catch (...) {
        failure_ = std::current_exception();
    }
    ended_ = true;
    running_ = false;
    // A Win32 fiber must never return from its start routine.
    for (;;)
        SwitchToFiber(context_->driver);
}

void ScriptFiber::resume() {
    if (ended_) return;
    // This is taken anew at each resume, so yield and the body's end return to the current caller.
    context_->driver = currentFiber();
    running_ = true;
    SwitchToFiber(context_->script);
    running_ = false;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ScriptFiber::yield() {
    SwitchToFiber(context_->driver);
}

}  // namespace sim
