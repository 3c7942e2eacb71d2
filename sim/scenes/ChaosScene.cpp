// The plug-in plays many frames against a game that answers every native at random (ChaosGame),
// with the player's Sedrin.ini and SedrinSeats.txt drawn at random as well and rewritten, saved
// again or deleted now and then while it runs (ChaosFiles). It must yield on every frame, never
// crash, never need its exception barrier, and write to Tavrel.log only what the files and its
// settings call for. SEDRIN_CHAOS_SEED and SEDRIN_CHAOS_FRAMES choose the run, natively and under
// Wine alike; the run prints both first, so that any failure, a crash included, can be replayed.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/ChaosFiles.h"
#include "sim/ChaosGame.h"
#include "sim/LogMessages.h"
#include "sim/Printable.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr std::uint32_t defaultSeed = 1;
constexpr std::int64_t defaultFrames = 100000;
// Runs shorter than this are too short to expect the chaos to reach every corner of the plug-in.
constexpr std::int64_t framesForCoverage = 10000;
// In a run that long, a setting on for this many frames in all has had its effect. Report lines
// come in calm spells only: a wild game changes a prop's model during the scan of the list until
// it matches some name, so the report needs a few spells' worth of frames.
constexpr std::int64_t framesForReports = 3000;
constexpr std::int64_t framesForLeans = 5000;
// A seat line's placement matters only when the game gives out its model and the plug-in takes a
// prop of it for a seat; a run this long draws enough seat lists for that to happen.
constexpr std::int64_t framesForPlacements = 100000;

// The plug-in looks at the player's files every this many passes of its loop, so a change is
// taken in by the look within as many passes after it; and it names at most this many models in
// report lines, and says so once in the last.
constexpr std::uint64_t passesBetweenLooks = 30;
constexpr std::size_t reportedModelLimit = 1000;
constexpr std::string_view reportLimitLine =
    "prop report: 1000 models named, no more until the game restarts";

constexpr std::size_t printedLinesLimit = 40;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback, SceneLog& log) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0') {
        log.expect(false, std::string(name) + " is not a number: " + text);
        return fallback;
    }
    return value;
}

// Prints a drawn file to the timeline, line by line as the plug-in reads it, up to
// printedLinesLimit lines.
void printFile(PlayerFile file, const DrawnFile& drawn, SceneLog& log) {
    if (!drawn.bytes) {
        log.say(std::string("no ") + fileNameOf(file) + " in the game folder");
        return;
    }
    log.say(std::string(fileNameOf(file)) + " drawn for this seed (" + drawn.form + "):");
    std::string text = *drawn.bytes;
    if (text.starts_with("\xFF\xFE")) {
        // Shown as the characters it holds: each of them is one byte and a zero byte here.
        std::string narrow;
        for (std::size_t i = 2; i < text.size(); i += 2)
            narrow += text[i];
        text = std::move(narrow);
    }
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        const bool lineFeed = end != std::string::npos;
        if (!lineFeed) end = text.size();
        std::string line = text.substr(start, end - start);
        if (lineFeed && !line.empty() && line.back() == '\r') line.pop_back();
        if (++lines <= printedLinesLimit) log.out() << "    | " << printable(line) << '\n';
        start = end + 1;
    }
    if (lines > printedLinesLimit) {
        log.out() << "    | (" << lines - printedLinesLimit << " more lines)\n";
    }
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// A model name as the game spells them: a letter, then letters, digits and '_', 63 at most.
bool isModelName(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return !text.empty() && text.size() <= 63 && letter(text.front()) &&
           std::all_of(text.begin(), text.end(), [letter](char c) {
               return letter(c) || (c >= '0' && c <= '9') || c == '_';
           });
}

// "cannot parse N more lines", which ends a load with more bad lines than it names.
bool countsMoreBadLines(std::string_view message) {
    constexpr std::string_view head = "cannot parse ";
    constexpr std::string_view tail = " more lines";
    if (message.size() <= head.size() + tail.size() || !startsWith(message, head) ||
        message.substr(message.size() - tail.size()) != tail) {
        return false;
    }
    const std::string_view count =
        message.substr(head.size(), message.size() - head.size() - tail.size());
    return std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string utf16Refusal(PlayerFile file) {
    return std::string("cannot parse ") + fileNameOf(file) +
           ": it is saved as UTF-16, save it as UTF-8 or ANSI text";
}

// What the plug-in may write to Tavrel.log in a chaos run: the loads of the player's files, the
// first of each at start-up and any later one only after the run changed that file, and while
// the loaded Sedrin.ini asks for them, report lines naming the props ahead, seats with a
// placement some seat list drawn gave (or the built-in one), once a model, and the line that
// ends them. Anything else, the exception barrier's "Something wrong happened" first of all,
// breaks the rule; so does a change of a file that the plug-in does not take in within one look.
class LogRule {
  public:
    // Reads Tavrel.log from `logSize` bytes on, its size before the plug-in starts; `files` are
    // the player's files as the run places and changes them.
    LogRule(const ChaosFiles& files, std::uintmax_t logSize) : files_(files), logSize_(logSize) {
        // The start-up loads Sedrin.ini whether it is there or not, and a seat list if there is
        // one.
        state(PlayerFile::Settings).unread = true;
        state(PlayerFile::SeatList).unread = files.exists(PlayerFile::SeatList);
    }

    // The start-up is over: any load from now on is a reload.
    std::optional<std::string> startUpOver() {
        startedUp_ = true;
        for (const PlayerFile file : playerFiles) {
            if (state(file).unread) {
                return std::string("the start-up did not load ") + fileNameOf(file);
            }
        }
        return std::nullopt;
    }

    // The chaos run changed the file after `passes` passes of the script loop. Each pass looks
    // at the files (or not) right at its start, before it can yield.
    void changed(PlayerFile file, std::uint64_t passes) {
        FileState& changedFile = state(file);
        if (!files_.exists(file) && !changedFile.loadedExists) {
            // Gone again before the plug-in looked: as it last loaded it, nothing to take in.
            changedFile.unread = false;
            changedFile.changedAfterPass.reset();
            return;
        }
        changedFile.unread = true;
        if (!changedFile.changedAfterPass) changedFile.changedAfterPass = passes;
    }

    // Reads what the plug-in wrote on the frame that just ended, which left the script loop at
    // `passes` passes; what broke the rule, if anything did.
    std::optional<std::string> readFrame(std::uint64_t passes) {
        const std::uintmax_t size = logFileSize();
        if (size != logSize_) {
            const std::vector<std::string> messages = logMessagesSince(logSize_);
            logSize_ = size;
            for (const std::string& message : messages) {
                if (std::optional<std::string> broken = take(message)) return broken;
            }
            // The plug-in loads a file within one tick, which ends before the frame does.
            if (reading_) {
                return std::string("the load of ") + fileNameOf(*reading_) +
                       " stops before its last line";
            }
        }
        for (const PlayerFile file : playerFiles) {
            const std::optional<std::uint64_t> since = state(file).changedAfterPass;
            if (since && passes - *since >= passesBetweenLooks) {
                return std::string("the plug-in has not taken in the change of ") +
                       fileNameOf(file) + " within " + std::to_string(passes - *since) + " passes";
            }
        }
        return std::nullopt;
    }

    // The settings the plug-in holds, as far as its log tells.
    LoadedSettings loaded() const { return loaded_; }
    std::uint64_t reloads(PlayerFile file) const { return states_[index(file)].reloads; }
    std::size_t reportLines() const { return reportedModels_.size(); }
    std::size_t seatReportLines() const { return seatReportLines_; }

  private:
    struct FileState {
        bool unread = false;        // changed since the plug-in last loaded it
        bool loadedExists = false;  // whether it was there when the plug-in last loaded it
        std::optional<std::uint64_t> changedAfterPass;  // the first change not taken in
        std::uint64_t reloads = 0;
    };

    static std::size_t index(PlayerFile file) { return static_cast<std::size_t>(file); }
    FileState& state(PlayerFile file) { return states_[index(file)]; }

    std::optional<std::string> take(const std::string& message) {
        if (reading_ == PlayerFile::Settings) {
            if (message == "settings file loaded") {
                reading_.reset();
                loaded_ = files_.settings();
                return std::nullopt;
            }
            if (startsWith(message, "cannot parse line: ") ||
                startsWith(message, "unknown setting in Sedrin.ini: ") ||
                countsMoreBadLines(message) || message == utf16Refusal(PlayerFile::Settings)) {
                return std::nullopt;
            }
            return "in the load of Sedrin.ini: " + message;
        }
        if (reading_ == PlayerFile::SeatList) {
            if (startsWith(message, "seat list loaded: ")) {
                reading_.reset();
                return std::nullopt;
            }
            if (startsWith(message, "cannot parse seat line ") || countsMoreBadLines(message) ||
                message == "seat list: only the first 10000 entries are used" ||
                message == utf16Refusal(PlayerFile::SeatList)) {
                return std::nullopt;
            }
            return "in the load of SedrinSeats.txt: " + message;
        }

        if (startsWith(message, "prop ahead is ")) return report(message);
        if (message == reportLimitLine) {
            if (reportedModels_.size() != reportedModelLimit || reportLimitTold_) {
                return "a report limit line out of place";
            }
            reportLimitTold_ = true;
            return std::nullopt;
        }
        if (message == "loading settings file: Sedrin.ini") {
            reading_ = PlayerFile::Settings;
            return load(PlayerFile::Settings, true);
        }
        if (message == "Unable to load from data file, please make sure it exists.") {
            loaded_ = files_.settings();
            return load(PlayerFile::Settings, false);
        }
        if (message == "loading seat list: SedrinSeats.txt") {
            reading_ = PlayerFile::SeatList;
            return load(PlayerFile::SeatList, true);
        }
        if (message == "seat list removed") return load(PlayerFile::SeatList, false);
        return "a line the plug-in has no cause to write: " + message;
    }

    // A load of the file begins, which found it there or not.
    std::optional<std::string> load(PlayerFile file, bool found) {
        FileState& loadedFile = state(file);
        if (!loadedFile.unread) {
            return std::string("a load of ") + fileNameOf(file) +
                   ", which the chaos run has not changed since the plug-in last loaded it";
        }
        if (found != files_.exists(file)) {
            return std::string("a load of ") + fileNameOf(file) + " that found it " +
                   (found ? "there, but it is not" : "missing, but it is there");
        }
        loadedFile.unread = false;
        loadedFile.loadedExists = found;
        loadedFile.changedAfterPass.reset();
        if (startedUp_) ++loadedFile.reloads;
        return std::nullopt;
    }

    // "prop ahead is not a seat: model 0xHHHHHHHH", or "prop ahead is a seat: model 0xHHHHHHHH"
    // and the seat's model name, when a list names it, and its placement, which must be the
    // built-in one or one a drawn seat list gave.
    std::optional<std::string> report(const std::string& message) {
        constexpr std::string_view notASeat = "prop ahead is not a seat: model 0x";
        constexpr std::string_view aSeat = "prop ahead is a seat: model 0x";
        const bool seat = startsWith(message, aSeat);
        std::string_view rest(message);
        rest.remove_prefix(std::min(rest.size(), (seat ? aSeat : notASeat).size()));
        const std::string_view digits = rest.substr(0, 8);
        rest.remove_prefix(digits.size());
        bool wellFormed = (seat || startsWith(message, notASeat)) && digits.size() == 8 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) {
                              return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                          });
        if (seat) {
            wellFormed = wellFormed && startsWith(rest, " ");
            rest.remove_prefix(std::min<std::size_t>(rest.size(), 1));
            // The placement right away, or after the model's name.
            const std::size_t nameEnd = std::min(rest.find(' '), rest.size());
            const bool named = isModelName(rest.substr(0, nameEnd)) &&
                               isDrawnPlacement(rest.substr(std::min(rest.size(), nameEnd + 1)));
            wellFormed = wellFormed && (named || isDrawnPlacement(rest));
        } else {
            wellFormed = wellFormed && rest.empty();
        }
        if (!wellFormed)
            return "a report line out of form or with a placement never drawn: " + message;
        if (!loaded_.reportProps) return "a report line while Sedrin.ini asks for none: " + message;
        const auto model = static_cast<std::uint32_t>(std::stoul(std::string(digits), nullptr, 16));
        const auto at = std::lower_bound(reportedModels_.begin(), reportedModels_.end(), model);
        if (at != reportedModels_.end() && *at == model) return "a second report line: " + message;
        if (reportedModels_.size() == reportedModelLimit) {
            return "a report line past the first " + std::to_string(reportedModelLimit) + ": " +
                   message;
        }
        reportedModels_.insert(at, model);
        if (seat) ++seatReportLines_;
        return std::nullopt;
    }

    // "height H forward F heading D scenario S" of the built-in placement or a drawn one.
    bool isDrawnPlacement(std::string_view text) const {
        return std::any_of(files_.placements().begin(), files_.placements().end(),
                           [text](const DrawnPlacement& placement) {
                               char numbers[160];
                               std::snprintf(numbers, sizeof numbers,
                                             "height %.2f forward %.2f heading %.2f scenario ",
                                             static_cast<double>(placement.height),
                                             static_cast<double>(placement.forward),
                                             static_cast<double>(placement.heading));
                               return text == std::string(numbers) + placement.scenario;
                           });
    }

    const ChaosFiles& files_;
    std::uintmax_t logSize_;
    std::array<FileState, 2> states_;
    std::optional<PlayerFile> reading_;  // the file whose load the log is in the middle of
    LoadedSettings loaded_;
    std::vector<std::uint32_t> reportedModels_;  // sorted
    std::size_t seatReportLines_ = 0;            // of them, lines naming a seat
    bool reportLimitTold_ = false;
    bool startedUp_ = false;
};

// Whether a point the plug-in attached sits where the built-in placement or a seat line drawn
// this run puts it, with its scenario: what went wrong if not.
std::optional<std::string> placementBroken(const ChaosGame::PointRequest& point,
                                           const ChaosFiles& files) {
    const DrawnPlacement placement{point.offset.z, point.offset.y, point.heading, point.scenario};
    if (point.offset.x == 0.0f && files.placements().contains(placement)) return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text, "offset (%g, %g, %g) heading %g scenario ",
                  static_cast<double>(point.offset.x), static_cast<double>(point.offset.y),
                  static_cast<double>(point.offset.z), static_cast<double>(point.heading));
    return "a seat point that no placement drawn gives: " + printable(text + point.scenario);
}

// Whether a prompt the plug-in registered is "Sit" or "Leave" on the context control, or the Lean
// prompt with the built-in control and label or ones a good line drawn this run gives: what went
// wrong if not.
std::optional<std::string> promptBroken(const ChaosGame::PromptRequest& prompt,
                                        const ChaosFiles& files) {
    if (prompt.control == "INPUT_CONTEXT_Y" && (prompt.label == "Sit" || prompt.label == "Leave")) {
        return std::nullopt;
    }
    if (files.leanControls().contains(prompt.control) &&
        files.leanLabels().contains(prompt.label)) {
        return std::nullopt;
    }
    return "a prompt for " + printable(prompt.control) + " labelled " + printable(prompt.label) +
           ", which no line drawn gives";
}

}  // namespace

void chaosScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    const auto seed =
        static_cast<std::uint32_t>(fromEnvironment("SEDRIN_CHAOS_SEED", defaultSeed, log));
    const auto frames =
        static_cast<std::int64_t>(fromEnvironment("SEDRIN_CHAOS_FRAMES", defaultFrames, log));
    const std::string replay = "SEDRIN_CHAOS_SEED=" + std::to_string(seed) +
                               " SEDRIN_CHAOS_FRAMES=" + std::to_string(frames);
    log.say("chaos run " + replay);
    log.out().flush();  // a crash below must not take the seed with it

    ChaosFiles files(seed);
    files.placeAtStart();
    for (const PlayerFile file : playerFiles)
        printFile(file, files.current(file), log);
    log.out().flush();

    sim.setRecording(false);  // millions of calls: a trace of them would fill the memory
    ChaosGame chaos(sim, seed);
    LogRule logRule(files, logFileSize());
    plugin.load();
    log.say("plug-in loaded");

    bool startedUp = false;
    std::int64_t leanFrames = 0;    // frames with the lean on in the loaded settings
    std::int64_t reportFrames = 0;  // and with the report lines on
    std::int64_t played = 0;
    // The last point attached, and how many were attached to the same prop with another
    // placement: after a change of the seat list moved it.
    struct {
        EntityHandle prop = 0;
        DrawnPlacement placement;
    } lastPoint;
    std::uint64_t pointsMoved = 0;
    std::uint64_t pointsPlaced = 0;  // points placed as a seat line says, not as built in
    while (played < frames) {
        sim.runFrames(1);
        ++played;
        chaos.endFrame();
        std::optional<std::string> broken = logRule.readFrame(chaos.tally().passes);
        // The start-up is over once the loop has come round after it.
        if (!broken && !startedUp && chaos.tally().passes >= 2) {
            startedUp = true;
            broken = logRule.startUpOver();
        }
        for (const ChaosGame::PromptRequest& prompt : chaos.takePromptRequests()) {
            if (!broken) broken = promptBroken(prompt, files);
        }
        for (const ChaosGame::PointRequest& point : chaos.takePointRequests()) {
            if (!broken) broken = placementBroken(point, files);
            const DrawnPlacement placement{point.offset.z, point.offset.y, point.heading,
                                           point.scenario};
            if (placement != DrawnPlacement{}) ++pointsPlaced;
            if (point.prop == lastPoint.prop && placement != lastPoint.placement) ++pointsMoved;
            lastPoint = {point.prop, placement};
        }
        if (broken) {
            log.expect(false, "frame " + std::to_string(sim.frame()) + ": " + *broken);
            break;
        }
        if (logRule.loaded().leanEnabled) ++leanFrames;
        if (logRule.loaded().reportProps) ++reportFrames;
        if (startedUp) {
            if (const std::optional<PlayerFile> file = files.changeOnFrame(sim.frame())) {
                logRule.changed(*file, chaos.tally().passes);
            }
        }
        if (!files.troubles().empty() || !chaos.faults().empty() || !sim.errors().empty()) break;
    }
    plugin.unload();
    log.say("plug-in unloaded after " + std::to_string(played) + " frames");

    const ChaosGame::Tally& tally = chaos.tally();
    log.say(std::to_string(tally.calls) + " native calls (at most " +
            std::to_string(tally.mostCallsInFrame) + " on one frame), " +
            std::to_string(tally.passes) + " passes of the script loop (at most " +
            std::to_string(tally.longestPass) + " frames apart), " +
            std::to_string(tally.pendingPolls) + " polls of a pending probe");
    log.say(std::to_string(tally.outWritten) + " out-parameters written, " +
            std::to_string(tally.outLeftAlone) + " left alone; " +
            std::to_string(tally.seatPoints) + " seat points, " + std::to_string(tally.coreWrites) +
            " cores set, " + std::to_string(tally.promptsShown) + " prompts shown, " +
            std::to_string(tally.sequencesStarted) + " leans started, " +
            std::to_string(tally.tasksCleared) + " leans ended, " +
            std::to_string(tally.promptsDeleted) + " Lean prompts registered again");
    log.say(std::to_string(pointsPlaced) + " seat points placed as a seat line says, " +
            std::to_string(pointsMoved) +
            " attached to their prop again with another placement after the list changed");
    log.say("Sedrin.ini changed " + std::to_string(files.changes(PlayerFile::Settings)) +
            " times and reloaded " + std::to_string(logRule.reloads(PlayerFile::Settings)) +
            ", SedrinSeats.txt changed " + std::to_string(files.changes(PlayerFile::SeatList)) +
            " times and reloaded " + std::to_string(logRule.reloads(PlayerFile::SeatList)) + "; " +
            std::to_string(logRule.reportLines()) + " report lines, " +
            std::to_string(logRule.seatReportLines()) + " of them seats (the report on for " +
            std::to_string(reportFrames) + " frames)");
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016llX",
                  static_cast<unsigned long long>(chaos.digest()));
    log.say(std::string("digest of the calls: ") + digest);

    for (const std::string& trouble : files.troubles())
        log.expect(false, trouble);

    for (const std::string& fault : chaos.faults())
        log.expect(false, fault);
    log.expect(
        played == frames && tally.passes > 0,
        "the script ran and yielded on every one of the " + std::to_string(frames) + " frames");
    if (frames >= framesForCoverage) {
        log.expect(tally.pendingPolls > 0 && tally.outLeftAlone > 0,
                   "the chaos kept probes pending and left out-parameters alone");
        log.expect(tally.seatPoints > 0, "the chaos got the plug-in as far as a seat point");
        if (frames >= framesForPlacements) {
            log.expect(pointsPlaced > 0,
                       "the plug-in placed a seat point as a drawn seat line says");
        }
        if (leanFrames >= framesForLeans) {
            log.expect(tally.sequencesStarted > 0 && tally.tasksCleared > 0,
                       "the chaos got the plug-in to start and end a lean");
        }
        log.expect(tally.promptsDeleted > 0,
                   "the plug-in registered the Lean prompt again for a new control or label");
        log.expect(
            logRule.reloads(PlayerFile::Settings) > 0 && logRule.reloads(PlayerFile::SeatList) > 0,
            "the plug-in reloaded both files after the chaos changed them");
        if (reportFrames >= framesForReports) {
            log.expect(
                logRule.reportLines() > logRule.seatReportLines() && logRule.seatReportLines() > 0,
                "the plug-in named a prop that is not a seat and a seat with its placement "
                "while Sedrin.ini asked");
        }
    }
    if (!log.passed()) log.say("replay with " + replay + " (seed and frames of this run)");
}

}  // namespace sim
