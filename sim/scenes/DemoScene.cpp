// The whole of Sedrin in one evening: Arthur walks past a crate to a chair, sits and gets his
// cores back, stands up and walks away; walks to the end of a long bench where a stranger sits in
// the middle, is offered the end place nearest him and sits there; then leans against a wall
// until he moves on. Then the
// player makes a seat of a bench that no built-in list has, without leaving the game: they turn
// on ReportProps in Sedrin.ini, stop Arthur at the bench, copy its model from Tavrel.log into
// SedrinSeats.txt, and Arthur sits on it, too high for its low seat; the report names the bench
// with its seat's surface, measured, and the player gives the line height=surface while he sits;
// once he stands up the bench's point is attached again, on its seat, and he sits on it properly.
// Last, he walks to a river bank and stands facing the water, a wall on his left: he is offered
// "Sit" and sits on the ground, and the player pushes left, into the wall, so he gets up to his
// right (sim/scenes/RiverBankSit.h). Then he leans on a fence and, pushed towards it, gets up
// backwards; and sits on a porch's edge, his legs over the drop, and gets up backwards when the
// player pushes forward over it (sim/scenes/RailAndLedge.h).
// Prints a timeline and leaves a top-down picture of it in scene.svg; the game folder's Sedrin.ini
// and SedrinSeats.txt are left as they were found, so that every play starts from the same files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "sim/GameHash.h"
#include "sim/LogMessages.h"
#include "sim/SceneDriver.h"
#include "sim/ScenePicture.h"
#include "sim/Scenes.h"
#include "sim/scenes/RailAndLedge.h"
#include "sim/scenes/RiverBankSit.h"

namespace sim {
namespace {

constexpr Vector3 playerStart{100.0f, 195.0f, pedRootHeight};
constexpr Vector3 crateSpot{100.4f, 197.4f, 0.0f};
constexpr Vector3 chairSpot{100.0f, 202.0f, 0.0f};
constexpr Vector3 beforeChair{100.0f, 201.0f, pedRootHeight};
constexpr Vector3 awayFromChair{100.0f, 198.0f, pedRootHeight};
// A long bench west of the way, facing east (+x), built in and 2.4 m wide: three places 0.8 m
// apart, at x = -0.8, 0 and 0.8 in its frame, which runs south; a stranger sits on the middle
// one. Arthur comes to its north end from the east.
constexpr std::string_view longBenchModel = "p_benchlong05x";
constexpr Vector3 longBenchSpot{96.5f, 195.0f, 0.0f};
constexpr float longBenchYaw = -90.0f;  // degrees
constexpr float longBenchSpacing = 0.8f;
constexpr Vector3 longBenchPlaces[] = {
    {-longBenchSpacing, 0.0f, 0.5f}, {0.0f, 0.0f, 0.5f}, {longBenchSpacing, 0.0f, 0.5f}};
// Where the stranger sits: a few centimetres off the middle place, as people sit.
constexpr Vector3 strangersSeat{0.04f, 0.06f, 0.5f};
constexpr Vector3 towardLongBench{99.0f, 195.8f, pedRootHeight};
constexpr Vector3 atLongBenchEnd{97.5f, 195.8f, pedRootHeight};
// On the way from the long bench to the wall, north of it, so that Arthur comes to the wall
// facing it.
constexpr Vector3 pastLongBench{100.0f, 194.0f, pedRootHeight};
// A wall across the way back, and the spot 0.6 m in front of it.
constexpr Vector3 wallFrom{97.0f, 190.0f, 0.0f};
constexpr Vector3 wallTo{103.0f, 190.0f, 0.0f};
constexpr Vector3 beforeWall{100.0f, 190.6f, pedRootHeight};
constexpr Hash moveUp = 0x8FD015D8;
// A long bench off the way back from the wall, facing west (-x). Its model is not on the plug-in's
// built-in list of seats; Arthur comes to it from the west and stops 1 m short of it.
constexpr std::string_view benchModel = "p_bench_hobo01x";
constexpr Vector3 benchSpot{103.6f, 192.6f, 0.0f};
// A low bench: its seat is 0.35 m above its origin, below the 0.5 m a chair's point gets unless
// the player's seat list says otherwise; its back and arms rise above it, to 0.9 m.
constexpr float benchSeatHeight = 0.35f;
constexpr const char* benchHeightField = "height=surface";
constexpr float benchYaw = 90.0f;  // degrees
// 1.6 m wide, 0.45 m deep: two places, at x = -0.4 and 0.4 in its frame.
constexpr float benchWidth = 1.6f;
constexpr float benchDepth = 0.45f;
constexpr float benchHeight = 0.9f;
constexpr Vector3 benchPlaces[] = {{-0.4f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}};
constexpr Vector3 towardBench{101.2f, 192.6f, pedRootHeight};
constexpr Vector3 beforeBench{102.6f, 192.6f, pedRootHeight};

// A river bank east of the low bench, reached round the bench's south end and north past the
// bank's wall.
constexpr RiverBank riverBank{{107.0f, 196.0f, pedRootHeight}};
constexpr Vector3 southOfBench{102.6f, 191.2f, pedRootHeight};
constexpr Vector3 eastOfBench{107.0f, 191.2f, pedRootHeight};
constexpr Vector3 towardRiverBank{107.0f, 194.0f, pedRootHeight};

// A fence south-east of the river bank and a porch south of it, both faced eastwards (+x).
constexpr FenceAndPorch fenceAndPorch{{115.0f, 192.0f, pedRootHeight},
                                      {115.0f, 186.5f, 0.6f + pedRootHeight}};
constexpr Vector3 westOfFence{112.0f, 192.0f, pedRootHeight};
constexpr Vector3 westOfPorch{108.0f, 189.0f, pedRootHeight};

constexpr const char* settingsFile = "Sedrin.ini";
constexpr const char* seatListFile = "SedrinSeats.txt";

// A setting as the plug-in will read it from the game folder's Sedrin.ini, for the scene to know
// what to expect; the plug-in's own defaults otherwise.
int settingFromIni(const std::string& key, int fallback) {
    std::ifstream ini(settingsFile, std::ios::binary);
    std::string line;
    int value = fallback;
    while (std::getline(ini, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) != 0) continue;
        const std::string text = line.substr(key.size() + 1);
        if (!text.empty() && text.size() < 10 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            value = std::stoi(text);
        }
    }
    return value;
}

std::optional<std::string> fileText(const char* name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

// A file of the game folder that the scene edits as the player would; it is put back as it was
// found (or removed, when there was none) when the scene ends, however it ends.
class FileKeptAsFound {
  public:
    explicit FileKeptAsFound(const char* name) : name_(name), found_(fileText(name)) {}
    ~FileKeptAsFound() {
        if (found_)
            writeFile(name_, *found_);
        else
            std::remove(name_);
    }
    FileKeptAsFound(const FileKeptAsFound&) = delete;
    FileKeptAsFound& operator=(const FileKeptAsFound&) = delete;

  private:
    const char* name_;
    std::optional<std::string> found_;
};

// The line end a player's editor keeps in this file: CR LF if it has any, else LF.
std::string_view lineEndOf(const std::string& text) {
    return text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

// `text` with `line` added as its last line, after a line end if its last line has none.
std::string withLineAdded(std::string text, std::string_view line) {
    const std::string_view lineEnd = lineEndOf(text);
    if (!text.empty() && text.back() != '\n') text += lineEnd;
    text += line;
    text += lineEnd;
    return text;
}

// Sedrin.ini as a player saves it after setting `key` to 1: the lines of the key, or of its
// `olderKey`, rewritten where they stand, or one added at the end; every other line kept as it
// was, with its line end.
std::string withSettingOn(const std::string& ini, const std::string& key,
                          const std::string& olderKey) {
    const std::string setting = key + "=1";
    std::string edited;
    bool found = false;
    for (std::size_t start = 0; start < ini.size();) {
        const std::size_t newline = ini.find('\n', start);
        const std::size_t next = newline == std::string::npos ? ini.size() : newline + 1;
        std::size_t textEnd = next;
        if (textEnd > start && ini[textEnd - 1] == '\n') --textEnd;
        if (textEnd > start && ini[textEnd - 1] == '\r') --textEnd;
        if (ini.compare(start, key.size() + 1, key + "=") == 0 ||
            ini.compare(start, olderKey.size() + 1, olderKey + "=") == 0) {
            edited += setting;
            found = true;
        } else {
            edited.append(ini, start, textEnd - start);
        }
        edited.append(ini, textEnd, next - textEnd);
        start = next;
    }
    return found ? edited : withLineAdded(edited, setting);
}

// `text` with its lines that read `line` reading `replacement` instead, line ends kept.
std::string withLineReplaced(const std::string& text, std::string_view line,
                             std::string_view replacement) {
    std::string edited;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t next = newline == std::string::npos ? text.size() : newline + 1;
        std::size_t textEnd = next;
        if (textEnd > start && text[textEnd - 1] == '\n') --textEnd;
        if (textEnd > start && text[textEnd - 1] == '\r') --textEnd;
        const std::string_view current(text.data() + start, textEnd - start);
        edited += current == line ? replacement : current;
        edited.append(text, textEnd, next - textEnd);
        start = next;
    }
    return edited;
}

// Where a scenario point sits on its prop and which way it faces, as the timeline tells it.
std::string placementOf(const ScenarioPoint& point) {
    char text[96];
    std::snprintf(text, sizeof text, "offset (%.2f, %.2f, %.2f) m, heading %.0f degrees",
                  static_cast<double>(point.offset.x), static_cast<double>(point.offset.y),
                  static_cast<double>(point.offset.z), static_cast<double>(point.heading));
    return text;
}

std::string metres(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(value));
    return text;
}

// What the plug-in logs when ReportProps is on and the player stops at a prop of this model that
// is not a seat.
std::string notASeatMessage(Hash model) {
    char message[64];
    std::snprintf(message, sizeof message, "prop ahead is not a seat: model 0x%08X",
                  static_cast<unsigned>(model));
    return message;
}

// The line the report gave a seat of this model since Tavrel.log held `from` bytes, the last one
// if it gave several; empty when none.
std::string seatReportSince(Hash model, std::uintmax_t from) {
    char head[64];
    std::snprintf(head, sizeof head, "prop ahead is a seat: model 0x%08X",
                  static_cast<unsigned>(model));
    std::string found;
    for (const std::string& message : logMessagesSince(from)) {
        if (message.starts_with(head)) found = message;
    }
    return found;
}

// The figure a report line ends with after " surface ": the seat's surface in metres, or none.
std::string surfaceFigureOf(const std::string& report) {
    constexpr std::string_view surface = " surface ";
    const std::size_t at = report.rfind(surface);
    return at == std::string::npos ? std::string() : report.substr(at + surface.size());
}

struct Demo {
    Sim& sim;
    SceneLog& log;
    SceneDriver driver;
    ScenePicture picture;

    World& world() { return sim.world; }
    Entity& player() { return sim.world.player(); }
    std::string cores() {
        const EntityHandle p = world().playerHandle;
        return "health " + std::to_string(world().coreValue(p, healthCore)) + ", stamina " +
               std::to_string(world().coreValue(p, staminaCore)) + ", dead-eye " +
               std::to_string(world().coreValue(p, deadEyeCore));
    }
    bool leaning() { return player().ped.scenario == gameHash("WORLD_HUMAN_LEAN_BACK_WALL"); }

    bool sitOnChair(EntityHandle chair, int frequency);
    bool sitBesideStranger(EntityHandle bench, EntityHandle stranger);
    bool leanAgainstWall(bool leanEnabled);
    void seatFromPlayersList(EntityHandle bench);
};

// Past the crate, recognised as an object but not a seat, to the chair: Arthur sits, his cores
// are topped up, and the chair's point goes once he walks away. False when the scene cannot go
// on.
bool Demo::sitOnChair(EntityHandle chair, int frequency) {
    log.say("Arthur walks up to the crate and stops");
    driver.walkTo({100.0f, 196.6f, pedRootHeight});
    picture.mark(player().position, "stops at the crate");
    driver.playFor(1.0);
    log.expect(driver.livingPoint() == nullptr, "no seat point at the crate");
    log.say("no seat offered at the crate");

    log.say("Arthur walks on to the chair and stops facing it");
    driver.walkTo(beforeChair);
    const bool offered = driver.playUntil([&] { return driver.livingPoint() != nullptr; }, 2.0);
    log.expect(offered, "a seat point appears on the chair");
    if (!offered) return false;
    const int point = driver.livingPoint()->id;
    log.expect(driver.livingPoint()->entity == chair, "the point is on the chair, not the crate");
    log.say("the plug-in attached the chair scenario point " + std::to_string(point) +
            " to the chair, " + placementOf(*driver.livingPoint()));

    world().sitOn(point);
    picture.mark(player().position, "sits");
    log.say("Arthur sits down; cores: " + cores());
    const int healthBefore = world().coreValue(world().playerHandle, healthCore);
    std::string lastCores = cores();
    const double sitSeconds = std::min(2.5 * frequency + 1.0, 120.0);
    for (int tenth = 0; tenth < sitSeconds * 10; ++tenth) {
        driver.playFor(0.1);
        if (cores() != lastCores) {
            lastCores = cores();
            log.say("cores topped up: " + lastCores);
        }
    }
    log.expect(
        world().coreValue(world().playerHandle, healthCore) > healthBefore || healthBefore >= 100,
        "the cores rise while Arthur sits");

    world().standUp();
    log.say("Arthur stands up and walks away from the chair");
    driver.walkTo(awayFromChair);
    driver.playFor(0.5);
    log.expect(!world().scenarioPointExists(point),
               "the chair's point is deleted once he is 2 m away");
    log.say("the plug-in deleted the chair's point");
    return true;
}

// To the north end of the long bench, a stranger on its middle place: the plug-in offers the
// end place nearest Arthur, and he sits there beside the stranger. False when the scene cannot go
// on.
bool Demo::sitBesideStranger(EntityHandle bench, EntityHandle stranger) {
    log.say("Arthur walks to the north end of a long bench (" + std::string(longBenchModel) +
            ", three places), where a stranger sits in the middle");
    driver.walkTo(towardLongBench);
    driver.walkTo(atLongBenchEnd);
    picture.mark(player().position, "stops at the long bench's end");
    const bool offered = driver.playUntil([&] { return driver.pointOn(bench) != nullptr; }, 2.0);
    log.expect(offered, "a seat point appears on the long bench");
    if (!offered) return false;
    const ScenarioPoint& point = *driver.pointOn(bench);
    log.say("the plug-in attached the chair scenario point " + std::to_string(point.id) +
            " to the long bench, " + placementOf(point) + ": its end place nearest Arthur");
    log.expect(std::fabs(point.offset.x - longBenchPlaces[0].x) < 1e-4f,
               "the point is at the bench's north end place, the stranger's skipped");

    log.expect(world().sitOn(point.id), "Arthur takes the long bench's point");
    picture.mark(player().position, "sits at the end, beside the stranger");
    log.say("Arthur sits at the bench's end, " +
            metres(distanceBetween(player().position, world().find(stranger)->position)) +
            " from the stranger");
    driver.playFor(2.0);
    world().standUp();
    log.say("Arthur gets up and walks on");
    driver.walkTo(pastLongBench);
    log.expect(driver.pointOn(bench) == nullptr, "the long bench's point goes as he walks off");
    return true;
}

// At the wall: the Lean prompt, the hold that starts the lean, and a push that ends it; or no
// prompt at all when the settings turn leaning off. False when the scene cannot go on.
bool Demo::leanAgainstWall(bool leanEnabled) {
    log.say("Arthur walks to the wall and stands still, facing it");
    driver.walkTo(beforeWall);
    picture.mark(player().position, "stands at the wall");
    const std::int64_t stoodAt = world().nowMs;
    const bool prompted = driver.playUntil([&] { return driver.leanShown(); }, 3.0);
    if (!leanEnabled) {
        log.expect(!prompted, "with LeanEnabled=0 no Lean prompt appears");
        log.say("LeanEnabled=0: no Lean prompt, as set");
        return true;
    }
    log.expect(prompted, "the Lean prompt appears");
    if (!prompted) return false;
    log.say("the Lean prompt appears, " + std::to_string(world().nowMs - stoodAt) +
            " ms after he stopped");

    const Hash context = gameHash("INPUT_CONTEXT_Y");
    world().holdControl(context);
    log.say("Arthur holds the prompt's key");
    const bool handed = driver.playUntil(
        [&] { return sim.countCalls(native("TASK::TASK_PERFORM_SEQUENCE")) > 0; }, 2.0);
    log.expect(handed, "the completed hold starts the lean");
    log.say(
        "the hold completes: the plug-in hands Arthur a task sequence (walk to the wall, "
        "turn his back to it, lean back) and gives the sequence back to the game");
    const bool isLeaning = driver.playUntil([&] { return leaning(); }, 8.0);
    world().releaseControl(context);
    log.expect(isLeaning, "Arthur walks to the wall, turns round and leans back");
    if (!isLeaning) return false;
    picture.mark(player().position, "leans");
    log.say("Arthur leans against the wall");
    driver.playFor(3.0);
    log.expect(leaning(), "the lean lasts until Arthur moves");

    world().holdControl(moveUp);
    log.say("Arthur pushes forward");
    const bool ended = driver.playUntil([&] { return !leaning(); }, 1.0);
    world().releaseControl(moveUp);
    log.expect(ended, "a movement control ends the lean");
    log.say("the lean ends");
    driver.playFor(1.0);
    return true;
}

// The player's way to a new seat, the game running: the report names the bench's model in
// Tavrel.log, and a line in SedrinSeats.txt makes the bench a seat within a second. Its seat is
// lower than a chair's, as the report's surface figure shows, so the player gives the line
// height=surface, and the bench's point is attached again on the seat once Arthur is off it.
void Demo::seatFromPlayersList(EntityHandle bench) {
    const std::uintmax_t logBefore = logFileSize();
    writeFile(settingsFile, withSettingOn(fileText(settingsFile).value_or(""), "ReportProps",
                                          "ReportUnlistedProps"));
    log.say("the player sets ReportProps=1 in Sedrin.ini and saves it, the game running");

    log.say("Arthur walks over to a bench (" + std::string(benchModel) +
            ", on no built-in list) and stops facing it");
    driver.walkTo(towardBench);
    driver.walkTo(beforeBench);
    picture.mark(player().position, "stops at the bench");
    const std::string expected = notASeatMessage(gameHash(benchModel));
    const auto reported = [&] { return SceneDriver::logged(expected, logBefore); };
    if (log.expect(driver.playUntil(reported, 2.0),
                   "Tavrel.log names the bench's model: " + expected))
        log.say("Tavrel.log: " + expected);
    driver.playFor(1.0);
    if (log.expect(driver.livingPoint() == nullptr, "no seat point at the bench"))
        log.say("no seat offered at the bench");

    // The player copies the hash as the log printed it.
    const std::string entry = expected.substr(expected.rfind(' ') + 1);
    writeFile(seatListFile, withLineAdded(fileText(seatListFile).value_or(""), entry));
    log.say("the player adds the line " + entry + " to SedrinSeats.txt and saves it");
    const std::int64_t savedAt = world().nowMs;
    const auto benchPoint = [&]() -> const ScenarioPoint* {
        const ScenarioPoint* point = driver.livingPoint();
        return point && point->entity == bench ? point : nullptr;
    };
    const bool offered = driver.playUntil([&] { return benchPoint() != nullptr; }, 1.0);
    log.expect(offered, "within a second of the save a seat point appears on the bench");
    if (!offered) return;
    const int point = benchPoint()->id;
    log.say("the plug-in attached the chair scenario point " + std::to_string(point) +
            " to the bench, " + placementOf(*benchPoint()) + ", " +
            std::to_string(world().nowMs - savedAt) + " ms after the save");

    log.expect(world().sitOn(point), "Arthur takes the bench's point");
    picture.mark(player().position, "sits on the bench, too high");
    log.say("Arthur sits on the bench, too high: the point is " +
            metres(benchPoint()->offset.z - benchSeatHeight) + " above the bench's seat (" +
            metres(benchSeatHeight) + " up)");
    driver.playFor(1.0);

    // The report names the bench as a seat now, with the surface the plug-in measured on it.
    const std::string report = seatReportSince(gameHash(benchModel), logBefore);
    const std::string surface = surfaceFigureOf(report);
    char seatFigure[16];
    std::snprintf(seatFigure, sizeof seatFigure, "%.2f", static_cast<double>(benchSeatHeight));
    if (log.expect(surface == seatFigure,
                   "Tavrel.log names the bench as a seat, its surface the bench's seat, " +
                       std::string(seatFigure) + ": " + report)) {
        log.say("Tavrel.log: " + report);
        log.say("the report's surface figure, " + surface + " m, is the bench's seat");
    }

    const std::string placed = entry + " " + benchHeightField;
    writeFile(seatListFile, withLineReplaced(fileText(seatListFile).value_or(""), entry, placed));
    log.say("the player changes the line to " + placed +
            " in SedrinSeats.txt and saves it, Arthur still seated");
    driver.playFor(2.0);
    log.expect(world().scenarioPointExists(point) && player().ped.scenarioPoint == point,
               "the plug-in leaves a seated Arthur his point");
    log.say("Arthur keeps his seat: the plug-in leaves the point while he sits on it");

    world().standUp();
    const std::int64_t stoodAt = world().nowMs;
    log.say("Arthur stands up");
    const bool attachedAgain =
        driver.playUntil([&] { return benchPoint() != nullptr && benchPoint()->id != point; }, 1.0);
    log.expect(attachedAgain && !world().scenarioPointExists(point),
               "within a second of his standing up the bench's point is attached again");
    if (!attachedAgain) return;
    const ScenarioPoint lowered = *benchPoint();
    log.expect(std::fabs(lowered.offset.z - benchSeatHeight) < 1e-4f,
               "the new point is on the bench's seat, as measured");
    log.say("the plug-in deleted point " + std::to_string(point) + " and attached point " +
            std::to_string(lowered.id) + " to the bench, " + placementOf(lowered) + ", " +
            std::to_string(world().nowMs - stoodAt) + " ms after he stood up");

    log.expect(world().sitOn(lowered.id), "Arthur takes the bench's new point");
    picture.mark(player().position, "sits on the bench again, on its seat");
    log.say("Arthur sits on the bench again, the point " +
            metres(lowered.offset.z - benchSeatHeight) + " above its seat");
    driver.playFor(2.0);
    world().standUp();
    log.say("Arthur gets up again");
    driver.playFor(0.5);
}

}  // namespace

void demoScene(Sim& sim, const PluginLink& plugin, SceneLog& log) {
    const FileKeptAsFound settingsKept(settingsFile);
    const FileKeptAsFound seatListKept(seatListFile);
    const int frequency = settingFromIni("CoreRestorationFrequency", 8);
    const bool leanEnabled = settingFromIni("LeanEnabled", 1) != 0;
    const bool groundSitEnabled = settingFromIni("GroundSitEnabled", 1) != 0;
    const bool railLeanEnabled = settingFromIni("RailLeanEnabled", 1) != 0;
    const bool ledgeSitEnabled = settingFromIni("LedgeSitEnabled", 1) != 0;
    // A delay the plug-in refuses leaves its built-in one.
    int groundSitDelay = settingFromIni("GroundSitDelay", 3000);
    if (groundSitDelay < 500 || groundSitDelay > 60000) groundSitDelay = 3000;
    Demo demo{sim, log, SceneDriver(sim), {}};
    demo.driver.afterEachFrame([&demo, &sim] { demo.picture.follow(sim); });
    World& world = sim.world;

    world.placePlayer(playerStart, 0.0f);
    const EntityHandle crate = world.spawnProp("p_crate01x", crateSpot, 0.0f);
    const EntityHandle chair = world.spawnProp("p_chair05x", chairSpot, 180.0f);
    world.addWall(wallFrom, wallTo);
    const EntityHandle bench =
        world.spawnProp(benchModel, benchSpot, benchYaw,
                        seatWithBackAndArms(benchWidth, benchDepth, benchHeight, benchSeatHeight));
    const EntityHandle longBench = world.spawnProp(longBenchModel, longBenchSpot, longBenchYaw);
    const EntityHandle stranger = world.seatStranger(longBench, strangersSeat);
    riverBank.stage(world, demo.picture);
    fenceAndPorch.stage(world, demo.picture);
    demo.picture.name(crate, "crate p_crate01x");
    demo.picture.name(chair, "chair p_chair05x");
    demo.picture.name(longBench, "long bench " + std::string(longBenchModel));
    demo.picture.markPlaces(bench, {std::begin(benchPlaces), std::end(benchPlaces)});
    demo.picture.markPlaces(longBench, {std::begin(longBenchPlaces), std::end(longBenchPlaces)});
    demo.picture.mark(world.find(stranger)->position, "a stranger");
    demo.picture.name(bench, "bench " + std::string(benchModel) + ", seat " +
                                 metres(benchSeatHeight) + " up, added in SedrinSeats.txt");
    log.say("a crate (p_crate01x, not a seat) and a chair (p_chair05x) ahead, a long bench (" +
            std::string(longBenchModel) + ") to the west with a stranger on it, a wall behind, " +
            "a low bench (" + std::string(benchModel) + ", its seat " + metres(benchSeatHeight) +
            " up) by the wall, a river to the east, a wall on its bank, and a fence and a porch " +
            "south of the river");

    plugin.load();
    log.say("Sedrin.asi loaded; the game starts its script");
    demo.driver.playFor(1.0);
    log.expect(world.prompts().size() == promptRows, "the plug-in registers its prompts");

    if (!demo.sitOnChair(chair, frequency)) return;
    if (!demo.sitBesideStranger(longBench, stranger)) return;
    if (!demo.leanAgainstWall(leanEnabled)) return;
    demo.seatFromPlayersList(bench);
    demo.driver.walkTo(southOfBench);
    demo.driver.walkTo(eastOfBench);
    if (!riverBank.sitOnTheBank(sim, demo.driver, demo.picture, log, towardRiverBank,
                                groundSitEnabled, groundSitDelay) ||
        !fenceAndPorch.leanOnTheFence(sim, demo.driver, demo.picture, log, westOfFence,
                                      railLeanEnabled) ||
        !fenceAndPorch.sitOnThePorchEdge(sim, demo.driver, demo.picture, log, westOfPorch,
                                         ledgeSitEnabled)) {
        return;
    }

    plugin.unload();
    log.say("Sedrin.asi unloaded");
    demo.picture.writeSvg(sim, "scene.svg");
    log.say("wrote scene.svg");
}

}  // namespace sim
