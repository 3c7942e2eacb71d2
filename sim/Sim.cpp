#include "sim/Sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

// Set only while a handler runs; it is per thread, so other threads never see it set.
thread_local bool answering = false;
// Shared by every Sim; while it is null, errors left at destruction are dropped silently.
void (*reportLeftoverError)(const std::string& error) = nullptr;

// Zero-padded to 16 digits, so 0xAB reads 0x00000000000000AB; 24 bytes hold "0x", 16 digits and
// the terminator.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::string argumentSlots(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " argument slot" : " argument slots");
}

// No padding: 0xAB stays 0xAB, matching how the game's fixed values read in messages.
std::string shortHex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

// What the game's calls take in a slot of fixed values: "the game's call takes 0x1", "the game's
// calls take 0x1, 0x10 or 0x11".
std::string taken(const ArgumentSlot& slot) {
    // The separator goes before each value after the first, and " or " before the last: for {0x1,
    // 0x10, 0x11}, i=1 adds ", " and i=2 adds " or ".
    if (slot.valueCount == 1) return "the game's call takes " + shortHex(slot.values[0]);
    std::string text = "the game's calls take ";
    for (std::size_t i = 0; i < slot.valueCount; ++i) {
        if (i > 0) text += i + 1 == slot.valueCount ? " or " : ", ";
        text += shortHex(slot.values[i]);
    }
    return text;
}

// Why the plug-in's slot `pushed` is not what the game's call takes there; empty when it is.
std::string unlikeTheGame(const ArgumentSlot& expected, std::uint64_t pushed) {
    // A Chosen slot takes any value, so it never yields a problem.
    switch (expected.kind) {
        case ArgumentSlot::Kind::Chosen:
            break;
        case ArgumentSlot::Kind::Value:
            if (!expected.takes(pushed)) return "is " + shortHex(pushed) + "; " + taken(expected);
            break;
        case ArgumentSlot::Kind::Text: {
            // A text slot carries the address of the C string the plug-in pushed, so it is read
            // back as a pointer.
            const auto* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(pushed));
            if (!text) return "is a null text; the game's call takes " + quoted(expected.text);
            if (std::string_view(text) != expected.text) {
                return "is " + quoted(text) + "; the game's call takes " + quoted(expected.text);
            }
            break;
        }
    }
    return {};
}

}  // namespace

// The newest Sim becomes current_. Rows are bound before installGameNatives so each handler joins
// its table row; operator[] creates the entries.
Sim::Sim(int frameMs) : frameMs_(frameMs) {
    current_ = this;
    for (const GameNative& row : gameNatives)
        natives_[row.hash].row = &row;
    installGameNatives(*this);
}

// Scripts and their fibers go first, while this Sim is still current. current_ is cleared only if
// no newer Sim has taken its place.
Sim::~Sim() {
    scripts_.clear();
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
    // An entry can hold a row with no handler; such a native is known but unanswered.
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
    auto script = std::make_unique<Script>();
    script->fiber = std::make_unique<ScriptFiber>(std::move(body));
    // Waking at now means the next step resumes it, since step advances the clock before it
    // compares.
    script->wakeAtMs = world.nowMs;
    scripts_.push_back(std::move(script));
}

std::size_t Sim::registeredScripts() const {
    return static_cast<std::size_t>(std::count_if(
        scripts_.begin(), scripts_.end(),
        [](const std::unique_ptr<Script>& script) { return script->entry && !script->ended; }));
}

std::vector<Sim::ScriptActivity> Sim::scriptActivity() const {
    std::vector<ScriptActivity> activity;
    for (const std::unique_ptr<Script>& script : scripts_) {
        if (!script->ended) activity.push_back(script->activity);
    }
    return activity;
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

// Counting scripts before the loop keeps any script registered during it from running until the
// next frame. A registered script gets its fiber lazily, on its first frame. Ended scripts are
// dropped after the loop, when no fiber is running.
void Sim::step() {
    ++frame_;
    world.advance(frameMs_);
    // A script registered while this frame's scripts run starts on the next frame.
    const std::size_t count = scripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script& script = *scripts_[i];
        if (script.ended) continue;
        if (!script.fiber) {
            script.fiber = std::make_unique<ScriptFiber>(script.entry);
            script.wakeAtMs = world.nowMs;
        }
        if (!script.fiber->hasEnded() && world.nowMs >= script.wakeAtMs) resume(script);
    }
    dropEndedScripts();
}

// Runs the script until it waits or ends, and counts the natives it calls meanwhile.
void Sim::resume(Script& script) {
    // The destructor also runs when resume rethrows the script's exception, so runningScript_ is
    // still reset and the calls still counted. For example, 100 before and 130 after adds 30.
    struct Running {
        Sim& sim;
        Script& script;
        std::uint64_t callsBefore;
        ~Running() {
            sim.runningScript_ = nullptr;
            script.activity.nativeCalls += sim.nativeCallCount_ - callsBefore;
        }
    } running{*this, script, nativeCallCount_};
    runningScript_ = &script;
    ++script.activity.resumes;
    script.fiber->resume();
}

void Sim::dropEndedScripts() {
    std::erase_if(scripts_, [](const std::unique_ptr<Script>& script) { return script->ended; });
}

void Sim::registerScript(ModuleHandle module, ScriptEntry entry) {
    recordHostCall("scriptRegister", 0);
    for (const std::unique_ptr<Script>& script : scripts_) {
        // A second registration from the same module is reported and adds nothing. The entry check
        // leaves out scripts that startScript began.
        if (script->entry && !script->ended && script->activity.module == module) {
            return error("scriptRegister: the module has a script registered already");
        }
    }
    auto script = std::make_unique<Script>();
    script->activity.module = module;
    script->entry = entry;
    scripts_.push_back(std::move(script));
}

void Sim::unregisterScript(ModuleHandle module) {
    recordHostCall("scriptUnregister", 0);
    for (const std::unique_ptr<Script>& script : scripts_) {
        // Scripts are only flagged here, because the running script's fiber may be the one being
        // unregistered and its stack is still in use.
        if (script->entry && script->activity.module == module) script->ended = true;
    }
    // A script may unregister one while it runs, even its own; its fiber goes once none runs.
    if (!runningScript_) dropEndedScripts();
}

void Sim::wait(std::uint32_t milliseconds) {
    recordHostCall("scriptWait", milliseconds);
    // With the clock at 1000 and wait(0), wakeAtMs is 1000, so the script resumes next frame once
    // the clock has moved past it.
    if (Script* script = runningScript_) {
        script->wakeAtMs = world.nowMs + milliseconds;
        script->fiber->yield();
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
    keyboardHandlers_.push_back(handler);
}

void Sim::unregisterKeyboard(KeyboardHandler handler) {
    recordHostCall("keyboardHandlerUnregister", 0);
    // Only the first matching handler is removed; a handler registered twice stays once.
    const auto found = std::find(keyboardHandlers_.begin(), keyboardHandlers_.end(), handler);
    if (found != keyboardHandlers_.end()) keyboardHandlers_.erase(found);
}

void Sim::tooManyArguments() {
    error("too many arguments pushed for " + nativeName(pending_.hash));
}

void Sim::beginAnswerFromWorld() {
    pending_.clearArguments();
    pending_.clearAnswer();
}

std::uint64_t* Sim::answerFromWorld() {
    NativeCall& call = pending_;
    call.frame = frame_;
    // The cache is looked up again whenever the last lookup missed, because last_ is then null.
    if (!last_ || call.hash != lastHash_) {
        const auto found = natives_.find(call.hash);
        last_ = found == natives_.end() ? nullptr : &found->second;
        lastHash_ = call.hash;
    }
    KnownNative* known = last_;
    if (!known || !known->handler) {
        // An unknown or unanswered call is still recorded. It returns its result slots as
        // beginAnswerFromWorld cleared them.
        if (recording_) trace_.push_back(call);
        error(!known ? "the game has no " + nativeName(call.hash)
                     : "the stand-in has no answer for " + nativeName(call.hash));
        return call.result.data();
    }
    const GameNative* row = known->row;
    if (row) call.name = row->name;
    if (recording_) trace_.push_back(call);
    // The trace copy is taken before the handler runs, so it holds the slots as the plug-in pushed
    // them.
    if (row) checkArguments(*row, call);
    {
        // Over when the handler returns, or throws: a scene may have the game fail a call.
        struct Answering {
            Answering() { answering = true; }
            ~Answering() { answering = false; }
        } whileAnswering;
        known->handler(call);
    }
    // Handlers report a bad out-parameter through the call, and it becomes an error here, after
    // the handler.
    if (call.wrongArgumentProblem) {
        error(nativeName(call.hash) + ": argument " + std::to_string(call.wrongArgument) + " " +
              call.wrongArgumentProblem);
    }
    if (keepingAnswers_) keptAnswers_.push_back(call.answer());
    return call.result.data();
}

void Sim::checkArguments(const GameNative& row, const CallRecord& call) {
    // A count mismatch is reported, but the shared prefix is still checked: with 3 taken and 2
    // pushed, slots 0 and 1 are compared.
    if (call.count != row.slots) {
        error(std::string(row.name) + " takes " + argumentSlots(row.slots) +
              "; the plug-in pushed " + std::to_string(call.count));
    }
    for (std::size_t i = 0; i < std::min(call.count, row.slots); ++i) {
        const std::string problem = unlikeTheGame(row.arguments[i], call.slots[i]);
        if (!problem.empty())
            error(std::string(row.name) + ": argument " + std::to_string(i) + " " + problem);
    }
}

void Sim::replay(std::vector<Answer> answers) {
    replay_ = std::move(answers);
    replayNext_ = replay_.begin();
    // An empty list turns replay off, handing the natives back to answerFromWorld.
    replaying_ = !replay_.empty();
    // The replayed calls left their slots as they pushed them: the world's answers expect every
    // slot past the pushed ones to read 0.
    pending_ = NativeCall{};
}

void Sim::replayStrayed(std::uint64_t recordedHash) {
    error("replay: the plug-in called " + nativeName(pending_.hash) + " where " +
          nativeName(recordedHash) + " was recorded");
}

void Sim::error(std::string message) {
    // The search is linear, so a message repeated over thousands of frames is stored once.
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

// Host calls go into the trace with their name and one argument slot, so they sit in order among
// the native calls.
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
