// The plug-in plays many frames against a game that answers every native at random (ChaosGame),
// with a Sedrin.ini drawn at random as well. It must yield on every frame, never crash and never
// need its exception barrier. SEDRIN_CHAOS_SEED and SEDRIN_CHAOS_FRAMES choose the run, natively
// and under Wine alike; the run prints both first, so that any failure, a crash included, can be
// replayed.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sim/ChaosGame.h"
#include "sim/LogMessages.h"
#include "sim/Scenes.h"

namespace sim {
namespace {

constexpr std::uint32_t defaultSeed = 1;
constexpr std::int64_t defaultFrames = 100000;
// Runs shorter than this are too short to expect the chaos to reach every corner of the plug-in.
constexpr std::int64_t framesForCoverage = 10000;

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

struct ChaosIni {
    std::optional<std::string> text;  // none: the game folder has no Sedrin.ini
    bool leanEnabled = true;
};

// A Sedrin.ini for the seed: any of the keys with a good or a bad value, or left out, in any
// order, among comments, a section header and lines of random bytes; sometimes no file at all.
ChaosIni drawIni(std::uint32_t seed) {
    std::mt19937 rng(seed ^ 0x5EED5EEDu);
    const auto below = [&rng](std::size_t count) {
        return static_cast<std::size_t>(rng() % static_cast<std::uint32_t>(count));
    };
    ChaosIni ini;
    if (below(8) == 0) return ini;

    constexpr const char* keys[] = {"AllowScenarios",           "CoreRestorationFrequency",
                                    "HealthRestorationAmount",  "StaminaRestorationAmount",
                                    "DeadEyeRestorationAmount", "LeanEnabled"};
    constexpr const char* goodValues[] = {"0", "1", "2", "8", "0008", "60", "2147483647", "3"};
    constexpr const char* badValues[] = {
        "-1", "", "+8", "1e3", "2147483648", "99999999999999999999", " 8", "eight"};
    std::vector<std::string> lines;
    if (below(2) == 0) lines.emplace_back("[Sedrin]");
    if (below(2) == 0) lines.emplace_back("; drawn by the chaos run");
    for (const char* key : keys) {
        const std::size_t kind = below(3);
        if (kind == 0) continue;
        const std::string value = kind == 1 ? goodValues[below(std::size(goodValues))]
                                            : badValues[below(std::size(badValues))];
        lines.push_back(std::string(key) + "=" + value);
        if (kind == 1 && std::string(key) == "LeanEnabled") ini.leanEnabled = std::stol(value) != 0;
    }
    for (std::size_t junk = below(4); junk > 0; --junk) {
        std::string line;
        for (std::size_t length = 1 + below(30); length > 0; --length) {
            const char byte = static_cast<char>(rng() & 0xFF);
            if (byte != '\n' && byte != '\r') line += byte;
        }
        lines.push_back(line);
    }
    for (std::size_t i = lines.size(); i > 1; --i)
        std::swap(lines[i - 1], lines[below(i)]);

    const std::string lineEnd = below(2) == 0 ? "\r\n" : "\n";
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    if (below(2) == 0 && !text.empty()) text.resize(text.size() - lineEnd.size());
    ini.text = text;
    return ini;
}

// The line as it can be printed: bytes outside printable ASCII as \xNN.
std::string printable(const std::string& line) {
    std::string out;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

void placeIni(const ChaosIni& ini, SceneLog& log) {
    std::error_code ignored;
    std::filesystem::remove("Sedrin.ini", ignored);
    if (!ini.text) {
        log.say("no Sedrin.ini in the game folder");
        return;
    }
    std::ofstream("Sedrin.ini", std::ios::binary) << *ini.text;
    const bool crLf = ini.text->find("\r\n") != std::string::npos;
    log.say(std::string("Sedrin.ini drawn for this seed") + (crLf ? " (CR LF line ends):" : ":"));
    std::size_t start = 0;
    while (start < ini.text->size()) {
        std::size_t end = ini.text->find('\n', start);
        if (end == std::string::npos) end = ini.text->size();
        std::string line = ini.text->substr(start, end - start);
        if (crLf && !line.empty() && line.back() == '\r') line.pop_back();
        log.out() << "    | " << printable(line) << '\n';
        start = end + 1;
    }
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

    const ChaosIni ini = drawIni(seed);
    placeIni(ini, log);

    sim.setRecording(false);  // millions of calls: a trace of them would fill the memory
    ChaosGame chaos(sim, seed);
    plugin.load();
    log.say("plug-in loaded");

    // Once the start-up step has logged the settings, nothing but the barrier writes to the log.
    std::optional<std::uintmax_t> logAfterStartUp;
    std::int64_t played = 0;
    while (played < frames) {
        sim.runFrames(1);
        ++played;
        chaos.endFrame();
        if (!logAfterStartUp && chaos.tally().passes >= 2) logAfterStartUp = logFileSize();
        if (logAfterStartUp && logFileSize() != *logAfterStartUp) {
            log.expect(false,
                       "the exception barrier stays quiet, but it wrote to Tavrel.log on "
                       "frame " +
                           std::to_string(sim.frame()));
            break;
        }
        if (!chaos.faults().empty() || !sim.errors().empty()) break;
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
            std::to_string(tally.tasksCleared) + " leans ended");
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016llX",
                  static_cast<unsigned long long>(chaos.digest()));
    log.say(std::string("digest of the calls: ") + digest);

    for (const std::string& fault : chaos.faults())
        log.expect(false, fault);
    log.expect(
        played == frames && tally.passes > 0,
        "the script ran and yielded on every one of the " + std::to_string(frames) + " frames");
    if (frames >= framesForCoverage) {
        log.expect(tally.pendingPolls > 0 && tally.outLeftAlone > 0,
                   "the chaos kept probes pending and left out-parameters alone");
        log.expect(tally.seatPoints > 0, "the chaos got the plug-in as far as a seat point");
        if (ini.leanEnabled) {
            log.expect(tally.sequencesStarted > 0 && tally.tasksCleared > 0,
                       "the chaos got the plug-in to start and end a lean");
        }
    }
    if (!log.passed()) log.say("replay with " + replay + " (seed and frames of this run)");
}

}  // namespace sim
