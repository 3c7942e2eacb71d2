#include "sim/ChaosFiles.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "sim/GameHash.h"
#include "sim/SeatNames.h"
#include "sim/SettingKeyNames.h"

namespace sim {
namespace {

// Seat names a player makes up for props of their own. The plug-in hashes each when it loads the
// list, after which the chaos game may give it out as a prop's model, which makes it a seat.
constexpr std::size_t madeUpSeatNames = 32;

// Lines the seat list refuses: a blank inside a name, a name too long or starting wrongly, hashes
// without digits, with too many or with a wrong one, numbers beyond 32 bits, signs and fractions.
constexpr std::string_view tooLongName =
    "p_chair_long_name_of_sixty_four_characters_which_is_one_too_many";
static_assert(tooLongName.size() == 64);
constexpr std::string_view badSeatLines[] = {
    "p_chair 05x", "0x",          "0x123456789", "0xG1", "4294967296",
    "-2147483649", "1.5",         "+5",          "!",    "!!p_chair05x",
    "chair-01",    "_p_chair05x", "9lives",      "0x-1", tooLongName,
};

constexpr std::string_view seatComments[] = {
    "; my own seats", "# from the report lines", "// benches by the river",
    "   ; indented",  "\t# after a tab",
};

constexpr std::string_view blankLines[] = {"", " ", "\t \t"};

// The plug-in reads this many entries of a seat list at most.
constexpr std::size_t seatEntryLimit = 10000;

std::string printed(const char* format, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return text;
}

// Thousandths as a plain decimal of at most 3 decimals: "-2", "0.35", "0.350", "+1.5".
std::string decimal(std::int32_t thousandths, bool longForm) {
    const std::uint32_t magnitude = thousandths < 0 ? 0u - static_cast<std::uint32_t>(thousandths)
                                                    : static_cast<std::uint32_t>(thousandths);
    std::string text = thousandths < 0 ? "-" : longForm ? "+" : "";
    text += std::to_string(magnitude / 1000);
    std::string decimals = printed("%03u", magnitude % 1000);
    if (!longForm) {
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
    }
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

}  // namespace

const char* fileNameOf(PlayerFile file) {
    return file == PlayerFile::Settings ? "Sedrin.ini" : "SedrinSeats.txt";
}

ChaosFiles::ChaosFiles(std::uint32_t seed) : rng_(seed ^ 0x5EED5EEDu) {
    files_[index(PlayerFile::Settings)] = drawSettings(settings_);
    files_[index(PlayerFile::SeatList)] = drawSeatList();
}

std::size_t ChaosFiles::below(std::size_t count) {
    return static_cast<std::size_t>(rng_() % static_cast<std::uint32_t>(count));
}

void ChaosFiles::placeAtStart() {
    for (const PlayerFile file : playerFiles)
        write(file);
    // Later writes are stamped a second apart from here on, after these two files' own times.
    firstWriteTime_ = std::filesystem::file_time_type::clock::now();
}

std::optional<PlayerFile> ChaosFiles::changeOnFrame(std::int64_t frame) {
    const auto framesToNext = [this] {
        return 1 + static_cast<std::int64_t>(below(2 * meanFramesBetweenChanges));
    };
    if (nextChangeFrame_ < 0) nextChangeFrame_ = frame + framesToNext();
    if (frame < nextChangeFrame_) return std::nullopt;
    nextChangeFrame_ = frame + framesToNext();

    const PlayerFile file = below(2) == 0 ? PlayerFile::Settings : PlayerFile::SeatList;
    const bool existed = exists(file);
    // Saved again as it is, which changes nothing but the write time.
    const bool savedAgain = below(4) == 0;
    if (savedAgain) {
        if (!existed) return std::nullopt;
    } else {
        files_[index(file)] =
            file == PlayerFile::Settings ? drawSettings(settings_) : drawSeatList();
        if (!existed && !exists(file)) return std::nullopt;
        write(file);
    }
    if (exists(file)) stampNewWriteTime(file);
    ++changes_[index(file)];
    return file;
}

// Any of the keys with a good or a bad value, or left out, in any order, among comments, a
// section header, keys in the wrong letter case and lines of random bytes; sometimes no file at
// all.
DrawnFile ChaosFiles::drawSettings(LoadedSettings& loaded) {
    loaded = {};
    if (below(8) == 0) return {};

    // The report has two names, so a file may give it twice.
    const auto& keys = settingKeyNames;
    constexpr const char* goodValues[] = {"0", "1", "2", "8", "0008", "60", "2147483647", "3"};
    constexpr const char* badValues[] = {
        "-1", "", "+8", "1e3", "2147483648", "99999999999999999999", " 8", "eight"};
    // Keys the plug-in does not read, which it names in the log.
    constexpr const char* unknownKeys[] = {"reportprops", "REPORTUNLISTEDPROPS", "leanenabled",
                                           "ReportSeats"};

    struct Line {
        std::string text;
        std::string_view key;  // a key the plug-in reads, with a good value
        bool on = false;       // what the good value turns the setting to
    };
    std::vector<Line> lines;
    if (below(2) == 0) lines.push_back({"[Sedrin]", {}, false});
    if (below(2) == 0) lines.push_back({"; drawn by the chaos run", {}, false});
    for (const std::string_view key : keys) {
        const std::size_t kind = below(3);
        if (kind == 0) continue;
        const std::string value = kind == 1 ? goodValues[below(std::size(goodValues))]
                                            : badValues[below(std::size(badValues))];
        Line line{std::string(key) + "=" + value, {}, false};
        if (kind == 1) {
            line.key = key;
            line.on = std::stoll(value) != 0;
        }
        lines.push_back(std::move(line));
    }
    for (const std::string_view key : textSettingKeyNames) {
        if (below(3) == 0) continue;
        lines.push_back({textSettingLine(key), {}, false});
    }
    if (below(4) == 0) {
        lines.push_back(
            {std::string(unknownKeys[below(std::size(unknownKeys))]) + "=1", {}, false});
    }
    for (std::size_t junk = below(4); junk > 0; --junk)
        lines.push_back({junkLine(), {}, false});
    for (std::size_t i = lines.size(); i > 1; --i)
        std::swap(lines[i - 1], lines[below(i)]);

    // The last good line of a setting wins, whichever of its names it uses.
    std::vector<std::string> texts;
    for (const Line& line : lines) {
        texts.push_back(line.text);
        if (line.key == "LeanEnabled") loaded.leanEnabled = line.on;
        if (line.key == "ReportProps" || line.key == "ReportUnlistedProps") {
            loaded.reportProps = line.on;
        }
    }
    bool utf16 = false;
    DrawnFile file = saved(texts, utf16);
    // Refused whole: at start-up the built-in values stand; later what was loaded before stays,
    // and this is not what the plug-in holds.
    if (utf16) loaded = {};
    return file;
}

// The game's context controls and others, at the length limits, or names the plug-in refuses: not
// a control's name, or a movement control. Labels in UTF-8 with blanks and '=' in them, or
// refused: empty, too long, saved as ANSI, a control byte, bytes that are no UTF-8. Delays at
// the ends of their range, with leading zeros, or outside it; scenario and animation names at
// the length limit, or with letters the game's names never have.
std::string ChaosFiles::textSettingLine(std::string_view key) {
    static const std::string longestControl = "INPUT_" + std::string(57, 'C');
    constexpr std::string_view polish = "Oprzyj si\xC4\x99 ";  // 12 bytes: the last letter takes 2
    static const std::string longestLabel =
        std::string(polish) + std::string(40 - polish.size(), 'o');
    static const std::string longestName(63, 'Z');
    const std::vector<std::string> goodControls = {"INPUT_CONTEXT_Y", "INPUT_CONTEXT_X",
                                                   "INPUT_CONTEXT_B", "INPUT_A",
                                                   "INPUT_CHAOS_7",   longestControl};
    const std::vector<std::string> badControls = {"",
                                                  "INPUT_",
                                                  "input_context_x",
                                                  "INPUT_CONTEXT-X",
                                                  " INPUT_A",
                                                  "INPUT_A=",
                                                  "INPUT_MOVE_UP_ONLY",
                                                  "INPUT_MOVE_RIGHT_ONLY",
                                                  "CONTEXT_X",
                                                  longestControl + "C"};
    const std::vector<std::string> goodLabels = {"Lean", "Oprzyj si\xC4\x99", " Lean = back ",
                                                 "=",    "\xF0\x9F\xAA\x91",  longestLabel};
    const std::vector<std::string> badLabels = {"",
                                                "Adoss\xE9",
                                                "Lean\tback",
                                                "Lean\x7F",
                                                "\xED\xA0\x80",
                                                "Lean\xE2\x82",
                                                longestLabel + "o"};
    const std::vector<std::string> goodDelays = {"500", "3000", "60000", "0000750", "1000"};
    const std::vector<std::string> badDelays = {
        "", "499", "60001", "0", "-500", "3e3", " 3000", "3000=", "99999999999999999999"};
    const std::vector<std::string> goodScenarios = {"WORLD_PLAYER_CAMP_FIRE_SIT",
                                                    "WORLD_HUMAN_SIT_GROUND",
                                                    "PROP_HUMAN_SEAT_CHAIR", "A", longestName};
    const std::vector<std::string> badScenarios = {"", "world_player_camp_fire_sit", "WORLD PLAYER",
                                                   "WORLD-PLAYER", longestName + "Z"};
    const std::vector<std::string> goodAnimations = {"", "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A",
                                                     "WORLD_HUMAN_SIT_GROUND_MALE_B", longestName};
    const std::vector<std::string> badAnimations = {"male_a", "MALE A", longestName + "Z"};

    const auto endsWith = [&](std::string_view end) {
        return key.size() >= end.size() && key.substr(key.size() - end.size()) == end;
    };
    // The pose is named by what comes before the setting: "RailLean" of "RailLeanControl".
    const auto pose = std::find_if(poses_.begin(), poses_.end(), [&](const auto& named) {
        return key.starts_with(named.first) &&
               std::isupper(static_cast<unsigned char>(key[named.first.size()]));
    });
    PoseDrawn& drawn = pose->second;
    const std::vector<std::string>* good = &goodLabels;
    const std::vector<std::string>* bad = &badLabels;
    std::set<std::string>* drawnGood = &drawn.labels;
    if (endsWith("Control")) {
        good = &goodControls;
        bad = &badControls;
        drawnGood = &drawn.controls;
    } else if (endsWith("Delay")) {
        good = &goodDelays;
        bad = &badDelays;
        drawnGood = nullptr;
    } else if (endsWith("Scenario")) {
        good = &goodScenarios;
        bad = &badScenarios;
        drawnGood = &drawn.scenarios;
    } else if (endsWith("Animation")) {
        good = &goodAnimations;
        bad = &badAnimations;
        drawnGood = nullptr;
    }
    std::string value;
    if (below(4) != 0) {
        value = (*good)[below(good->size())];
        if (drawnGood) drawnGood->insert(value);
    } else {
        value = (*bad)[below(bad->size())];
    }
    return std::string(key) + "=" + value;
}

// Entries by name and by either hash form, some excluded, among comments, blank lines, bad
// lines and random bytes; now and then more entries than the plug-in reads, or more bad lines
// than it names one by one; sometimes no file at all.
DrawnFile ChaosFiles::drawSeatList() {
    if (below(5) == 0) return {};
    std::vector<std::string> lines;
    for (std::size_t count = below(24); count > 0; --count) {
        switch (below(10)) {
            case 5:
                lines.emplace_back(seatComments[below(std::size(seatComments))]);
                break;
            case 6:
                lines.emplace_back(blankLines[below(std::size(blankLines))]);
                break;
            case 7:
            case 8:
                lines.emplace_back(badSeatLines[below(std::size(badSeatLines))]);
                break;
            case 9:
                lines.push_back(junkLine());
                break;
            default:
                lines.push_back(seatEntry());
                break;
        }
    }
    if (below(40) == 0) {
        const std::string entry = seatEntry();
        for (std::size_t count = seatEntryLimit + 1 + below(20); count > 0; --count)
            lines.push_back(entry);
    }
    if (below(40) == 0) {
        for (std::size_t count = 100 + below(60); count > 0; --count)
            lines.emplace_back(badSeatLines[below(std::size(badSeatLines))]);
    }
    bool utf16 = false;
    return saved(lines, utf16);
}

std::string ChaosFiles::seatEntry() {
    std::string entry;
    switch (below(8)) {
        case 4: {
            // The hash the game gives the name, as the player copied it from a report line or a
            // modding tool: either case, with or without leading zeros.
            constexpr const char* hexForms[] = {"0x%08X", "0x%X", "0x%x", "0X%08x"};
            const char* form = hexForms[below(std::size(hexForms))];
            entry = printed(form, gameHash(seatName()));
            break;
        }
        case 5: {
            // In decimal; tools that print hashes signed give the upper half negative.
            const std::uint32_t hash = gameHash(seatName());
            const bool signedForm = hash > 0x7FFFFFFFu && below(2) == 0;
            entry = signedForm ? std::string("-") + std::to_string(0x100000000ull - hash)
                               : std::to_string(hash);
            break;
        }
        case 6:
            entry = printed("0x%X", rng_());
            break;
        case 7:
            entry = std::to_string(rng_());
            break;
        default:
            entry = seatName();
            break;
    }
    std::optional<DrawnPlacement> placement;
    if (below(2) == 0) {
        entry += below(4) == 0 ? "\t" : " ";
        entry += placementFields(placement);
    }
    // An excluded model takes no placement: such a line is bad whatever its fields.
    const bool excluded = below(5) == 0;
    if (excluded) entry = std::string("!") + entry;
    if (placement && !excluded) placements_.insert(*placement);
    if (below(6) == 0) entry = std::string(" \t") + entry + "  ";
    return entry;
}

// Some of the five fields, in any order, each good or bad now and then, the height a number or
// the word surface; sometimes a field the seat list does not know, or one given twice. `placement`
// is what a line with these fields gives its model, nothing when a field is bad.
std::string ChaosFiles::placementFields(std::optional<DrawnPlacement>& placement) {
    DrawnPlacement drawn;
    bool good = true;
    std::vector<std::string> fields;
    // Thousandths within the field's range, written as the player might.
    const auto number = [this](std::int32_t lowest, std::int32_t highest, float& value) {
        const std::int32_t edges[] = {lowest, highest, 0, lowest + 1, highest - 1};
        const std::int32_t thousandths =
            below(3) == 0 ? edges[below(std::size(edges))]
                          : lowest + static_cast<std::int32_t>(
                                         below(static_cast<std::size_t>(highest - lowest + 1)));
        value = static_cast<float>(thousandths) / 1000.0f;
        return decimal(thousandths, below(4) == 0);
    };
    constexpr const char* badNumbers[] = {"0.1234", "1.2.3", ".",   "",    "abc",
                                          "1e2",    "0x1",   "++1", "-+1", "99999999999999999999",
                                          "1,5"};
    const auto badNumber = [&](std::initializer_list<const char*> outOfRange) {
        good = false;
        if (below(2) == 0) return std::string(outOfRange.begin()[below(outOfRange.size())]);
        return std::string(badNumbers[below(std::size(badNumbers))]);
    };
    constexpr std::string_view scenarios[] = {
        "PROP_PLAYER_SEAT_CHAIR_GENERIC",
        "PROP_HUMAN_SEAT_BENCH",
        "PROP_HUMAN_SEAT_CHAIR",
        "GENERIC_SEAT_BENCH_SCENARIO",
        "A",
        "CHAOS_SEAT_7",
        "SCENARIO_NAME_OF_SIXTY_THREE_CHARACTERS_WHICH_IS_JUST_RIGHT_123"};
    static_assert(scenarios[6].size() == 63);
    constexpr const char* badScenarios[] = {
        "prop_player_seat_chair_generic", "", "SEAT-1", "SEAT.1",
        "SCENARIO_NAME_OF_SIXTY_FOUR_CHARACTERS_WHICH_IS_ONE_TOO_MANY_123"};

    const bool valid = below(4) != 0;  // most lines' fields are all good
    if (below(2) == 0) {
        // The word for the seat's surface as measured, or another a player meant for it.
        constexpr const char* notSurface[] = {"Surface", "surfaces", "SURFACE", "top", "seat"};
        if (!valid && below(3) == 0) {
            good = false;
            fields.push_back(std::string("height=") + notSurface[below(std::size(notSurface))]);
        } else if (below(2) == 0) {
            drawn.onSurface = true;
            fields.emplace_back("height=surface");
        } else {
            fields.push_back("height=" +
                             (valid || below(2) == 0
                                  ? number(-2000, 3000, drawn.height)
                                  : badNumber({"3.001", "-2.001", "4", "-1000000001"})));
        }
    }
    if (below(2) == 0) {
        fields.push_back("forward=" + (valid || below(2) == 0
                                           ? number(-2000, 2000, drawn.forward)
                                           : badNumber({"2.001", "-2.5", "10"})));
    }
    if (below(2) == 0) {
        fields.push_back("heading=" + (valid || below(2) == 0
                                           ? number(-360000, 360000, drawn.heading)
                                           : badNumber({"360.001", "-361", "720"})));
    }
    if (below(2) == 0) {
        // A whole number from 1 to 8, a sign and leading zeros allowed.
        constexpr std::pair<const char*, int> goodSeats[] = {
            {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"8", 8}, {"+2", 2}, {"03", 3}};
        constexpr const char* badSeats[] = {"0",   "9", "-1",          "2.0", "1.5", "",
                                            "two", "+", "99999999999", "-0",  "3."};
        if (valid || below(2) == 0) {
            const auto& [text, seats] = goodSeats[below(std::size(goodSeats))];
            drawn.seats = seats;
            fields.push_back(std::string("seats=") + text);
        } else {
            good = false;
            fields.push_back(std::string("seats=") + badSeats[below(std::size(badSeats))]);
        }
    }
    if (below(2) == 0 || fields.empty()) {
        if (valid || below(2) == 0) {
            drawn.scenario = scenarios[below(std::size(scenarios))];
            fields.push_back("scenario=" + drawn.scenario);
        } else {
            good = false;
            fields.push_back(std::string("scenario=") +
                             badScenarios[below(std::size(badScenarios))]);
        }
    }
    if (!valid) {
        switch (below(3)) {
            case 0: {
                constexpr const char* unknown[] = {"width=1", "Height=1", "height",
                                                   "=1",      "seat",     "surface"};
                fields.emplace_back(unknown[below(std::size(unknown))]);
                good = false;
                break;
            }
            case 1:
                fields.push_back(fields[below(fields.size())]);
                good = false;
                break;
            default:
                break;
        }
    }
    for (std::size_t i = fields.size(); i > 1; --i)
        std::swap(fields[i - 1], fields[below(i)]);
    std::string text;
    for (const std::string& field : fields)
        text += (text.empty() ? "" : below(5) == 0 ? " \t " : " ") + field;
    placement.reset();
    if (good) placement = drawn;
    return text;
}

// One of the built-in seat names, which the script hashes whenever it scans its list, or one the
// player made up, in either case: the game's hash ignores it.
std::string ChaosFiles::seatName() {
    if (below(2) == 0) return std::string(gameSeatNames[below(gameSeatNames.size())]);
    std::string name = "chaos_seat_" + std::to_string(below(madeUpSeatNames));
    if (below(4) == 0) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

std::string ChaosFiles::junkLine() {
    std::string line;
    for (std::size_t length = 1 + below(30); length > 0; --length) {
        const char byte = static_cast<char>(rng_() & 0xFF);
        if (byte != '\n' && byte != '\r') line += byte;
    }
    return line;
}

DrawnFile ChaosFiles::saved(const std::vector<std::string>& lines, bool& utf16) {
    const bool crLf = below(2) == 0;
    const std::string lineEnd = crLf ? "\r\n" : "\n";
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    if (below(2) == 0 && !text.empty()) text.resize(text.size() - lineEnd.size());

    DrawnFile file;
    file.form = crLf ? "CR LF line ends" : "LF line ends";
    const std::size_t mark = below(16);
    utf16 = mark == 0;
    if (utf16) {
        // Notepad's "Unicode": little-endian UTF-16 behind its byte-order mark.
        std::string wide = "\xFF\xFE";
        for (const char c : text) {
            wide += c;
            wide += '\0';
        }
        text = std::move(wide);
        file.form += ", saved as UTF-16";
    } else if (mark <= 2) {
        text = std::string("\xEF\xBB\xBF") + text;
        file.form += ", UTF-8 byte-order mark";
    }
    file.bytes = std::move(text);
    return file;
}

void ChaosFiles::write(PlayerFile file) {
    const char* name = fileNameOf(file);
    const DrawnFile& drawn = current(file);
    if (!drawn.bytes) {
        std::error_code error;
        std::filesystem::remove(name, error);
        if (error)
            troubles_.push_back(std::string("cannot delete ") + name + ": " + error.message());
        return;
    }
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << *drawn.bytes;
    out.close();
    if (!out) troubles_.push_back(std::string("cannot write ") + name);
}

void ChaosFiles::stampNewWriteTime(PlayerFile file) {
    ++writeTimeSteps_;
    std::error_code error;
    std::filesystem::last_write_time(
        fileNameOf(file), firstWriteTime_ + std::chrono::seconds(writeTimeSteps_), error);
    if (error) {
        troubles_.push_back(std::string("cannot set the write time of ") + fileNameOf(file) + ": " +
                            error.message());
    }
}

}  // namespace sim
