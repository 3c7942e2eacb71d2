#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace sim {

// The script's own stack, as the host gives every script: the driver resumes it once per frame
// and the script yields back from inside scriptWait.
class ScriptFiber {
  public:
    explicit ScriptFiber(std::function<void()> body);
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber&) = delete;
    ScriptFiber& operator=(const ScriptFiber&) = delete;

    // Runs the script until it yields or ends; an exception that leaves the script is rethrown.
    void resume();
    // Called on the script's stack: hands control back to the driver.
    void yield();
    bool isRunning() const { return running_; }
    bool hasEnded() const { return ended_; }

    struct Context;

  private:
    // Where the script's stack begins: runs the body and records how it ended.
    void runBody();

    friend struct Context;

    std::function<void()> body_;
    std::unique_ptr<Context> context_;
    std::exception_ptr failure_;
    bool running_ = false;
    bool ended_ = false;
};

}  // namespace sim
