#include "sim/Sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sim/NativeNames.h"

namespace sim {
namespace {

Sim* currentSim = nullptr;
thread_local bool answering = false;

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

Sim::Sim(int frameMs) : frameMs_(frameMs) {
    currentSim = this;
    installGameNatives(*this);
}

Sim::~Sim() {
    fiber_.reset();
    if (currentSim == this) currentSim = nullptr;
}

bool Sim::isAnswering() {
    return answering;
}

Sim& Sim::current() {
    if (!currentSim) {
        std::fputs("stand-in host: the plug-in called the host while no Sim exists\n", stderr);
        std::abort();
    }
    return *currentSim;
}

void Sim::answer(std::uint64_t hash, NativeHandler handler) {
    handlers_[hash] = std::move(handler);
}

std::vector<CallRecord> Sim::callsTo(std::uint64_t hash) const {
    std::vector<CallRecord> calls;
    for (const CallRecord& call : trace_) {
        if (call.hash == hash) calls.push_back(call);
    }
    return calls;
}

std::size_t Sim::countCalls(std::uint64_t hash) const {
    std::size_t count = 0;
    for (const CallRecord& call : trace_)
        count += call.hash == hash ? 1 : 0;
    return count;
}

void Sim::startScript(std::function<void()> body) {
    fiber_ = std::make_unique<ScriptFiber>(std::move(body));
    wakeAtMs_ = world.nowMs;
}

void Sim::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        step();
}

bool Sim::runUntil(const std::function<bool()>& done, std::int64_t limit) {
    for (std::int64_t i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void Sim::step() {
    ++frame_;
    world.advance(frameMs_);
    if (!fiber_ && registeredEntry_) startScript(registeredEntry_);
    if (fiber_ && !fiber_->hasEnded() && world.nowMs >= wakeAtMs_) fiber_->resume();
}

void Sim::registerScript(ModuleHandle, ScriptEntry entry) {
    recordHostCall("scriptRegister", 0);
    registeredEntry_ = entry;
}

void Sim::unregisterScript(ModuleHandle) {
    recordHostCall("scriptUnregister", 0);
    registeredEntry_ = nullptr;
    fiber_.reset();
}

void Sim::wait(std::uint32_t milliseconds) {
    recordHostCall("scriptWait", milliseconds);
    if (fiber_ && fiber_->isRunning()) {
        wakeAtMs_ = world.nowMs + milliseconds;
        fiber_->yield();
        return;
    }
    // Called outside any script, as a unit test calling plug-in code directly does: the game
    // plays on for the time asked, at least one frame.
    const std::int64_t until = world.nowMs + std::max<std::int64_t>(milliseconds, 1);
    while (world.nowMs < until) {
        ++frame_;
        world.advance(frameMs_);
    }
}

void Sim::registerKeyboard(KeyboardHandler handler) {
    recordHostCall("keyboardHandlerRegister", 0);
    keyboardHandler_ = handler;
}

void Sim::unregisterKeyboard(KeyboardHandler handler) {
    recordHostCall("keyboardHandlerUnregister", 0);
    if (keyboardHandler_ == handler) keyboardHandler_ = nullptr;
}

void Sim::beginNative(std::uint64_t hash) {
    pending_ = NativeCall{};
    pending_.hash = hash;
}

void Sim::push(std::uint64_t slot) {
    if (pending_.count == kMaxNativeArgs) {
        errors_.push_back("too many arguments pushed for native " + hex(pending_.hash));
        return;
    }
    pending_.slots[pending_.count++] = slot;
}

std::uint64_t* Sim::invoke() {
    NativeCall& call = pending_;
    call.name = gameNativeName(call.hash);
    call.frame = frame_;
    ++nativeCallCount_;
    answering = true;
    if (recording_) trace_.push_back(call);
    const auto handler = handlers_.find(call.hash);
    if (handler == handlers_.end()) {
        const std::string error = "the game has no native " + hex(call.hash);
        if (std::find(errors_.begin(), errors_.end(), error) == errors_.end()) {
            errors_.push_back(error);
        }
    } else {
        handler->second(call);
    }
    answering = false;
    return call.result.data();
}

void Sim::recordHostCall(std::string_view name, std::uint64_t argument) {
    if (!recording_) return;
    CallRecord call;
    call.name = name;
    call.slots[0] = argument;
    call.count = 1;
    call.frame = frame_;
    trace_.push_back(call);
}

}  // namespace sim
