/*
 * Tests the seat list. parseSeatLine turns one line of text into a SeatLine, which is one of three
 * kinds. An entry names a model by name or 32-bit hash, may be excluded with '!', and may carry
 * placement fields. A blank or comment line is ignored, and anything else is a bad line with a
 * reason. loadSeatListFile reads SedrinSeats.txt line by line into a SeatList and logs what it did
 * to Tavrel.log. Each test writes the file in a TempFolder and loads it. It then compares the
 * parsed lines, the messages from takeLogMessages, the added and excluded hashes, and the names
 * passed to the hash callback.
 */
#include "support/SeatList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "LogMessages.h"
#include "TempFolder.h"
#include "sim/GameHash.h"

namespace sedrin {

// Lets gtest print a SeatLine when a comparison fails. It shows the kind, a '!' when excluded, the
// name, the hash in hex, the placement fields if any, and the reason.
void PrintTo(const SeatLine& line, std::ostream* out) {
    // Indexed by SeatLineKind cast to int, so these names must follow that enum's values in order.
    static const char* const kinds[] = {"ignored", "entry", "bad"};
    *out << kinds[static_cast<int>(line.kind)] << (line.excluded ? " !" : " ") << "name=\""
         << line.name << "\" hash=0x" << std::hex << line.hash << std::dec;
    // placement is empty unless the line carried fields, so a plain entry prints no field values.
    if (line.placement) {
        *out << " height=" << line.placement->height << " forward=" << line.placement->forward
             << " heading=" << line.placement->heading
             << " scenario=" << line.placement->scenario.view()
             << " seats=" << line.placement->seats
             << (line.placement->onSurface ? " height=surface" : "");
    }
    // Only lines that fail for a stated reason have one. A plain bad line, such as "3chairs",
    // prints none.
    if (!line.reason.empty()) *out << " (" << line.reason << ")";
}

}  // namespace sedrin

namespace {

using sedrin::Hash;
using sedrin::loadSeatListFile;
using sedrin::parseSeatLine;
using sedrin::SeatLine;
using sedrin::SeatLineKind;
using sedrin::SeatList;
using Messages = std::vector<std::string>;
using Hashes = std::vector<Hash>;

// A file may begin with these bytes. Later tests show they are skipped only at the very start of
// the file.
const std::string byteOrderMark = "\xEF\xBB\xBF";

// The game's hashOfString, noting each name it is asked for.
struct HashRecorder {
    std::vector<std::string> names;

    // The returned callback records each name before hashing it with sim::gameHash, so tests can
    // check which names the loader hashes and in what order. It captures this, so the recorder
    // must outlive the load.
    sedrin::HashOfName callback() {
        return [this](const char* name) {
            names.emplace_back(name);
            return sim::gameHash(name);
        };
    }
};

// The list SedrinSeats.txt in the working folder gives, which must read.
SeatList loadedList(const sedrin::HashOfName& hashOfName) {
    // Any status other than Loaded fails the calling test, but the content is still returned, so
    // later checks can run.
    sedrin::FileLoad<SeatList> load =
        loadSeatListFile("SedrinSeats.txt", hashOfName, sedrin::OnRefusal::LoadNothing);
    EXPECT_EQ(load.status, sedrin::FileLoadStatus::Loaded);
    return std::move(load.content);
}

// The summary the loader logs last. For example, loadedLine(2, 2) gives "seat list loaded: 2
// added, 2 excluded".
std::string loadedLine(std::size_t added, std::size_t excluded) {
    return "seat list loaded: " + std::to_string(added) + " added, " + std::to_string(excluded) +
           " excluded";
}

// Every other SeatLine member keeps its default: no placement and no reason.
SeatLine lineOf(SeatLineKind kind, std::string_view name, Hash hash, bool excluded) {
    SeatLine line;
    line.kind = kind;
    line.name = name;
    line.hash = hash;
    line.excluded = excluded;
    return line;
}

// A named entry's hash stays 0, because parseSeatLine does not hash names; only loading does,
// through the callback.
SeatLine named(std::string_view name, bool excluded = false) {
    return lineOf(SeatLineKind::Entry, name, 0, excluded);
}

// A hashed entry has an empty name, which later tells the loader not to call the hash callback for
// it.
SeatLine hashed(Hash hash, bool excluded = false) {
    return lineOf(SeatLineKind::Entry, {}, hash, excluded);
}

// Expected results with no name, hash 0 and no reason, matching any plain blank, comment or bad
// line.
const SeatLine ignored = lineOf(SeatLineKind::Ignored, {}, 0, false);
const SeatLine bad = lineOf(SeatLineKind::Bad, {}, 0, false);

// A line whose model reads but whose placement does not, for `reason`.
SeatLine badField(std::string_view name, Hash hash, std::string reason) {
    // The name and hash are kept, because the model itself read before a field failed.
    SeatLine line = lineOf(SeatLineKind::Bad, name, hash, false);
    line.reason = std::move(reason);
    return line;
}

// A line whose model is no name and no hash, for `reason`.
SeatLine badName(std::string reason) {
    SeatLine line = bad;
    line.reason = std::move(reason);
    return line;
}

// Columns count from 1 and include leading blanks. "_chair" fails at column 1, and "  p_ch@ir"
// fails at column 7 with byte 0x40.
std::string notANameReason(const char* byte, int column) {
    return "a model name is a letter, then letters, digits or _: byte " + std::string(byte) +
           " at column " + std::to_string(column) + " is not";
}

// The reason a log line gives for a model that is no name, after the quoted line.
std::string notAName(const char* byte, int column) {
    return " (" + notANameReason(byte, column) + ")";
}

SeatLine badByte(const char* byte, int column) {
    return badName(notANameReason(byte, column));
}

// For example, unknownField("tilt") is the reason for "p_bench01x height=1 tilt=3".
std::string unknownField(const std::string& name) {
    return "unknown field " + name +
           ": the fields are height, forward, heading, scenario and seats";
}

// A model placed as the default chair point is, but for what `change` sets.
template <class Change>
SeatLine placed(std::string_view name, Change change) {
    // The placement is emplaced with its defaults before change edits it, so any field change
    // leaves alone keeps the built-in value.
    SeatLine line = named(name);
    line.placement.emplace();
    change(*line.placement);
    return line;
}

// How a line sits in a file: what comes before it and its line end.
struct Framing {
    const char* name;
    std::string start;
    const char* end;
};

struct SeatLineCase {
    std::string line;
    SeatLine parsed;
};

// Each line on its own, and as the one line of a file with and without a byte-order mark and
// with LF, CR LF or no line end: what it parses to, what loading that file logs and lists.
TEST(SeatList, EachLineIsAnEntryACommentOrLoggedAsBad) {
    // 'p' plus 62 letters is 63 characters, the longest name accepted; one more character makes it
    // bad.
    const std::string longestName = "p" + std::string(62, 'x');
    const std::string tooLongName = longestName + "x";
    // A name must start with a letter. A hash is 0x with one to eight hex digits, or a decimal
    // fitting 32 bits, signed or unsigned. So "-1" reads as 0xFFFFFFFF and "-2147483648" as
    // 0x80000000. A word after the model is taken as a field, which is why "p chair" and "12 34"
    // fail with unknown field. A '!' must touch the model, and a comment must start its own line.
    const SeatLineCase cases[] = {
        // Model names.
        {"p_chair03x", named("p_chair03x")},
        {" \t p_chair03x \t", named("p_chair03x")},
        {"  p_ch@ir", badByte("0x40", 7)},
        {"P_Chair03X", named("P_Chair03X")},
        {"a", named("a")},
        {longestName, named(longestName)},
        {tooLongName, badName("a model name is at most 63 characters")},
        {"3chairs", bad},
        {"_chair", badByte("0x5F", 1)},
        {"p-chair", badByte("0x2D", 2)},
        {"p chair", badField("p", 0, unknownField("chair"))},
        {"p_chair03x; the porch", badByte("0x3B", 11)},
        {"p_chair\xC3\xA9", badByte("0xC3", 8)},
        // Hashes: 0x and up to 8 hex digits, or a decimal in the signed or unsigned 32-bit range.
        {"0x1A2B3C4D", hashed(0x1A2B3C4D)},
        {"0X1a2b3c4d", hashed(0x1A2B3C4D)},
        {"0x0", hashed(0)},
        {"0xFFFFFFFF", hashed(0xFFFFFFFF)},
        {"0x000000001", bad},
        {"0x123456789", bad},
        {"0x", bad},
        {"0xG1", bad},
        {"0x-1", bad},
        {"0x0x1", bad},
        {"0", hashed(0)},
        {"007", hashed(7)},
        {"4294967295", hashed(0xFFFFFFFF)},
        {"4294967296", bad},
        {"-1", hashed(0xFFFFFFFF)},
        {"-0", hashed(0)},
        {"-2147483648", hashed(0x80000000)},
        {"-2147483649", bad},
        {"99999999999999999999999", bad},
        {"+5", bad},
        {"-", bad},
        {"--5", bad},
        {"- 5", bad},
        {"1.5", bad},
        {"12 34", badField({}, 12, unknownField("34"))},
        // Exclusions: '!' right before the model.
        {"!p_chair03x", named("p_chair03x", true)},
        {"  !0x1A2B3C4D\t", hashed(0x1A2B3C4D, true)},
        {"!-1", hashed(0xFFFFFFFF, true)},
        {"!", bad},
        {"! p_chair03x", bad},
        {"!!p_chair03x", badByte("0x21", 2)},
        {"!; note", badByte("0x3B", 2)},
        // Blanks and comments.
        {"", ignored},
        {" \t ", ignored},
        {"; porch chairs", ignored},
        {"# porch chairs", ignored},
        {"// porch chairs", ignored},
        {"\t;x", ignored},
        {"  #p_chair03x", ignored},
        {" //", ignored},
        {"/ porch chairs", badByte("0x2F", 1)},
        // A message quotes the first 100 bytes of a bad line.
        {std::string(99, '?') + "!?", badByte("0x3F", 1)},
    };

    // Each case is written six ways, with or without the byte-order mark and with LF, CR LF or no
    // line end. All six must parse, log and list alike.
    const Framing framings[] = {
        {"LF", "", "\n"},
        {"CR LF", "", "\r\n"},
        {"no line end", "", ""},
        {"BOM, LF", byteOrderMark, "\n"},
        {"BOM, CR LF", byteOrderMark, "\r\n"},
        {"BOM, no line end", byteOrderMark, ""},
    };
    TempFolder folder;
    for (const SeatLineCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(parseSeatLine(c.line), c.parsed);

        // The expected log is built from the expected parse. It has the loading line; then, for a
        // bad line only, a message quoting at most the first 100 bytes, with the reason in
        // parentheses; then the summary.
        Messages expectedLog = {"loading seat list: SedrinSeats.txt"};
        if (c.parsed.kind == SeatLineKind::Bad) {
            expectedLog.push_back("cannot parse seat line 1: " + c.line.substr(0, 100) +
                                  (c.parsed.reason.empty() ? "" : " (" + c.parsed.reason + ")"));
        }
        const bool isEntry = c.parsed.kind == SeatLineKind::Entry;
        // A named entry is listed under the name's game hash, and a hashed entry under the hash it
        // read.
        const Hash model = c.parsed.name.empty() ? c.parsed.hash : sim::gameHash(c.parsed.name);
        const Hashes listed = isEntry ? Hashes{model} : Hashes{};
        const bool excluded = c.parsed.excluded;
        // An excluded entry counts as excluded, any other entry as added, and a non-entry as
        // neither. So "!p_chair03x" gives "0 added, 1 excluded", and a comment gives "0 added, 0
        // excluded".
        expectedLog.push_back(
            loadedLine(excluded ? 0 : listed.size(), excluded ? listed.size() : 0));
        // The callback may only be asked for a name that an entry actually has. Hashed entries,
        // bad lines and comments never call it.
        const std::vector<std::string> hashedNames =
            c.parsed.name.empty() || !isEntry
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string(c.parsed.name)};

        for (const Framing& framing : framings) {
            SCOPED_TRACE(framing.name);
            TempFolder::write("SedrinSeats.txt", framing.start + c.line + framing.end);
            HashRecorder hashes;
            const SeatList list = loadedList(hashes.callback());
            EXPECT_EQ(takeLogMessages(), expectedLog);
            EXPECT_EQ(list.added(), excluded ? Hashes{} : listed);
            EXPECT_EQ(list.excluded(), excluded ? listed : Hashes{});
            EXPECT_EQ(hashes.names, hashedNames);
        }
    }
}

// The placement fields after a model: each at its limits and just past them, written in any
// order with any blanks between; a bad field makes the whole line bad, with the reason.
TEST(SeatList, PlacementFieldsAfterTheModel) {
    using sedrin::ScenarioName;
    using sedrin::SeatPlacement;
    // Reason texts the parser gives for bad field values, reused across the cases below.
    const std::string range = " must be a number with at most 3 decimals";
    const std::string seats = "seats must be a whole number from 1 to 8";
    const std::string heightWord = "height must be a number from -2 to 3 or surface";
    const std::string blanks = "write each field as name=value, with no blanks around =";
    const std::string comment = "a comment needs a line of its own";
    // For example, comma("0.5", "0,5") is the reason for "heading=0,5". It applies only where
    // swapping the comma for a point would give a number.
    const auto comma = [](const std::string& point, const std::string& written) {
        return "use a point for decimals: " + point + ", not " + written;
    };
    const std::string longest = std::string(63, 'A');
    // Limits are inclusive: height -2 to 3, forward -2 to 2, heading -360 to 360, seats 1 to 8. A
    // number may have a leading '+' and may drop its whole or fractional digits, but takes no
    // exponent and at most 3 decimals. Too many decimals is reported before the range, as -5.1234
    // shows. Only lowercase "surface" is accepted, and only by height.
    const SeatLineCase cases[] = {
        {"p_bench01x height=0.35",
         placed("p_bench01x", [](SeatPlacement& p) { p.height = 0.35f; })},
        {"p_bench01x\theight=-2 \t forward=2  heading=-360\t", placed("p_bench01x",
                                                                      [](SeatPlacement& p) {
                                                                          p.height = -2.0f;
                                                                          p.forward = 2.0f;
                                                                          p.heading = -360.0f;
                                                                      })},
        {"p_bench01x heading=360 forward=-2 height=3.000 "
         "scenario=PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP",
         placed("p_bench01x",
                [](SeatPlacement& p) {
                    p.height = 3.0f;
                    p.forward = -2.0f;
                    p.heading = 360.0f;
                    p.scenario = ScenarioName("PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP");
                })},
        {"p_bench01x height=+0.001 heading=-0.5", placed("p_bench01x",
                                                         [](SeatPlacement& p) {
                                                             p.height = 0.001f;
                                                             p.heading = -0.5f;
                                                         })},
        {"p_bench01x scenario=" + longest,
         placed("p_bench01x", [&](SeatPlacement& p) { p.scenario = ScenarioName(longest); })},
        {"p_bench01x seats=1 height=0.4", placed("p_bench01x",
                                                 [](SeatPlacement& p) {
                                                     p.seats = 1;
                                                     p.height = 0.4f;
                                                 })},
        {"p_bench01x seats=8", placed("p_bench01x", [](SeatPlacement& p) { p.seats = 8; })},
        {"p_bench01x height=surface",
         placed("p_bench01x", [](SeatPlacement& p) { p.onSurface = true; })},
        {"p_bench01x height=Surface", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x forward=surface", badField("p_bench01x", 0, "forward" + range)},
        {"p_bench01x height=surface height=0.4",
         badField("p_bench01x", 0, "height is given twice")},
        {"p_bench01x seats=0", badField("p_bench01x", 0, seats)},
        {"p_bench01x seats=9", badField("p_bench01x", 0, seats)},
        {"p_bench01x seats=3.0", badField("p_bench01x", 0, seats)},
        {"p_bench01x seats=-1", badField("p_bench01x", 0, seats)},
        {"p_bench01x seats=two", badField("p_bench01x", 0, seats)},
        {"p_bench01x seats=3 seats=3", badField("p_bench01x", 0, "seats is given twice")},
        {"p_bench01x height=3.001", badField("p_bench01x", 0, "height must be from -2 to 3")},
        {"p_bench01x height=-2.001", badField("p_bench01x", 0, "height must be from -2 to 3")},
        {"p_bench01x forward=2.001", badField("p_bench01x", 0, "forward must be from -2 to 2")},
        {"p_bench01x heading=-360.001",
         badField("p_bench01x", 0, "heading must be from -360 to 360")},
        {"p_bench01x heading=99999999999999999999",
         badField("p_bench01x", 0, "heading must be from -360 to 360")},
        // A number of more decimals than a field takes is told so, in range or not.
        {"p_bench01x height=0.1234", badField("p_bench01x", 0, "height" + range)},
        {"p_bench01x height=0.0005", badField("p_bench01x", 0, "height" + range)},
        {"p_bench01x height=-5.1234", badField("p_bench01x", 0, "height" + range)},
        {"p_bench01x forward=+.0001", badField("p_bench01x", 0, "forward" + range)},
        {"p_bench01x heading=180.0000", badField("p_bench01x", 0, "heading" + range)},
        {"p_bench01x height=0.1234x", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x height=.5", placed("p_bench01x", [](SeatPlacement& p) { p.height = 0.5f; })},
        {"p_bench01x height=5.", badField("p_bench01x", 0, "height must be from -2 to 3")},
        {"p_bench01x height=2.", placed("p_bench01x", [](SeatPlacement& p) { p.height = 2.0f; })},
        {"p_bench01x forward=-.5",
         placed("p_bench01x", [](SeatPlacement& p) { p.forward = -0.5f; })},
        {"p_bench01x forward=+.25",
         placed("p_bench01x", [](SeatPlacement& p) { p.forward = 0.25f; })},
        {"p_bench01x height=.", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x height=-.", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x height=.1234", badField("p_bench01x", 0, "height" + range)},
        {"p_bench01x height=.1.234", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x height=1e2", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x height=", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x forward", badField("p_bench01x", 0, "forward" + range)},
        {"p_bench01x heading=0,5", badField("p_bench01x", 0, comma("0.5", "0,5"))},
        {"p_bench01x height=0,4", badField("p_bench01x", 0, comma("0.4", "0,4"))},
        {"p_bench01x height=-,25", badField("p_bench01x", 0, comma("-.25", "-,25"))},
        {"p_bench01x height=0,4,5", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x seats=2,0", badField("p_bench01x", 0, seats)},
        {"p_bench01x scenario=" + longest + "A",
         badField("p_bench01x", 0, "scenario must be 1 to 63 of A-Z, 0-9 and _")},
        {"p_bench01x scenario=prop_player",
         badField("p_bench01x", 0, "scenario must be 1 to 63 of A-Z, 0-9 and _")},
        {"p_bench01x scenario=",
         badField("p_bench01x", 0, "scenario must be 1 to 63 of A-Z, 0-9 and _")},
        {"p_bench01x height=1 height=1", badField("p_bench01x", 0, "height is given twice")},
        {"p_bench01x Height=1", badField("p_bench01x", 0, unknownField("Height"))},
        {"p_bench01x height=1 tilt=3", badField("p_bench01x", 0, unknownField("tilt"))},
        {"p_bench01x =1", badField("p_bench01x", 0, unknownField(""))},
        {"p_bench01x height = 1", badField("p_bench01x", 0, blanks)},
        {"p_bench01x height= 0.4", badField("p_bench01x", 0, blanks)},
        {"p_bench01x height =0.4", badField("p_bench01x", 0, blanks)},
        {"p_bench01x height 0.4", badField("p_bench01x", 0, blanks)},
        {"p_bench01x forward=0 seats 2", badField("p_bench01x", 0, blanks)},
        {"p_bench01x height= forward=1", badField("p_bench01x", 0, heightWord)},
        {"p_bench01x ; the long one", badField("p_bench01x", 0, comment)},
        {"p_bench01x height=0.4 # lower", badField("p_bench01x", 0, comment)},
        {"p_bench01x // lower", badField("p_bench01x", 0, comment)},
        {"0x1A2B3C4D heading=90",
         [] {
             // emplace returns the new placement, so only heading is set and every other field
             // keeps its built-in value.
             SeatLine line = hashed(0x1A2B3C4D);
             line.placement.emplace().heading = 90.0f;
             return line;
         }()},
    };
    TempFolder folder;
    for (const SeatLineCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(parseSeatLine(c.line), c.parsed);

        // As a line of a file saved with CR LF.
        TempFolder::write("SedrinSeats.txt", c.line + "\r\n");
        loadedList(sim::gameHash);
        const Messages logged = takeLogMessages();
        // A bad line logs three messages: loading, "cannot parse", and the summary. Any other line
        // logs two.
        ASSERT_EQ(logged.size(), c.parsed.kind == SeatLineKind::Bad ? 3u : 2u);
        if (c.parsed.kind == SeatLineKind::Bad) {
            EXPECT_EQ(logged[1],
                      "cannot parse seat line 1: " + c.line + " (" + c.parsed.reason + ")");
        } else {
            // A placed entry adds ", 1 placed" to the summary.
            EXPECT_EQ(logged[1], "seat list loaded: 1 added, 0 excluded, 1 placed");
        }
    }
}

// A '!' always holds: the model is excluded and the fields after it are ignored, with a line that
// says so; a placement of a model excluded elsewhere in the file is never in use.
TEST(SeatListFile, AnExclusionHoldsWhateverFollowsIt) {
    TempFolder folder;
    TempFolder::write("SedrinSeats.txt",
                      "!p_chair06x height=0.3\n"
                      "!p_chair07x height=abc\n"
                      "p_chair05x height=0.45\n"
                      "!p_chair05x\n"
                      "p_chair04x height=0.4\n");
    const SeatList list = loadedList(sim::gameHash);
    const std::string fieldsIgnored =
        " (an excluded model takes no placement; the fields are ignored)";
    EXPECT_EQ(takeLogMessages(), (Messages{"loading seat list: SedrinSeats.txt",
                                           "seat line 1: !p_chair06x height=0.3" + fieldsIgnored,
                                           "seat line 2: !p_chair07x height=abc" + fieldsIgnored,
                                           "seat list loaded: 1 added, 3 excluded, 1 placed"}));
    for (const char* model : {"p_chair06x", "p_chair07x", "p_chair05x"}) {
        EXPECT_TRUE(list.isExcluded(sim::gameHash(model))) << model;
        EXPECT_FALSE(list.placementOf(sim::gameHash(model))) << model;
    }
    EXPECT_TRUE(list.placementOf(sim::gameHash("p_chair04x")));
}

// A line with fields places its model, built in or added by the line; the last placement of a
// model wins, and the load counts the placed models.
TEST(SeatListFile, PlacementsOfBuiltInAndAddedModelsTheLastWinning) {
    TempFolder folder;
    // p_chair04x is placed twice, and the later line wins in every field: height 0.4, heading 170,
    // forward back to its default 0. The bare "p_chair04x" line after it does not clear that
    // placement. The added models are p_chair04x, p_bench_hobo01x, 0x1234 and p_crate01x; three of
    // them are placed.
    TempFolder::write("SedrinSeats.txt",
                      "p_chair04x height=0.45\r\n"
                      "p_bench_hobo01x height=0.3 forward=0.1\r\n"
                      "p_chair04x height=0.4 heading=170\r\n"
                      "p_chair04x\r\n"
                      "0x1234 scenario=PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP\r\n"
                      "p_crate01x\r\n"
                      "!p_barrel01x\r\n");
    const SeatList list = loadedList(sim::gameHash);
    EXPECT_EQ(takeLogMessages(), (Messages{"loading seat list: SedrinSeats.txt",
                                           "seat list loaded: 4 added, 1 excluded, 3 placed"}));

    const std::optional<sedrin::SeatPlacement> chair =
        list.placementOf(sim::gameHash("p_chair04x"));
    ASSERT_TRUE(chair);
    EXPECT_EQ(chair->height, 0.4f);
    EXPECT_EQ(chair->heading, 170.0f);
    EXPECT_EQ(chair->forward, 0.0f);
    const std::optional<sedrin::SeatPlacement> bench =
        list.placementOf(sim::gameHash("p_bench_hobo01x"));
    ASSERT_TRUE(bench);
    EXPECT_EQ(bench->height, 0.3f);
    EXPECT_EQ(bench->forward, 0.1f);
    // Fields a line leaves out take the built-in values: forward 0, heading 180, and, from the
    // stool below, height 0.5.
    EXPECT_EQ(bench->heading, 180.0f);
    const std::optional<sedrin::SeatPlacement> stool = list.placementOf(0x1234);
    ASSERT_TRUE(stool);
    EXPECT_EQ(stool->scenario.view(), "PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP");
    EXPECT_EQ(stool->height, 0.5f);
    EXPECT_FALSE(list.placementOf(sim::gameHash("p_crate01x")));
    // nameOf gives the name a model was read under. A model given only by its hash has no name, so
    // nameOf returns nullptr.
    EXPECT_STREQ(list.nameOf(sim::gameHash("p_bench_hobo01x")), "p_bench_hobo01x");
    EXPECT_EQ(list.nameOf(0x1234), nullptr);
}

TEST(SeatListFile, CountsDistinctModelsExcludingWinsAndHashesEachNameAsRead) {
    TempFolder folder;
    // The three chair lines make one model, and "-1" and "4294967295" both read as 0xFFFFFFFF,
    // giving 2 added. p_bench01x is excluded before it is added and 0x1A2B3C4D after, yet both end
    // up excluded, so exclusion wins whatever the order.
    TempFolder::write("SedrinSeats.txt",
                      "; porch\n"
                      "p_chair03x\n"
                      "P_CHAIR03X\n"  // another spelling of the same model
                      "p_chair03x\n"
                      "0x1A2B3C4D\n"
                      "-1\n"
                      "4294967295\n"
                      "!p_bench01x\n"
                      "p_bench01x\n"
                      "!0x1A2B3C4D\n");
    HashRecorder hashes;
    const SeatList list = loadedList(hashes.callback());

    EXPECT_EQ(takeLogMessages(),
              (Messages{"loading seat list: SedrinSeats.txt", loadedLine(2, 2)}));
    const Hash chair = sim::gameHash("p_chair03x");
    const Hash bench = sim::gameHash("p_bench01x");
    Hashes expectedAdded = {chair, 0xFFFFFFFF};
    // added() comes back sorted by hash, so the expected list is sorted too.
    std::sort(expectedAdded.begin(), expectedAdded.end());
    EXPECT_EQ(list.added(), expectedAdded);
    EXPECT_TRUE(list.isAdded(chair));
    EXPECT_TRUE(list.isAdded(0xFFFFFFFF));
    EXPECT_FALSE(list.isAdded(bench));
    EXPECT_FALSE(list.isAdded(0x1A2B3C4D));
    EXPECT_TRUE(list.isExcluded(bench));
    EXPECT_TRUE(list.isExcluded(0x1A2B3C4D));
    EXPECT_FALSE(list.isExcluded(chair));
    EXPECT_EQ(list.excluded().size(), 2u);

    // Each entry's name as it is read.
    EXPECT_EQ(hashes.names, (std::vector<std::string>{"p_chair03x", "P_CHAIR03X", "p_chair03x",
                                                      "p_bench01x", "p_bench01x"}));
}

TEST(SeatListFile, LinesEndAtLfAndKeepEveryOtherCr) {
    TempFolder folder;
    TempFolder::write("SedrinSeats.txt", byteOrderMark +
                                             "; porch\r\n"
                                             "\r\n"
                                             "p_chair03x\r\r\n"
                                             "p_stool\rp_bench\n" +
                                             byteOrderMark +
                                             "p_bench01x\n"
                                             "\r\n"
                                             "p_table\r");
    loadedList(sim::gameHash);
    // Quoted lines show a CR as the text \x0D but repeat a byte-order mark's bytes as they are.
    EXPECT_EQ(takeLogMessages(),
              (Messages{
                  "loading seat list: SedrinSeats.txt",
                  "cannot parse seat line 3: p_chair03x\\x0D" + notAName("0x0D", 11),
                  "cannot parse seat line 4: p_stool\\x0Dp_bench" + notAName("0x0D", 8),
                  "cannot parse seat line 5: " + byteOrderMark + "p_bench01x" + notAName("0xEF", 1),
                  "cannot parse seat line 7: p_table\\x0D" + notAName("0x0D", 8),
                  loadedLine(0, 0),
              }));
}

TEST(SeatListFile, Utf16IsNotParsedInEitherByteOrder) {
    TempFolder folder;
    // The explicit length of 18 keeps the embedded zero bytes: a two-byte mark, then eight
    // two-byte characters.
    const std::string littleEndian("\xFF\xFEp\0_\0c\0h\0a\0i\0r\0\n\0", 18);
    const std::string bigEndian("\xFE\xFF\0p\0_\0c\0h\0a\0i\0r\0\n", 18);
    for (const std::string& contents : {littleEndian, bigEndian}) {
        SCOPED_TRACE(contents == littleEndian ? "little endian" : "big endian");
        TempFolder::write("SedrinSeats.txt", contents);
        HashRecorder hashes;
        const SeatList list = loadedList(hashes.callback());
        // The whole file is refused with one message, so no line is parsed and no name is hashed.
        EXPECT_EQ(takeLogMessages(),
                  (Messages{"loading seat list: SedrinSeats.txt",
                            "cannot parse SedrinSeats.txt: it is saved as UTF-16, save it as "
                            "UTF-8 or ANSI text",
                            loadedLine(0, 0)}));
        EXPECT_TRUE(list.added().empty());
        EXPECT_TRUE(list.excluded().empty());
        EXPECT_TRUE(hashes.names.empty());
    }
}

TEST(SeatListFile, NoFileOrAFileThatCannotBeReadGivesNoListAndLogsNothing) {
    TempFolder folder;
    HashRecorder hashes;
    EXPECT_EQ(loadSeatListFile("SedrinSeats.txt", hashes.callback(), sedrin::OnRefusal::LoadNothing)
                  .status,
              sedrin::FileLoadStatus::Missing);
    // A directory with the file's name cannot be read as a file, which gives the Unreadable
    // status.
    std::filesystem::create_directory("SedrinSeats.txt");
    const sedrin::FileLoad<SeatList> unreadable =
        loadSeatListFile("SedrinSeats.txt", hashes.callback(), sedrin::OnRefusal::LoadNothing);
    EXPECT_EQ(unreadable.status, sedrin::FileLoadStatus::Unreadable);
    EXPECT_TRUE(unreadable.content.added().empty());
    // Neither a missing nor an unreadable file writes anything, not even the loading line, so
    // Tavrel.log is never created.
    EXPECT_FALSE(std::filesystem::exists("Tavrel.log"));
    EXPECT_TRUE(hashes.names.empty());
}

TEST(SeatListFile, BadLinesPastTheHundredthAreCountedAndGoodOnesAfterThemApply) {
    for (const int badCount : {100, 101, 150}) {
        SCOPED_TRACE(std::to_string(badCount) + " bad lines");
        TempFolder folder;
        std::string contents;
        Messages expectedLog = {"loading seat list: SedrinSeats.txt"};
        for (int line = 1; line <= badCount; ++line) {
            // A '-' not followed by a digit makes a bad line with no reason, so each message is
            // just the quoted line.
            contents += "-chair" + std::to_string(line) + "\n";
            if (line <= 100) {
                expectedLog.push_back("cannot parse seat line " + std::to_string(line) +
                                      ": -chair" + std::to_string(line));
            }
        }
        // Good lines after all the bad ones still count, giving one added and one excluded, "1
        // added, 1 excluded".
        contents += "p_chair03x\n!0x10\n";
        // Bad lines past the hundredth are not quoted. One count line after reading covers them,
        // so 150 bad lines give "cannot parse 50 more lines".
        if (badCount > 100) {
            expectedLog.push_back("cannot parse " + std::to_string(badCount - 100) + " more lines");
        }
        expectedLog.push_back(loadedLine(1, 1));
        TempFolder::write("SedrinSeats.txt", contents);

        const SeatList list = loadedList(sim::gameHash);
        EXPECT_EQ(takeLogMessages(), expectedLog);
        EXPECT_TRUE(list.isAdded(sim::gameHash("p_chair03x")));
        EXPECT_TRUE(list.isExcluded(0x10));
    }
}

TEST(SeatListFile, OnlyTheFirstTenThousandEntriesAreUsed) {
    TempFolder folder;
    // 101 bad lines first, so the count line comes too: after the limit line, before the last.
    std::string contents(101 * 2, '?');
    // Setting every odd index to LF leaves 101 lines, each a single '?'.
    for (std::size_t at = 1; at < contents.size(); at += 2)
        contents[at] = '\n';
    for (int entry = 1; entry <= 9999; ++entry) {
        // The comment lines do not count toward the entry limit; only the 9,999 decimal entries
        // do.
        contents += std::to_string(entry) + "\n; comment\n";
    }
    contents +=
        "!p_chair03x\n"  // the 10,000th entry
        "p_bench01x\n"   // the 10,001st
        "not a seat\n";  // never read
    TempFolder::write("SedrinSeats.txt", contents);
    HashRecorder hashes;
    const SeatList list = loadedList(hashes.callback());

    const Messages logged = takeLogMessages();
    // The log holds the loading line, the first 100 bad-line messages, the limit line, the count
    // line and the summary: 104 in all.
    ASSERT_EQ(logged.size(), 104u);
    EXPECT_EQ(logged[100], "cannot parse seat line 100: ?" + notAName("0x3F", 1));
    EXPECT_EQ(std::vector(logged.end() - 3, logged.end()),
              (Messages{"seat list: only the first 10000 entries are used",
                        "cannot parse 1 more lines", loadedLine(9999, 1)}));
    EXPECT_TRUE(list.isAdded(1));
    EXPECT_TRUE(list.isAdded(9999));
    EXPECT_TRUE(list.isExcluded(sim::gameHash("p_chair03x")));
    EXPECT_FALSE(list.isAdded(sim::gameHash("p_bench01x")));
    // The 10,001st entry and the line after it are never parsed, so p_bench01x is never hashed and
    // "not a seat" is never logged.
    EXPECT_EQ(hashes.names, (std::vector<std::string>{"p_chair03x"}));
}

// Every number a field takes, to its thousandth, reads as the float nearest it: the one a
// division by 1000 gives.
TEST(SeatList, EveryNumberOfAFieldReadsAsTheFloatNearestIt) {
    // For each float field, every thousandth from its lowest to its highest value is written out
    // and parsed back. The result must equal thousandths / 1000.0f; for example, -1234 gives
    // -1.234.
    for (const sedrin::PlacementField& field : sedrin::placementFields) {
        // Fields that are not float members, such as seats and scenario, are skipped.
        const auto* member = std::get_if<float sedrin::SeatPlacement::*>(&field.member);
        if (!member) continue;
        for (std::int64_t thousandths = std::int64_t{field.lowest} * 1000;
             thousandths <= std::int64_t{field.highest} * 1000; ++thousandths) {
            // The sign is written separately, because for -500 the whole part -500 / 1000 is 0 and
            // would lose it. Printing the size gives "-0.500" instead.
            const std::int64_t size = thousandths < 0 ? -thousandths : thousandths;
            char line[64];
            std::snprintf(line, sizeof line, "p_chair04x %s=%s%lld.%03ld",
                          std::string(field.name).c_str(), thousandths < 0 ? "-" : "",
                          static_cast<long long>(size / 1000), static_cast<long>(size % 1000));
            const SeatLine parsed = parseSeatLine(line);
            ASSERT_TRUE(parsed.placement) << line;
            ASSERT_EQ((*parsed.placement).*(*member), static_cast<float>(thousandths) / 1000.0f)
                << line;
        }
    }
}

// A list holds each placement in a few bytes, by the rows of placementFields: a placement with
// every field, and every field's word, away from the built-in value comes back whole, and so does
// one with the built-in scenario.
TEST(SeatList, APlacementComesBackWithEveryField) {
    using sedrin::PlacementField;
    using sedrin::ScenarioName;
    using sedrin::SeatPlacement;
    const SeatPlacement builtIn;
    SeatPlacement every;
    // Each field is set to its highest value, which must differ from the default. A field's word
    // flag, where it has one, is flipped, so every part of the placement differs from the built-in
    // one.
    for (const PlacementField& field : sedrin::placementFields) {
        SCOPED_TRACE(std::string(field.name));
        if (const auto* number = std::get_if<float SeatPlacement::*>(&field.member)) {
            every.*(*number) = static_cast<float>(field.highest);
            EXPECT_NE(every.*(*number), builtIn.*(*number));
        } else if (const auto* whole = std::get_if<std::int32_t SeatPlacement::*>(&field.member)) {
            every.*(*whole) = field.highest;
            EXPECT_NE(every.*(*whole), builtIn.*(*whole));
        } else {
            const auto scenario = std::get<ScenarioName SeatPlacement::*>(field.member);
            every.*scenario = ScenarioName("PROP_PLAYER_SEAT_CHAIR_PLAYER_CAMP");
            EXPECT_FALSE(every.*scenario == builtIn.*scenario);
        }
        if (field.wordMember) every.*field.wordMember = !(builtIn.*field.wordMember);
    }
    SeatPlacement plain;
    plain.height = 0.3f;
    // SeatList takes the added models, the excluded models and the placements. Models 2 and 1 are
    // given out of order, and model 3 has no placement.
    const SeatList list({}, {}, {{2, plain}, {1, every}});
    EXPECT_EQ(list.placementOf(1), every);
    EXPECT_EQ(list.placementOf(2), plain);
    EXPECT_FALSE(list.placementOf(3));
}

// Placements given in a scrambled order, several to a model: each model's lookup finds its last.
TEST(SeatList, EachOfManyPlacedModelsKeepsItsLastPlacement) {
    sedrin::PlacedModels placed;
    std::map<Hash, float> last;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        // 7919 leaves 919 mod 1000, which shares no factor with 1000. So each block of 1,000
        // values of i covers all 1,000 residues, and each model gets three placements. Multiplying
        // by an odd constant keeps the models distinct.
        const Hash model = (i * 7919u) % 1000u * 0x9E3779B1u;  // 1,000 models, scrambled
        sedrin::SeatPlacement placement;
        placement.height = static_cast<float>(i) / 1000.0f;
        placed.add(model, placement);
        // The map keeps the height from each model's last add, which comes from an i between 2000
        // and 2999.
        last[model] = placement.height;
    }
    const SeatList list({}, {}, std::move(placed));
    // Repeated placements of one model merge into a single entry, leaving one per model.
    ASSERT_EQ(list.placed().size(), last.size());
    for (const auto& [model, height] : last) {
        const std::optional<sedrin::SeatPlacement> found = list.placementOf(model);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->height, height);
    }
}

}  // namespace
