#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "sim/Sim.h"

namespace sim {

// The plug-in's prompts, in the order it registers them when it loads.
enum class PromptRow { Sit, Leave, RailLean, WallLean, LedgeSit, GroundSit };
inline constexpr std::size_t promptRows = 6;

// What a scene does as the player and watches as the player would: plays frames until something
// holds, walks the player, and finds the points and prompts the plug-in put into the world.
class SceneDriver {
  public:
    explicit SceneDriver(Sim& sim) : sim_(sim) {}

    // Runs after every frame the driver plays: the demo's picture follows the player, a scene
    // tells what it sees happen. Frames a scene plays on the Sim itself go unseen.
    void afterEachFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

    // Plays frames until `done` holds (checked before each frame), at most `seconds` of game
    // time; returns whether it held.
    bool playUntil(const std::function<bool()>& done, double seconds);
    void playFor(double seconds);
    // The player walks to `target`, at the walking pace; returns whether they got there within
    // 30 s.
    bool walkTo(Vector3 target);

    // The living scenario point on the prop, or on any prop; null when there is none.
    const ScenarioPoint* pointOn(EntityHandle prop) const;
    const ScenarioPoint* livingPoint() const;
    // Whether a prompt of this text is on the screen, whichever row it belongs to.
    bool promptShown(std::string_view text) const;
    // The row's prompt while it is registered, or null; the rail's and the wall's prompts are
    // both labelled Lean, the seat's, the ledge's and the ground's Sit.
    const Prompt* prompt(PromptRow row) const;
    bool promptShown(PromptRow row) const;
    bool leanShown() const { return promptShown(PromptRow::WallLean); }
    // Whether Tavrel.log in the working folder has the message since it held `from` bytes.
    static bool logged(std::string_view message, std::uintmax_t from = 0);

  private:
    Sim& sim_;
    std::function<void()> afterFrame_;
};

}  // namespace sim
