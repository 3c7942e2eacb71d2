// The plug-in plays many frames against a game that answers every native at random (ChaosGame),
// with the player's Sedrin.ini and SedrinSeats.txt drawn at random as well and rewritten, saved
// again or deleted now and then while it runs (ChaosFiles). It must yield on every frame, never
// crash, never need its exception barrier, and write to Tavrel.log only what the files and its
// settings call for. SEDRIN_CHAOS_SEED and SEDRIN_CHAOS_FRAMES choose the run, natively and under
// Wine alike; the run prints both first, so that any failure, a crash included, can be replayed.

#include <algorithm>
#include <array>
#include <cmath>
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
// taken in by the look within as many passes after it, and a deletion, which takes two looks
// finding no file, within twice as many; and it names at most this many models in report lines,
// and says so once in the last.
constexpr std::uint64_t passesBetweenLooks = 30;
constexpr std::size_t reportedModelLimit = 1000;
constexpr std::string_view reportLimitLine =
    "prop report: 1000 models named, no more until the game restarts";

// The lines a sit whose point the game did not make says, by the pose whose scenario it names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> noSitPoints{{
    {"GroundSit", "the game made no point to sit on the ground with scenario "},
    {"LedgeSit", "the game made no point to sit on a ledge with scenario "},
}};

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

// The x, in its prop's frame, of each place a prop of this size holds when its seat line gives
// `seats` (0: none), by the rules the player reads: seats= or one place a 0.75 m of width, 1 to 8
// of them, never less than 0.4 m apart, evenly across the box; one place at x = 0 when that makes
// one, or when the box's width is not a number from 0.01 to 20 m or its minimum lies above its
// maximum on any axis.
std::vector<float> placesAcross(const ChaosGame::ModelSize& size, int seats) {
    const Vector3& lo = size.minimum;
    const Vector3& hi = size.maximum;
    const float width = hi.x - lo.x;
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z || !std::isfinite(width) || width < 0.01f ||
        width > 20.0f) {
        return {0.0f};
    }
    int count = seats > 0 ? seats : static_cast<int>(std::floor(width / 0.75f));
    count = std::clamp(count, 1, 8);
    if (width / static_cast<float>(count) < 0.4f) {
        count = std::max(1, static_cast<int>(std::floor(width / 0.4f)));
    }
    if (count == 1) return {0.0f};
    std::vector<float> xs;
    for (int place = 0; place < count; ++place) {
        xs.push_back(lo.x + (static_cast<float>(place) + 0.5f) * width / static_cast<float>(count));
    }
    return xs;
}

// Where the script probes for a seat's surface across the prop: at the place nearest the prop's
// origin, the lower x of two as near.
float probedAcross(const ChaosGame::ModelSize& size, int seats) {
    const std::vector<float> places = placesAcross(size, seats);
    return *std::min_element(places.begin(), places.end(), [](float a, float b) {
        return std::fabs(a) < std::fabs(b) || (std::fabs(a) == std::fabs(b) && a < b);
    });
}

// Whether `x` is one of the places: exactly 0 for the one place of a prop, within a tenth of a
// millimetre of one of several (the plug-in sums them a place at a time).
bool atAPlace(float x, const std::vector<float>& places) {
    if (places.size() == 1) return x == places.front();
    return std::any_of(places.begin(), places.end(),
                       [x](float place) { return std::fabs(x - place) <= 1e-4f; });
}

// Whether a drawn placement gives these fields, whatever its seats and its height.
bool samePlacement(const DrawnPlacement& a, const DrawnPlacement& b) {
    return a.forward == b.forward && a.heading == b.heading && a.scenario == b.scenario;
}

// The heights a seat's point may have under `drawn` on a prop of `model` and `size`: its number;
// or for height=surface the surface the game answered for the model where the placement puts
// the probe, or the built-in 0.5 where it answered none.
std::vector<float> heightsUnder(const DrawnPlacement& drawn, Hash model,
                                const ChaosGame::ModelSize& size, const ChaosGame& chaos) {
    if (!drawn.onSurface) return {drawn.height};
    std::vector<float> surfaces =
        chaos.surfacesAt(model, probedAcross(size, drawn.seats), drawn.forward);
    if (surfaces.empty()) surfaces.push_back(drawn.height);
    return surfaces;
}

// Whether `height` is one of `heights`, as the script works it out from the game's numbers.
bool oneOf(float height, const std::vector<float>& heights, float tolerance) {
    return std::any_of(heights.begin(), heights.end(),
                       [&](float each) { return std::fabs(height - each) <= tolerance; });
}

// A number as the report writes them, with 2 decimals: "0.45", "-1.20"; nothing for another text.
std::optional<float> twoDecimals(std::string_view text) {
    const std::string_view digits = startsWith(text, "-") ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (point == std::string_view::npos || !allDigits(digits.substr(0, point)) ||
        digits.size() != point + 3 || !allDigits(digits.substr(point + 1))) {
        return std::nullopt;
    }
    return std::strtof(std::string(text).c_str(), nullptr);
}

// A height with 2 decimals, read back, stands for one within half a hundredth of it.
constexpr float reportRounding = 0.0051f;
// The height the script works out from the game's numbers is the one answered to within this.
constexpr float surfaceRounding = 1e-4f;

std::string utf16Refusal(PlayerFile file) {
    return std::string("cannot parse ") + fileNameOf(file) +
           ": it is saved as UTF-16, save it as UTF-8 or ANSI text";
}

// After the UTF-16 line of a load once the start-up is over: the file is not taken in.
std::string notTakenIn(PlayerFile file) {
    return std::string(fileNameOf(file)) + " not taken in, keeping what was loaded before";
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
    // the player's files as the run places and changes them, `chaos` the game that gives the
    // models' sizes.
    LogRule(const ChaosFiles& files, const ChaosGame& chaos, std::uintmax_t logSize)
        : files_(files), chaos_(chaos), logSize_(logSize) {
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
        if (!files_.exists(file)) changedFile.goneSinceLoad = true;
        if (changedFile.goneSinceLoad && files_.current(file).bytes == changedFile.loadedBytes) {
            // Back with the bytes last loaded: a look that found no file meanwhile takes it for no
            // change; without one, the new write time is a change.
            changedFile.unread = true;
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
            const std::uint64_t looks = state(file).goneSinceLoad ? 2 : 1;
            if (since && passes - *since >= looks * passesBetweenLooks) {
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
    // Report lines that showed a surface measured, and lines saying a model has none.
    std::size_t measuredReportLines() const { return measuredReportLines_; }
    std::size_t noSurfaceLines() const { return noSurfaceLines_; }

  private:
    struct FileState {
        bool unread = false;        // changed since the plug-in last loaded it
        bool loadedExists = false;  // whether it was there when the plug-in last loaded it
        std::optional<std::string> loadedBytes;  // what it held then
        bool goneSinceLoad = false;              // deleted by the run since, if only for a while
        std::optional<std::uint64_t> changedAfterPass;  // the first change not taken in
        std::uint64_t reloads = 0;
    };

    static std::size_t index(PlayerFile file) { return static_cast<std::size_t>(file); }
    FileState& state(PlayerFile file) { return states_[index(file)]; }

    std::optional<std::string> take(const std::string& message) {
        std::optional<std::string> broken;
        if (reading_ && tookRefusal(message, broken)) return broken;
        if (reading_ == PlayerFile::Settings) {
            if (message == "settings file loaded") {
                reading_.reset();
                loaded_ = files_.settings();
                return std::nullopt;
            }
            if (startsWith(message, "cannot parse line: ") ||
                startsWith(message, "unknown setting in Sedrin.ini: ") ||
                countsMoreBadLines(message)) {
                return std::nullopt;
            }
            return "in the load of Sedrin.ini: " + message;
        }
        if (reading_ == PlayerFile::SeatList) {
            if (startsWith(message, "seat list loaded: ")) {
                reading_.reset();
                // A surface not found is measured again after a load, and may be told again.
                toldNoSurface_.clear();
                return std::nullopt;
            }
            if (startsWith(message, "cannot parse seat line ") ||
                startsWith(message, "seat line ") || countsMoreBadLines(message) ||
                message == "seat list: only the first 10000 entries are used") {
                return std::nullopt;
            }
            return "in the load of SedrinSeats.txt: " + message;
        }

        if (startsWith(message, "prop ahead is ")) return report(message);
        if (startsWith(message, "the game made no seat point for model ")) return noPoint(message);
        if (startsWith(message, "no seat surface found on model ")) return noSurface(message);
        for (const auto& [pose, line] : noSitPoints) {
            if (startsWith(message, line)) return noSitPointLine(pose, line, message);
        }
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

    // In a load, a file saved as UTF-16: the UTF-16 line, then at start-up the load goes on as of
    // a file without lines, and later it ends with the file not taken in, what was loaded before
    // kept. Whether `message` is one of these lines, with what broke the rule in `broken`.
    bool tookRefusal(const std::string& message, std::optional<std::string>& broken) {
        const PlayerFile file = *reading_;
        if (message == utf16Refusal(file)) {
            refused_ = true;
            return true;
        }
        if (message == notTakenIn(file)) {
            if (!refused_) broken = "a file not taken in without the UTF-16 line: " + message;
            if (!startedUp_) broken = "a file not taken in at start-up: " + message;
            reading_.reset();
            refused_ = false;
            return true;
        }
        const bool loadEnds =
            message == "settings file loaded" || startsWith(message, "seat list loaded: ");
        if (loadEnds && std::exchange(refused_, false) && startedUp_) {
            broken = "a file saved as UTF-16 taken in after start-up: " + message;
            return true;
        }
        return false;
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
        // A load may change a named model's seat or placement, or turn the report on at a seat:
        // each model named so far may be named once more.
        repeatable_ = reportedModels_;
        loadedFile.loadedBytes = files_.current(file).bytes;
        loadedFile.goneSinceLoad = false;
        loadedFile.changedAfterPass.reset();
        if (startedUp_) ++loadedFile.reloads;
        return std::nullopt;
    }

    // "prop ahead is not a seat: model 0xHHHHHHHH", or "prop ahead is a seat: model 0xHHHHHHHH"
    // and the seat's model name, when a list names it, and its placement, which must be the
    // built-in one or one a drawn seat list gave, with the number of places that placement's
    // seats and the model's size give.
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
        const auto model =
            wellFormed ? static_cast<Hash>(std::stoul(std::string(digits), nullptr, 16)) : Hash{0};
        if (seat) {
            wellFormed = wellFormed && startsWith(rest, " ");
            rest.remove_prefix(std::min<std::size_t>(rest.size(), 1));
            // The placement right away, or after the model's name.
            const std::size_t nameEnd = std::min(rest.find(' '), rest.size());
            const bool named =
                isModelName(rest.substr(0, nameEnd)) &&
                isDrawnPlacement(rest.substr(std::min(rest.size(), nameEnd + 1)), model);
            wellFormed = wellFormed && (named || isDrawnPlacement(rest, model));
        } else {
            wellFormed = wellFormed && rest.empty();
        }
        if (!wellFormed) {
            return "a report line out of form, with a placement never drawn or with other places "
                   "than its model's size gives: " +
                   message;
        }
        if (!loaded_.reportProps) return "a report line while Sedrin.ini asks for none: " + message;
        const auto at = std::lower_bound(reportedModels_.begin(), reportedModels_.end(), model);
        if (at != reportedModels_.end() && *at == model) {
            const auto again = std::lower_bound(repeatable_.begin(), repeatable_.end(), model);
            if (again == repeatable_.end() || *again != model) {
                return "a second report line with no load between: " + message;
            }
            repeatable_.erase(again);
            return std::nullopt;
        }
        if (reportedModels_.size() == reportedModelLimit) {
            return "a report line past the first " + std::to_string(reportedModelLimit) + ": " +
                   message;
        }
        reportedModels_.insert(at, model);
        if (seat) ++seatReportLines_;
        return std::nullopt;
    }

    // "the game made no seat point for model 0xHHHHHHHH[ NAME] with scenario S", once a model and
    // scenario.
    std::optional<std::string> noPoint(const std::string& message) {
        const std::size_t with = message.rfind(" with scenario ");
        const std::string_view digits = std::string_view(message).substr(40, 8);
        const bool wellFormed = startsWith(message, "the game made no seat point for model 0x") &&
                                with != std::string::npos && with >= 48 &&
                                std::all_of(digits.begin(), digits.end(), [](char c) {
                                    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                                });
        if (!wellFormed) return "a no-point line out of form: " + message;
        if (std::find(toldNoPoint_.begin(), toldNoPoint_.end(), message) != toldNoPoint_.end()) {
            return "a second no-point line: " + message;
        }
        toldNoPoint_.push_back(message);
        return std::nullopt;
    }

    // "the game made no point to sit on the ground with scenario S" (or "on a ledge"), once a
    // pose and scenario, S the pose's built-in one or one a good line drawn this run gives.
    std::optional<std::string> noSitPointLine(std::string_view pose, std::string_view line,
                                              const std::string& message) {
        const std::string scenario = message.substr(line.size());
        const auto drawn = files_.poses().find(pose);
        if (drawn == files_.poses().end() || !drawn->second.scenarios.contains(scenario)) {
            return "a no-point line of a sit for a scenario never drawn: " + message;
        }
        const std::string told = std::string(pose) + " " + scenario;
        if (std::find(toldNoSitPoint_.begin(), toldNoSitPoint_.end(), told) !=
            toldNoSitPoint_.end()) {
            return "a second no-point line of a sit: " + message;
        }
        toldNoSitPoint_.push_back(told);
        return std::nullopt;
    }

    // "no seat surface found on model 0xHHHHHHHH[ NAME], height 0.50 used", once a model between
    // two loads of the seat list, for a model a drawn line gave height=surface.
    std::optional<std::string> noSurface(const std::string& message) {
        constexpr std::string_view head = "no seat surface found on model 0x";
        constexpr std::string_view tail = ", height 0.50 used";
        std::string_view rest(message);
        rest.remove_prefix(head.size());
        const std::string_view digits = rest.substr(0, 8);
        const bool hex =
            digits.size() == 8 && std::all_of(digits.begin(), digits.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
            });
        rest.remove_prefix(digits.size());
        const bool ends =
            rest.size() >= tail.size() && rest.substr(rest.size() - tail.size()) == tail;
        if (ends) rest.remove_suffix(tail.size());
        // The name right after the model, when a list names it.
        const bool named = rest.empty() || (startsWith(rest, " ") && isModelName(rest.substr(1)));
        if (!hex || !ends || !named) return "a no-surface line out of form: " + message;
        const bool asked = std::any_of(files_.placements().begin(), files_.placements().end(),
                                       [](const DrawnPlacement& drawn) { return drawn.onSurface; });
        if (!asked) return "a no-surface line while no drawn line says height=surface: " + message;
        const auto model = static_cast<Hash>(std::stoul(std::string(digits), nullptr, 16));
        if (std::find(toldNoSurface_.begin(), toldNoSurface_.end(), model) !=
            toldNoSurface_.end()) {
            return "a second no-surface line for a model since the seat list was loaded: " +
                   message;
        }
        toldNoSurface_.push_back(model);
        ++noSurfaceLines_;
        return std::nullopt;
    }

    // "height H forward F heading D scenario S seats N surface U" of the built-in placement or a
    // drawn one, N the places that placement gives a prop of the model's size, U the surface the
    // game answered for the model where that placement puts the probe (none when it answered
    // none), H the placement's height, or U for height=surface (0.50 with none).
    bool isDrawnPlacement(std::string_view text, Hash model) {
        // " surface U" last: the height measured, with 2 decimals, or none.
        const std::size_t surface = text.rfind(" surface ");
        if (surface == std::string_view::npos) return false;
        const std::string_view figure = text.substr(surface + 9);
        const std::optional<float> measured = twoDecimals(figure);
        if (figure != "none" && !measured) return false;
        text = text.substr(0, surface);
        const std::size_t seats = text.rfind(" seats ");
        const std::optional<ChaosGame::ModelSize> size = chaos_.sizeOf(model);
        if (seats == std::string_view::npos || !size) return false;
        const std::string_view places = text.substr(seats + 7);
        if (places.size() != 1 || places[0] < '1' || places[0] > '8') return false;
        const auto count = static_cast<std::size_t>(places[0] - '0');
        text = text.substr(0, seats);
        const bool placed = std::any_of(
            files_.placements().begin(), files_.placements().end(),
            [&](const DrawnPlacement& placement) {
                if (placesAcross(*size, placement.seats).size() != count) return false;
                const std::vector<float> surfaces = chaos_.surfacesAt(
                    model, probedAcross(*size, placement.seats), placement.forward);
                if (measured ? !oneOf(*measured, surfaces, reportRounding) : !surfaces.empty()) {
                    return false;
                }
                const float height = placement.onSurface && measured ? *measured : placement.height;
                char numbers[160];
                std::snprintf(numbers, sizeof numbers,
                              "height %.2f forward %.2f heading %.2f scenario ",
                              static_cast<double>(height), static_cast<double>(placement.forward),
                              static_cast<double>(placement.heading));
                return text == std::string(numbers) + placement.scenario;
            });
        if (placed && measured) ++measuredReportLines_;
        return placed;
    }

    const ChaosFiles& files_;
    const ChaosGame& chaos_;
    std::uintmax_t logSize_;
    std::array<FileState, 2> states_;
    std::optional<PlayerFile> reading_;  // the file whose load the log is in the middle of
    bool refused_ = false;               // that load has said the file is saved as UTF-16
    LoadedSettings loaded_;
    std::vector<std::uint32_t> reportedModels_;  // sorted
    std::vector<std::uint32_t> repeatable_;      // of them, those a load since may name again
    std::vector<std::string> toldNoPoint_;
    std::vector<std::string> toldNoSitPoint_;
    std::vector<Hash> toldNoSurface_;  // since the seat list was last loaded
    std::size_t noSurfaceLines_ = 0;
    std::size_t seatReportLines_ = 0;  // of them, lines naming a seat
    std::size_t measuredReportLines_ = 0;
    bool reportLimitTold_ = false;
    bool startedUp_ = false;
};

// Whether a point the plug-in attached sits where the built-in placement or a seat line drawn
// this run puts it, with its scenario, at one of the places that placement's seats and the size
// the game gave the prop's model make, at the placement's height or, for height=surface, on the
// surface the game answered (0.5 with none): what went wrong if not.
std::optional<std::string> placementBroken(const ChaosGame::PointRequest& point,
                                           const ChaosFiles& files, const ChaosGame& chaos) {
    if (!point.model) return std::string("a seat point on a prop the game gave no model lately");
    const std::optional<ChaosGame::ModelSize> size = chaos.sizeOf(*point.model);
    if (!size) {
        return "a seat point on a prop of model " + std::to_string(*point.model) +
               ", whose size the plug-in never asked";
    }
    const DrawnPlacement fields{.height = point.offset.z,
                                .forward = point.offset.y,
                                .heading = point.heading,
                                .scenario = point.scenario};
    const bool placed = std::any_of(
        files.placements().begin(), files.placements().end(), [&](const DrawnPlacement& drawn) {
            return samePlacement(drawn, fields) &&
                   oneOf(point.offset.z, heightsUnder(drawn, *point.model, *size, chaos),
                         drawn.onSurface ? surfaceRounding : 0.0f) &&
                   atAPlace(point.offset.x, placesAcross(*size, drawn.seats));
        });
    if (placed) return std::nullopt;
    char text[320];
    std::snprintf(text, sizeof text,
                  "offset (%g, %g, %g) heading %g on a box from (%g, %g, %g) to (%g, %g, %g), "
                  "scenario ",
                  static_cast<double>(point.offset.x), static_cast<double>(point.offset.y),
                  static_cast<double>(point.offset.z), static_cast<double>(point.heading),
                  static_cast<double>(size->minimum.x), static_cast<double>(size->minimum.y),
                  static_cast<double>(size->minimum.z), static_cast<double>(size->maximum.x),
                  static_cast<double>(size->maximum.y), static_cast<double>(size->maximum.z));
    return "a seat point at no place that a placement drawn and its model's size give: " +
           printable(text + point.scenario);
}

// Whether a prompt the plug-in registered is "Sit" or "Leave" on the context control, or a pose's
// prompt with its built-in control and label or ones a good line drawn this run gives: what went
// wrong if not.
std::optional<std::string> promptBroken(const ChaosGame::PromptRequest& prompt,
                                        const ChaosFiles& files) {
    if (prompt.control == "INPUT_CONTEXT_Y" && (prompt.label == "Sit" || prompt.label == "Leave")) {
        return std::nullopt;
    }
    for (const auto& [pose, drawn] : files.poses()) {
        if (drawn.controls.contains(prompt.control) && drawn.labels.contains(prompt.label))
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
    LogRule logRule(files, chaos, logFileSize());
    plugin.load();
    log.say("plug-in loaded");

    bool startedUp = false;
    std::int64_t leanFrames = 0;    // frames with the lean on in the loaded settings
    std::int64_t reportFrames = 0;  // and with the report lines on
    std::int64_t played = 0;
    // The last point attached, and how many were attached to the same prop with another
    // placement: after a change of the seat list moved it; or at another place along it with the
    // same placement: the player walked along it.
    struct {
        EntityHandle prop = 0;
        DrawnPlacement placement;
        float x = 0.0f;
    } lastPoint;
    std::uint64_t pointsMoved = 0;
    std::uint64_t pointsWalked = 0;
    std::uint64_t pointsPlaced = 0;     // points placed as a seat line says, not as built in
    std::uint64_t pointsAlong = 0;      // points at a place of a prop of two or more
    std::uint64_t pointsOnSurface = 0;  // points on a surface the game answered
    std::uint64_t savedMidPose = 0;     // file changes while a ground sit's point was held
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
            if (!broken) broken = placementBroken(point, files, chaos);
            const DrawnPlacement placement{.height = point.offset.z,
                                           .forward = point.offset.y,
                                           .heading = point.heading,
                                           .scenario = point.scenario};
            if (placement != DrawnPlacement{}) ++pointsPlaced;
            if (point.offset.x != 0.0f) ++pointsAlong;
            if (point.model &&
                oneOf(point.offset.z, chaos.surfacesAt(*point.model, std::nullopt, point.offset.y),
                      surfaceRounding)) {
                ++pointsOnSurface;
            }
            if (point.prop == lastPoint.prop) {
                if (placement != lastPoint.placement) {
                    ++pointsMoved;
                } else if (point.offset.x != lastPoint.x) {
                    ++pointsWalked;
                }
            }
            lastPoint = {point.prop, placement, point.offset.x};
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
                if (chaos.groundPoseHeld()) ++savedMidPose;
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
            " attached to their prop again with another placement after the list changed; " +
            std::to_string(pointsAlong) + " at a place along a prop of several, " +
            std::to_string(pointsWalked) + " moved to another place of their prop");
    log.say(std::to_string(tally.surfaceProbes) + " probes for a seat's surface, " +
            std::to_string(tally.surfacesMet) + " answered with a surface (" +
            std::to_string(tally.pitchedSurfaces) + " on a pitched prop); " +
            std::to_string(logRule.measuredReportLines()) + " report lines with a surface, " +
            std::to_string(logRule.noSurfaceLines()) + " lines telling a model has none; " +
            std::to_string(pointsOnSurface) + " seat points on a surface");
    log.say(
        std::to_string(tally.spotsMeasured) + " spots measured (" +
        std::to_string(tally.railMeasures) + " for a rail, " + std::to_string(tally.ledgeMeasures) +
        " for a ledge, " + std::to_string(tally.groundMeasures) +
        " for the ground; the game answered a slope at " + std::to_string(tally.spotsSlope) +
        ", indoors at " + std::to_string(tally.spotsIndoors) + ", water at " +
        std::to_string(tally.spotsWater) + "), offered " + std::to_string(tally.railOffers) +
        " rail leans, " + std::to_string(tally.ledgeOffers) + " ledge sits, " +
        std::to_string(tally.groundOffers) + " ground sits, " + std::to_string(tally.groundPoints) +
        " points made to sit on, " + std::to_string(tally.directedExits) +
        " exits aimed to a side (" + std::to_string(tally.railExits) + " from a rail), " +
        std::to_string(tally.normalExits) + " in place; " + std::to_string(savedMidPose) +
        " saves of a file while a sit's point was held");
    log.say(std::to_string(tally.sizesAsked) + " model sizes asked, " +
            std::to_string(tally.oddSizes) + " of them degenerate or absurd; " +
            std::to_string(tally.strangers) + " strangers at spots asked about; " +
            std::to_string(tally.walkingFrames) + " frames walking along a prop");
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
        log.expect(pointsAlong > 0 && pointsWalked > 0,
                   "the plug-in attached points at places along props of several and moved one "
                   "to another place of its prop");
        log.expect(tally.groundOffers > 0 && tally.spotsSlope > 0 && tally.spotsIndoors > 0 &&
                       tally.spotsWater > 0,
                   "the plug-in offered a ground sit, and measured spots where the game answered "
                   "a slope, indoors and water");
        log.expect(tally.railOffers > 0, "the plug-in offered a rail lean");
        log.expect(tally.oddSizes > 0 && tally.sizesAsked > tally.oddSizes,
                   "the game gave models good sizes and degenerate or absurd ones");
        if (frames >= framesForPlacements) {
            log.expect(tally.groundPoints > 0 && tally.directedExits > 0 && tally.normalExits > 0,
                       "the plug-in sat the player on the ground, and stood them up towards a "
                       "side and in place");
            log.expect(tally.ledgeOffers > 0, "the plug-in offered a ledge sit");
            log.expect(pointsPlaced > 0,
                       "the plug-in placed a seat point as a drawn seat line says");
            log.expect(pointsOnSurface > 0 || logRule.noSurfaceLines() > 0,
                       "the plug-in put a seat point on a surface the game answered, or said of a "
                       "model with height=surface that it found none");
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
            log.expect(logRule.measuredReportLines() > 0,
                       "the plug-in named a seat with the surface the game answered");
        }
    }
    if (!log.passed()) log.say("replay with " + replay + " (seed and frames of this run)");
}

}  // namespace sim
