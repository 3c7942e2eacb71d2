#pragma once

namespace sedrin {

// A claim on the game process that only one holder has at a time: a named object private to the
// process. Players sometimes leave one copy of the plug-in in the game folder and another in a
// subfolder that their loader also reads; the first copy whose script starts takes the claim and
// the others stay idle, so that cores do not rise twice as fast and two Lean prompts do not share
// a key.
class ProcessClaim {
  public:
    ProcessClaim() = default;
    ProcessClaim(const ProcessClaim&) = delete;
    ProcessClaim& operator=(const ProcessClaim&) = delete;

    // Takes the claim; true when this holder has it, now or from before.
    bool take();
    // Gives the claim back, if this holder has it, so that a copy loaded later can take it.
    void release();

  private:
    void* held_ = nullptr;
};

}  // namespace sedrin
