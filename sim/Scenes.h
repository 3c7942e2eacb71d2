#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

#include "sim/Sim.h"

namespace sim {

// How a scene brings the plug-in in and out of the game: the native build calls its library
// entry directly, the Windows build loads and frees Sedrin.asi.
struct PluginLink {
    std::function<void()> load;
    std::function<void()> unload;
    // A second copy of the plug-in beside the first, with statics of its own: the Windows build
    // loads a copy of Sedrin.asi from another folder. Empty where the plug-in is linked into the
    // program, which holds one copy only.
    std::function<void()> loadSecond;
    std::function<void()> unloadSecond;
};

// What a scene reports: a readable timeline as it plays, and whether it played out.
class SceneLog {
  public:
    SceneLog(Sim& sim, std::ostream& out) : sim_(sim), out_(out) {}
    // One timeline line, stamped with the game's clock.
    void say(std::string_view text);
    // Checks one thing a player would see; a failed check is reported and fails the scene.
    bool expect(bool holds, std::string_view what);
    bool passed() const { return failures_ == 0; }
    std::ostream& out() { return out_; }

  private:
    Sim& sim_;
    std::ostream& out_;
    int failures_ = 0;
};

using Scene = void (*)(Sim& sim, const PluginLink& plugin, SceneLog& log);

// Plays the named scene in a fresh world and prints its timeline, the plug-in's log and a
// verdict. Returns 0 when every check of the scene held.
int runScene(std::string_view name, const PluginLink& plugin, std::ostream& out);

// The scenes, each in its own file under sim/scenes/.
void spineScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void demoScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void settingsScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void sitScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void benchScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void leanScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void leanPromptScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void chaosScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void playerFilesScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void twoCopiesScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void editorSavesScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void failedTickScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void groundSitScene(Sim& sim, const PluginLink& plugin, SceneLog& log);
void railAndLedgeScene(Sim& sim, const PluginLink& plugin, SceneLog& log);

}  // namespace sim
