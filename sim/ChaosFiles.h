#pragma once

// The player's two files in a chaos run: Sedrin.ini and SedrinSeats.txt drawn at random for the
// seed, placed in the game folder before the plug-in starts, and rewritten, saved again unchanged
// or deleted at random moments while it runs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class PlayerFile { Settings, SeatList };

inline constexpr std::array<PlayerFile, 2> playerFiles{PlayerFile::Settings, PlayerFile::SeatList};

// The file's name in the game folder.
const char* fileNameOf(PlayerFile file);

// What the plug-in holds once it has loaded a Sedrin.ini, as far as a chaos run looks.
struct LoadedSettings {
    bool leanEnabled = true;   // LeanEnabled, on unless the file turns it off
    bool reportProps = false;  // ReportProps or its older name ReportUnlistedProps, the last
                               // good line of either; off unless the file turns it on
};

// Where a seat's scenario point goes on its prop, and the scenario it offers, as a good seat
// line gives them; the built-in placement for the fields the line leaves out.
struct DrawnPlacement {
    float height = 0.5f;     // metres above the prop's origin
    float forward = 0.0f;    // metres along the prop's front
    float heading = 180.0f;  // degrees in the prop's frame
    std::string scenario = "PROP_PLAYER_SEAT_CHAIR_GENERIC";
    int seats = 0;  // how many sit along the prop; 0: as many as its width holds
    // height=surface: the point goes on the seat's surface as the game's probe meets it, at
    // `height` where the probe finds none.
    bool onSurface = false;

    auto operator<=>(const DrawnPlacement&) const = default;
};

// One of the player's files as drawn.
struct DrawnFile {
    std::optional<std::string> bytes;  // none: the game folder has no such file
    std::string form;                  // how it is saved: line ends, byte-order mark
};

// Draws the files from a generator of their own, so that one seed writes the same files at the
// same frames natively and under Wine, whatever the game's answers draw.
class ChaosFiles {
  public:
    // A change comes this many frames apart on average: files are written rarely, as players do.
    static constexpr std::int64_t meanFramesBetweenChanges = 300;

    explicit ChaosFiles(std::uint32_t seed);

    // Writes both files' first draw into the working folder, replacing what a run before left.
    void placeAtStart();

    // Called once a frame after the plug-in has started. Now and then rewrites one file with a
    // new draw (which may be no file), or saves it again as it is; each write gets a write time
    // later than any before, so that the plug-in sees a change even when the size stays. The
    // file that changed on this frame, if one did.
    std::optional<PlayerFile> changeOnFrame(std::int64_t frame);

    const DrawnFile& current(PlayerFile file) const { return files_[index(file)]; }
    bool exists(PlayerFile file) const { return current(file).bytes.has_value(); }
    // What the plug-in holds after loading Sedrin.ini as it is now (the built-in values when
    // there is none).
    LoadedSettings settings() const { return settings_; }
    // The built-in placement and every one a good line of a drawn seat list gave, this run.
    const std::set<DrawnPlacement>& placements() const { return placements_; }
    // A pose's prompt as Sedrin.ini may set it: the built-in control and label, and every one a
    // good line of a drawn Sedrin.ini gave, this run; and its built-in scenario and the good ones
    // drawn.
    struct PoseDrawn {
        std::set<std::string> controls;
        std::set<std::string> labels;
        std::set<std::string> scenarios;
    };
    // Each pose's, by the name its keys begin with: Lean, GroundSit, RailLean, LedgeSit.
    const std::map<std::string, PoseDrawn, std::less<>>& poses() const { return poses_; }
    // How many times the file changed while the plug-in ran.
    std::uint64_t changes(PlayerFile file) const { return changes_[index(file)]; }
    // Writes that failed, which make the run meaningless; empty while all is well.
    const std::vector<std::string>& troubles() const { return troubles_; }

  private:
    static std::size_t index(PlayerFile file) { return static_cast<std::size_t>(file); }
    std::size_t below(std::size_t count);

    // A Sedrin.ini, and in `loaded` what the plug-in holds once it has loaded it.
    DrawnFile drawSettings(LoadedSettings& loaded);
    // A line of a key read as the rest of its line (a pose's control, label, delay, scenario or
    // animation), with a good or a bad value; a good control, label or scenario joins this run's
    // set of them.
    std::string textSettingLine(std::string_view key);
    DrawnFile drawSeatList();
    std::string seatEntry();
    // A model's placement fields, good or bad; `placement` what good ones give it.
    std::string placementFields(std::optional<DrawnPlacement>& placement);
    std::string seatName();
    std::string junkLine();
    // The lines as an editor saves them, with `form` saying how; `utf16` when saved as UTF-16,
    // which the plug-in refuses whole.
    DrawnFile saved(const std::vector<std::string>& lines, bool& utf16);

    void write(PlayerFile file);
    void stampNewWriteTime(PlayerFile file);

    std::mt19937 rng_;
    std::array<DrawnFile, 2> files_;
    LoadedSettings settings_;
    std::set<DrawnPlacement> placements_{DrawnPlacement{}};
    std::map<std::string, PoseDrawn, std::less<>> poses_{
        {"Lean", {{"INPUT_CONTEXT_Y"}, {"Lean"}, {}}},
        {"GroundSit", {{"INPUT_CONTEXT_Y"}, {"Sit"}, {"WORLD_PLAYER_CAMP_FIRE_SIT"}}},
        {"RailLean",
         {{"INPUT_CONTEXT_Y"}, {"Lean"}, {"WORLD_HUMAN_LEAN_FENCE_FWD_CHECK_OUT_LIVESTOCK"}}},
        {"LedgeSit", {{"INPUT_CONTEXT_Y"}, {"Sit"}, {"WORLD_PLAYER_SEAT_LEDGE"}}}};
    std::array<std::uint64_t, 2> changes_{};
    std::int64_t nextChangeFrame_ = -1;
    std::filesystem::file_time_type firstWriteTime_;
    std::int64_t writeTimeSteps_ = 0;  // seconds after firstWriteTime_ of the latest write
    std::vector<std::string> troubles_;
};

}  // namespace sim
