#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/HostApi.h"
#include "sim/GameNatives.h"
#include "sim/NativeCall.h"
#include "sim/ScriptFiber.h"
#include "sim/World.h"

namespace sim {

// The stand-in for ScriptHookRDR2 and the game behind it. While a Sim exists it is the host that
// the plug-in's calls reach: it answers natives by hash from its world, records every call, and
// runs each registered script on a fiber of its own, one resume per frame.
class Sim {
  public:
    explicit Sim(int frameMs = 20);
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    // The host that the C entry points forward to; there must be one.
    static Sim& current() {
        if (!current_) noSimExists();
        return *current_;
    }

    World world;

    // Natives. A handler set here replaces the world's answer for that hash; a hash missing from
    // gameNatives becomes a native the game knows, without a check of its argument slots.
    void answer(std::uint64_t hash, NativeHandler handler);
    // Whether the game answers the native.
    bool answers(std::uint64_t hash) const;
    const std::vector<CallRecord>& trace() const { return trace_; }
    std::vector<CallRecord> callsTo(std::uint64_t hash) const;
    std::size_t countCalls(std::uint64_t hash) const;
    void clearTrace() { trace_.clear(); }
    // Recording costs an allocation now and then; benchmarks turn it off.
    void setRecording(bool on) { recording_ = on; }
    // Every native call made while this Sim exists, recorded or not.
    std::uint64_t nativeCallCount() const { return nativeCallCount_; }
    // True while the game is answering a native: lets a benchmark tell the plug-in's own heap
    // allocations from the stand-in's.
    static bool isAnswering();

    // What the plug-in did wrong, each told once: a native the game does not know, a native
    // pushed more or fewer argument slots than the game takes, another value in a slot where the
    // game's call takes a fixed one (gameNatives), a null out-parameter or text.
    const std::vector<std::string>& errors() const { return errors_; }
    // Hands over the errors, for a test that provokes them; the Sim holds none afterwards.
    std::vector<std::string> takeErrors() { return std::exchange(errors_, {}); }
    // Called with each error a Sim still holds when it goes; tests set it to fail the test.
    static void setLeftoverErrorReporter(void (*report)(const std::string& error));

    // Replay: from here on every native the plug-in calls is given the next of `answers`, over
    // and over, with nothing behind them: the recorded result slots and out-parameter values,
    // no world, no trace, no checks but that the natives come in the recorded order. Empty
    // answers hand the natives back to the world.
    void replay(std::vector<Answer> answers);
    // While on, every answer the world gives is kept for takeAnswers.
    void keepAnswers(bool on) { keepingAnswers_ = on; }
    std::vector<Answer> takeAnswers() { return std::exchange(keptAnswers_, {}); }

    // The scripts. The host keeps one script per registered module and resumes each once per
    // frame, in the order they were registered, while its wait is over. startScript runs `body`
    // as the host runs a registered script, owned by no module; a script registered through
    // scriptRegister is started on the first frame after it.
    void startScript(std::function<void()> body);
    void runFrames(std::int64_t count);
    // Plays frames until `done` holds (checked before each frame) or `limit` frames have passed;
    // returns whether `done` held.
    bool runUntil(const std::function<bool()>& done, std::int64_t limit);
    std::int64_t frame() const { return frame_; }
    int frameMs() const { return frameMs_; }
    // Whether any module has a script registered, and how many do.
    bool scriptRegistered() const { return registeredScripts() > 0; }
    std::size_t registeredScripts() const;
    // What one script has done: how often it was resumed and how many natives it called while
    // it ran.
    struct ScriptActivity {
        ModuleHandle module = nullptr;  // null for a script startScript began
        std::int64_t resumes = 0;
        std::uint64_t nativeCalls = 0;
    };
    // Every script the host runs, in the order they run.
    std::vector<ScriptActivity> scriptActivity() const;
    // The first keyboard callback registered, and all of them in the order they came.
    KeyboardHandler keyboardHandler() const {
        return keyboardHandlers_.empty() ? nullptr : keyboardHandlers_.front();
    }
    const std::vector<KeyboardHandler>& keyboardHandlers() const { return keyboardHandlers_; }

    // The host functions, as the plug-in calls them.
    void registerScript(ModuleHandle module, ScriptEntry entry);
    void unregisterScript(ModuleHandle module);
    void wait(std::uint32_t milliseconds);
    void registerKeyboard(KeyboardHandler handler);
    void unregisterKeyboard(KeyboardHandler handler);
    // The native calls are inline, so that a replayed call costs little beyond the call itself:
    // a replay reads back no slot but the out-parameters this call pushed and answers from the
    // recording, so it clears nothing; the world's answers clear the last call out of line.
    void beginNative(std::uint64_t hash) {
        pending_.hash = hash;
        if (replaying_) {
            pending_.count = 0;
        } else {
            beginAnswerFromWorld();
        }
    }
    void push(std::uint64_t slot) {
        if (pending_.count == maxNativeArgs) return tooManyArguments();
        pending_.slots[pending_.count++] = slot;
    }
    std::uint64_t* invoke() {
        ++nativeCallCount_;
        return replaying_ ? answerFromReplay() : answerFromWorld();
    }

  private:
    struct KnownNative {
        const GameNative* row = nullptr;  // null for a native a test added
        NativeHandler handler;
    };

    // One script the host runs, on its own fiber, started on the first frame after it came.
    struct Script {
        ScriptActivity activity;
        ScriptEntry entry = nullptr;  // null for a script startScript began
        std::unique_ptr<ScriptFiber> fiber;
        std::int64_t wakeAtMs = 0;
        // Unregistered: it is resumed no more, and goes as soon as no script runs.
        bool ended = false;
    };

    void step();
    void resume(Script& script);
    void dropEndedScripts();
    void recordHostCall(std::string_view name, std::uint64_t argument);
    // Out of line, so that a replayed call does not pay for the registers it takes.
    [[gnu::noinline]] void beginAnswerFromWorld();
    std::uint64_t* answerFromWorld();
    // Reports each way in which `call` pushed other slots than the game's call takes.
    void checkArguments(const GameNative& row, const CallRecord& call);
    std::uint64_t* answerFromReplay() {
        Answer& answer = *replayNext_;
        if (++replayNext_ == replay_.end()) replayNext_ = replay_.begin();
        if (answer.hash != pending_.hash) replayStrayed(answer.hash);
        for (std::size_t i = 0; i < answer.writeCount; ++i) {
            const OutWrite& write = answer.writes[i];
            if (write.argument >= pending_.count) continue;  // strayed: reported above
            if (void* where = pending_.pointer<void>(write.argument)) write.writeTo(where);
        }
        return answer.result.data();
    }
    void replayStrayed(std::uint64_t recordedHash);
    void tooManyArguments();
    [[noreturn]] static void noSimExists();
    void error(std::string message);
    std::string nativeName(std::uint64_t hash) const;

    int frameMs_;
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, KnownNative> natives_;
    // The native answered last, looked up once for a run of calls to it: a seat list's load asks
    // the game's hash of each of 10,000 names, and each lookup in natives_ takes a division.
    // natives_ only grows, and its elements stay where they are as it does.
    std::uint64_t lastHash_ = 0;
    KnownNative* last_ = nullptr;
    std::vector<CallRecord> trace_;
    std::vector<std::string> errors_;
    bool recording_ = true;
    std::uint64_t nativeCallCount_ = 0;
    NativeCall pending_;
    bool replaying_ = false;
    std::vector<Answer> replay_;
    std::vector<Answer>::iterator replayNext_;
    bool keepingAnswers_ = false;
    std::vector<Answer> keptAnswers_;
    std::vector<std::unique_ptr<Script>> scripts_;
    Script* runningScript_ = nullptr;
    std::vector<KeyboardHandler> keyboardHandlers_;

    static inline Sim* current_ = nullptr;
};

// Installs the world's answers to every native the game offers the plug-in.
void installGameNatives(Sim& sim);

}  // namespace sim
