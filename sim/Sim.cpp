#include "sim/Sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

thread_local bool answering = false;
void (*reportLeftoverError)(const std::string& error) = nullptr;

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::string argumentSlots(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " argument slot" : " argument slots");
}

}  // namespace

Sim::Sim(int frameMs) : frameMs_(frameMs) {
    current_ = this;
    for (const GameNative& row : gameNatives)
        natives_[row.hash].row = &row;
    installGameNatives(*this);
}

Sim::~Sim() {
    fiber_.reset();
    if (current_ == this) current_ = nullptr;
    if (reportLeftoverError) {
        for (const std::string& error : errors_)
            reportLeftoverError(error);
    }
}

void Sim::setLeftoverErrorReporter(void (*report)(const std::string& error)) {
    reportLeftoverError = report;
}

bool Sim::isAnswering() {
    return answering;
}

void Sim::noSimExists() {
    std::fputs("stand-in host: the plug-in called the host while no Sim exists\n", stderr);
    std::abort();
}
void Sim::answer(std::uint64_t hash, NativeHandler handler) {
    natives_[hash].handler = std::move(handler);
}

bool Sim::answers(std::uint64_t hash) const {
    const auto known = natives_.find(hash);
    return known != natives_.end() && known->second.handler;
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

void Sim::tooManyArguments() {
    error("too many arguments pushed for " + nativeName(pending_.hash));
}

std::uint64_t* Sim::answerFromWorld() {
    NativeCall& call = pending_;
    call.frame = frame_;
    const auto known = natives_.find(call.hash);
    if (known == natives_.end() || !known->second.handler) {
        if (recording_) trace_.push_back(call);
        error(known == natives_.end() ? "the game has no " + nativeName(call.hash)
                                      : "the stand-in has no answer for " + nativeName(call.hash));
        return call.result.data();
    }
    const GameNative* row = known->second.row;
    if (row) call.name = row->name;
    if (recording_) trace_.push_back(call);
    if (row && call.count != row->slots) {
        error(std::string(row->name) + " takes " + argumentSlots(row->slots) +
              "; the plug-in pushed " + std::to_string(call.count));
    }
    answering = true;
    known->second.handler(call);
    answering = false;
    if (call.wrongArgumentProblem) {
        error(nativeName(call.hash) + ": argument " + std::to_string(call.wrongArgument) + " " +
              call.wrongArgumentProblem);
    }
    if (keepingAnswers_) keptAnswers_.push_back(call.answer());
    return call.result.data();
}

void Sim::replay(std::vector<Answer> answers) {
    replay_ = std::move(answers);
    replayNext_ = 0;
    replaying_ = !replay_.empty();
}

void Sim::replayStrayed(std::uint64_t recordedHash) {
    error("replay: the plug-in called " + nativeName(pending_.hash) + " where " +
          nativeName(recordedHash) + " was recorded");
}

void Sim::error(std::string message) {
    if (std::find(errors_.begin(), errors_.end(), message) == errors_.end()) {
        errors_.push_back(std::move(message));
    }
}

// The game's name of a native, or its hash for one the game does not know.
std::string Sim::nativeName(std::uint64_t hash) const {
    const auto known = natives_.find(hash);
    if (known != natives_.end() && known->second.row) return std::string(known->second.row->name);
    return "native " + hex(hash);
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
