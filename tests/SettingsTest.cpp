#include "support/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogMessages.h"
#include "SourceTree.h"
#include "TempFolder.h"
#include "support/BadLineLog.h"

namespace {

using sedrin::applySettingsLine;
using sedrin::loadSettingsFile;
using sedrin::Settings;
using sedrin::splitString;

using Pieces = std::vector<std::string>;
using Messages = std::vector<std::string>;

const std::string formatError =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";
const std::string notANumberMessage = ", value is not a number.";
const std::string outOfRange = ", value is out of range.";

// The built-in settings with the value of each named key changed, as a line of the file would.
Settings defaultsWith(std::initializer_list<std::pair<std::string_view, std::int32_t>> changes) {
    Settings settings;
    for (const auto& [key, value] : changes) {
        for (const sedrin::SettingKey& known : sedrin::settingKeys) {
            if (known.key != key) continue;
            std::visit(
                [&](auto member) {
                    settings.*member =
                        static_cast<std::remove_reference_t<decltype(settings.*member)>>(value);
                },
                known.member);
        }
        for (const sedrin::PoseKeys& pose : sedrin::poseKeys) {
            if (std::string(pose.name) + "Enabled" == key) (settings.*pose.member).enabled = value;
        }
    }
    return settings;
}

// The settings Sedrin.ini in the working folder gives, which must read.
Settings loadedSettings() {
    const sedrin::FileLoad<Settings> load =
        loadSettingsFile("Sedrin.ini", sedrin::OnRefusal::LoadNothing);
    EXPECT_EQ(load.status, sedrin::FileLoadStatus::Loaded);
    return load.content;
}

std::string unknown(const std::string& key) {
    return "unknown setting in Sedrin.ini: " + key;
}

TEST(Settings, DefaultsAreTheBuiltInValues) {
    const Settings defaults;
    EXPECT_EQ(defaults.allowScenarios, 1);
    EXPECT_EQ(defaults.coreRestorationFrequency, 8);
    EXPECT_EQ(defaults.healthRestorationAmount, 8);
    EXPECT_EQ(defaults.staminaRestorationAmount, 8);
    EXPECT_EQ(defaults.deadEyeRestorationAmount, 8);
    EXPECT_TRUE(defaults.lean.enabled);
    EXPECT_EQ(defaults.lean.control, "INPUT_CONTEXT_Y");
    EXPECT_EQ(defaults.lean.promptText, "Lean");
    EXPECT_TRUE(defaults.groundSit.enabled);
    EXPECT_EQ(defaults.groundSit.control, "INPUT_CONTEXT_Y");
    EXPECT_EQ(defaults.groundSit.promptText, "Sit");
    EXPECT_EQ(defaults.groundSit.delayMs, 3000);
    EXPECT_EQ(defaults.groundSit.scenario, "WORLD_PLAYER_CAMP_FIRE_SIT");
    EXPECT_EQ(defaults.groundSit.animation, "WORLD_PLAYER_CAMP_FIRE_SIT_MALE_A");
    EXPECT_FALSE(defaults.reportProps);
}

// One line of the file: how it splits at '=', and what it does to the built-in settings.
struct SettingsLineCase {
    std::string line;
    Pieces pieces;
    std::optional<std::pair<std::string, std::int32_t>> stored;  // none: nothing changes
    std::string logged;      // the whole message, or after "cannot parse line: LINE"; empty: none
    std::string meant = {};  // the key named after that message, for a key near one Sedrin reads
};

// What applying `line` logs: `logged`, the whole message or what follows "cannot parse line:
// LINE", then, with `meant`, the line naming the key before the line's first '=' as unknown and
// `meant` as the one it likely stands for.
Messages expectedMessages(const std::string& line, const std::string& logged,
                          const std::string& meant) {
    Messages messages;
    if (logged.starts_with("unknown setting")) {
        messages.push_back(logged);
    } else if (!logged.empty()) {
        messages.push_back("cannot parse line: " + sedrin::quoted(line) + logged);
    }
    if (!meant.empty()) {
        messages.push_back(unknown(sedrin::quoted(line.substr(0, line.find('=')))) +
                           " (did you mean " + meant + "?)");
    }
    return messages;
}

TEST(Settings, EachLineSplitsAndAppliesOrIsRejected) {
    const std::string bom = "\xEF\xBB\xBF";
    const SettingsLineCase cases[] = {
        {"A=1", {"A", "1"}, {}, unknown("A")},
        {"A=1=", {"A", "1"}, {}, unknown("A")},
        {"StaminaRestorationAmount=12=",
         {"StaminaRestorationAmount", "12"},
         {{"StaminaRestorationAmount", 12}},
         ""},
        {"=1", {"", "1"}, {}, unknown("")},
        {"==", {"", ""}, {}, notANumberMessage},
        {"A", {"A"}, {}, formatError},
        {"A=", {"A"}, {}, formatError},
        {"=", {""}, {}, formatError},
        {"A==1", {"A", "", "1"}, {}, formatError},
        {"StaminaRestorationAmount==12", {"StaminaRestorationAmount", "", "12"}, {}, formatError},
        {"A=1=2", {"A", "1", "2"}, {}, formatError},
        {"", {}, {}, ""},
        // Keys are neither trimmed nor case-folded; a key that is one of the plug-in's but for
        // letter case or blanks is named.
        {" LeanEnabled=0",
         {" LeanEnabled", "0"},
         {},
         unknown(" LeanEnabled") + " (did you mean LeanEnabled?)"},
        {"LeanEnabled =0",
         {"LeanEnabled ", "0"},
         {},
         unknown("LeanEnabled ") + " (did you mean LeanEnabled?)"},
        {"LeanEnabled = 0", {"LeanEnabled ", " 0"}, {}, notANumberMessage, "LeanEnabled"},
        {"leanenabled=0",
         {"leanenabled", "0"},
         {},
         unknown("leanenabled") + " (did you mean LeanEnabled?)"},
        // Or one at most two letters inserted, deleted, replaced or swapped away from it, letter
        // case aside; a key nearer to none is named alone.
        {"LEAN_ENABLED=0",
         {"LEAN_ENABLED", "0"},
         {},
         unknown("LEAN_ENABLED") + " (did you mean LeanEnabled?)"},
        {"LeanEnable=0",
         {"LeanEnable", "0"},
         {},
         unknown("LeanEnable") + " (did you mean LeanEnabled?)"},
        {"LeanEnabeld=0",
         {"LeanEnabeld", "0"},
         {},
         unknown("LeanEnabeld") + " (did you mean LeanEnabled?)"},
        {"LeanEnbld=0",
         {"LeanEnbld", "0"},
         {},
         unknown("LeanEnbld") + " (did you mean LeanEnabled?)"},
        {"LenEnbld=0", {"LenEnbld", "0"}, {}, unknown("LenEnbld")},
        {"ReportProp=1",
         {"ReportProp", "1"},
         {},
         unknown("ReportProp") + " (did you mean ReportProps?)"},
        {"HealthRestoration=1", {"HealthRestoration", "1"}, {}, unknown("HealthRestoration")},
        {"Report Unlisted\tProps=1",
         {"Report Unlisted\tProps", "1"},
         {},
         unknown("Report Unlisted\\x09Props") + " (did you mean ReportUnlistedProps?)"},
        // Only the first byte marks a comment or a section header, and '#' is not one.
        {"; Seconds=8", {"; Seconds", "8"}, {}, ""},
        {"// LeanEnabled=0", {"// LeanEnabled", "0"}, {}, ""},
        {"[Sedrin]", {"[Sedrin]"}, {}, ""},
        {"\\LeanEnabled=0", {"\\LeanEnabled", "0"}, {}, ""},
        {" ; a comment", {" ; a comment"}, {}, formatError},
        {"# a comment", {"# a comment"}, {}, formatError},
        {"#LeanEnabled=0",
         {"#LeanEnabled", "0"},
         {},
         unknown("#LeanEnabled") + " (did you mean LeanEnabled?)"},
        {bom + "[Sedrin]", {bom + "[Sedrin]"}, {}, formatError},
        // Values are digits only and fit 32 bits; leading zeros do not count.
        {"HealthRestorationAmount=+5", {"HealthRestorationAmount", "+5"}, {}, notANumberMessage},
        {"HealthRestorationAmount=-5", {"HealthRestorationAmount", "-5"}, {}, notANumberMessage},
        {"HealthRestorationAmount=5x", {"HealthRestorationAmount", "5x"}, {}, notANumberMessage},
        {"HealthRestorationAmount=0005",
         {"HealthRestorationAmount", "0005"},
         {{"HealthRestorationAmount", 5}},
         ""},
        {"HealthRestorationAmount=010",
         {"HealthRestorationAmount", "010"},
         {{"HealthRestorationAmount", 10}},
         ""},
        {"HealthRestorationAmount=0",
         {"HealthRestorationAmount", "0"},
         {{"HealthRestorationAmount", 0}},
         ""},
        {"AllowScenarios=2147483647",
         {"AllowScenarios", "2147483647"},
         {{"AllowScenarios", 2147483647}},
         ""},
        {"AllowScenarios=0002147483647",
         {"AllowScenarios", "0002147483647"},
         {{"AllowScenarios", 2147483647}},
         ""},
        {"A=2147483648", {"A", "2147483648"}, {}, outOfRange},
        {"A=4294967297", {"A", "4294967297"}, {}, outOfRange},
        {"A=99999999999999999999", {"A", "99999999999999999999"}, {}, outOfRange},
    };

    TempFolder folder;
    for (const SettingsLineCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(splitString(c.line, '='), c.pieces);

        Settings settings;
        applySettingsLine(settings, c.line);

        EXPECT_EQ(settings, c.stored ? defaultsWith({*c.stored}) : Settings{});
        EXPECT_EQ(takeLogMessages(), expectedMessages(c.line, c.logged, c.meant));
    }
}

// The ground sit's keys: the lean's three with the pose's own refusal of a movement control, and
// its delay, scenario and animation. A refused value keeps the default.
TEST(Settings, TheGroundSitsKeysAreReadOrRefused) {
    const std::string reasonOf[] = {
        ", value is not a control name (INPUT_ and capital letters, digits or _).",
        ", value is a movement control, which would end the pose at once.",
        ", value must be 1 to 40 bytes of UTF-8 text.",
        ", value must be a whole number from 500 to 60000.",
        ", value is not a scenario name (1 to 63 capital letters, digits or _).",
        ", value is not an animation name (1 to 63 capital letters, digits or _, or nothing).",
    };
    const std::string longestName(63, 'A');
    struct Case {
        std::string line;
        void (*expect)(sedrin::PoseSettings& ground);  // what the line sets; null: nothing
        int reason = -1;                               // the index of the reason logged
    };
    const Case cases[] = {
        {"GroundSitEnabled=0", [](sedrin::PoseSettings& g) { g.enabled = false; }},
        {"GroundSitControl=INPUT_CONTEXT_X",
         [](sedrin::PoseSettings& g) { g.control = "INPUT_CONTEXT_X"; }},
        {"GroundSitControl=V", nullptr, 0},
        {"GroundSitControl=INPUT_MOVE_LEFT_ONLY", nullptr, 1},
        {"GroundSitPromptText=UsiÄdÅº",
         [](sedrin::PoseSettings& g) { g.promptText = "UsiÄdÅº"; }},
        {"GroundSitPromptText=", nullptr, 2},
        {"GroundSitDelay=500", [](sedrin::PoseSettings& g) { g.delayMs = 500; }},
        {"GroundSitDelay=60000", [](sedrin::PoseSettings& g) { g.delayMs = 60000; }},
        {"GroundSitDelay=499", nullptr, 3},
        {"GroundSitDelay=60001", nullptr, 3},
        {"GroundSitDelay=3000ms", nullptr, 3},
        {"GroundSitDelay=99999999999", nullptr, 3},
        {"GroundSitScenario=WORLD_PLAYER_SIT_GROUND_GENERIC",
         [](sedrin::PoseSettings& g) { g.scenario = "WORLD_PLAYER_SIT_GROUND_GENERIC"; }},
        {"GroundSitScenario=" + longestName + "A", nullptr, 4},
        {"GroundSitScenario=world_player_sit", nullptr, 4},
        {"GroundSitScenario=", nullptr, 4},
        {"GroundSitAnimation=", [](sedrin::PoseSettings& g) { g.animation = ""; }},
        {"GroundSitAnimation=" + longestName,
         [](sedrin::PoseSettings& g) { g.animation = std::string(63, 'A'); }},
        {"GroundSitAnimation=WORLD PLAYER", nullptr, 5},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        Settings settings;
        applySettingsLine(settings, c.line);
        Settings expected;
        if (c.expect) c.expect(expected.groundSit);
        EXPECT_EQ(settings, expected);
        Messages logged;
        if (c.reason >= 0) logged.push_back("cannot parse line: " + c.line + reasonOf[c.reason]);
        EXPECT_EQ(takeLogMessages(), logged);
    }
}

// The Lean prompt's control and label take the rest of the line as written; a value that cannot
// be either is refused with its reason and the setting keeps its value. Any other key is read as
// a number still.
TEST(Settings, TheLeanPromptsControlAndLabelAreTextOrRefused) {
    const std::string notAControl =
        ", value is not a control name (INPUT_ and capital letters, digits or _).";
    const std::string movement = ", value is a movement control, which would end the lean at once.";
    const std::string notALabel = ", value must be 1 to 40 bytes of UTF-8 text.";
    const std::string longestControl = "INPUT_" + std::string(57, 'X');
    const std::string twentyOgoneks = [] {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "\xC4\x84";  // U+0104, two bytes
        return text;
    }();
    struct Case {
        std::string line;
        std::string control = "INPUT_CONTEXT_Y";  // the settings afterwards
        std::string label = "Lean";
        std::string logged = {};  // after "cannot parse line: LINE", or the whole message
        std::string meant = {};   // the key named after it, as expectedMessages has it
    };
    const Case cases[] = {
        {.line = "LeanControl=INPUT_CONTEXT_X", .control = "INPUT_CONTEXT_X"},
        {.line = "LeanControl=INPUT_A", .control = "INPUT_A"},
        {.line = "LeanControl=" + longestControl, .control = longestControl},
        {.line = "LeanControl=INPUT_MOVE_UP", .control = "INPUT_MOVE_UP"},
        {.line = "LeanControl=" + longestControl + "X", .logged = notAControl},
        {.line = "LeanControl=INPUT_", .logged = notAControl},
        {.line = "LeanControl=", .logged = notAControl},
        {.line = "LeanControl=input_context_x", .logged = notAControl},
        {.line = "LeanControl=CONTEXT_X", .logged = notAControl},
        {.line = "LeanControl=INPUT_CONTEXT-X", .logged = notAControl},
        {.line = "LeanControl= INPUT_CONTEXT_X", .logged = notAControl},
        {.line = "LeanControl=INPUT_CONTEXT_X ", .logged = notAControl},
        {.line = "LeanControl=INPUT_CONTEXT_X=", .logged = notAControl},
        {.line = "LeanControl=INPUT_MOVE_UP_ONLY", .logged = movement},
        {.line = "LeanControl=INPUT_MOVE_DOWN_ONLY", .logged = movement},
        {.line = "LeanControl=INPUT_MOVE_LEFT_ONLY", .logged = movement},
        {.line = "LeanControl=INPUT_MOVE_RIGHT_ONLY", .logged = movement},
        {.line = "LeanPromptText=Oprzyj si\xC4\x99", .label = "Oprzyj si\xC4\x99"},
        {.line = "LeanPromptText= Lean = back ", .label = " Lean = back "},
        {.line = "LeanPromptText==", .label = "="},
        {.line = "LeanPromptText=" + twentyOgoneks, .label = twentyOgoneks},
        {.line = "LeanPromptText=\xF0\x9F\xAA\x91",
         .label = "\xF0\x9F\xAA\x91"},  // a chair, 4 bytes
        {.line = "LeanPromptText=" + twentyOgoneks + "!", .logged = notALabel},
        {.line = "LeanPromptText=", .logged = notALabel},
        {.line = "LeanPromptText=Adoss\xE9", .logged = notALabel},         // saved as ANSI
        {.line = "LeanPromptText=\xC0\xAF", .logged = notALabel},          // an overlong '/'
        {.line = "LeanPromptText=\xED\xA0\x80", .logged = notALabel},      // a UTF-16 surrogate
        {.line = "LeanPromptText=\xF4\x90\x80\x80", .logged = notALabel},  // past U+10FFFF
        {.line = "LeanPromptText=Lean\xE2\x82", .logged = notALabel},      // cut short
        {.line = "LeanPromptText=\x80Lean", .logged = notALabel},
        {.line = "LeanPromptText=Lean\tback", .logged = notALabel},
        {.line = "LeanPromptText=Lean\x7F", .logged = notALabel},
        // Only these two keys, spelt exactly so, take text. Another key's text is not a number;
        // a key near one Sedrin reads is named after that, lest the player blame the value.
        {.line = "LeanControl =INPUT_CONTEXT_X",
         .logged = notANumberMessage,
         .meant = "LeanControl"},
        {.line = "leancontrol=INPUT_CONTEXT_X",
         .logged = notANumberMessage,
         .meant = "LeanControl"},
        {.line = "LeanPrompttext=Anlehnen", .logged = notANumberMessage, .meant = "LeanPromptText"},
        {.line = "LeanPromtText=Anlehnen", .logged = notANumberMessage, .meant = "LeanPromptText"},
        {.line = "Lean Prompt Text=Anlehnen",
         .logged = notANumberMessage,
         .meant = "LeanPromptText"},
        {.line = "LeanPromptText\x01=Anlehnen",
         .logged = notANumberMessage,
         .meant = "LeanPromptText"},
        {.line = "LeanEnabled=yes", .logged = notANumberMessage},
        {.line = "Foo=bar", .logged = notANumberMessage},
        {.line = "leanprompttext=1",
         .logged = unknown("leanprompttext") + " (did you mean LeanPromptText?)"},
    };

    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE("line: " + sedrin::quoted(c.line));
        Settings settings;
        applySettingsLine(settings, c.line);
        Settings expected;
        expected.lean.control = c.control;
        expected.lean.promptText = c.label;
        EXPECT_EQ(settings, expected);
        EXPECT_EQ(takeLogMessages(), expectedMessages(c.line, c.logged, c.meant));
    }
}

TEST(Settings, SplitKeepsEveryPieceButATrailingEmptyOne) {
    EXPECT_EQ(splitString("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(splitString(",,", ','), (Pieces{"", ""}));
    EXPECT_EQ(splitString("a=b", ','), (Pieces{"a=b"}));
}

// A file that is not there or cannot be read logs nothing here: what that means is the
// plug-in's to say (tests/PlayerFilesTest.cpp).
TEST(SettingsFile, MissingOrUnreadableFileLogsNothingAndGivesTheDefaults) {
    TempFolder folder;
    const sedrin::FileLoad<Settings> missing =
        loadSettingsFile("Sedrin.ini", sedrin::OnRefusal::LoadNothing);
    EXPECT_EQ(missing.status, sedrin::FileLoadStatus::Missing);
    EXPECT_EQ(missing.content, Settings{});

    // A folder of that name is there but cannot be read.
    std::filesystem::create_directory("Sedrin.ini");
    const sedrin::FileLoad<Settings> unreadable =
        loadSettingsFile("Sedrin.ini", sedrin::OnRefusal::LoadNothing);
    EXPECT_EQ(unreadable.status, sedrin::FileLoadStatus::Unreadable);
    EXPECT_EQ(unreadable.content, Settings{});
    EXPECT_FALSE(std::filesystem::exists("Tavrel.log"));
}

TEST(SettingsFile, EmptyFileLogsLoadingAndLoadedOnly) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini", "");
    EXPECT_EQ(loadedSettings(), Settings{});
    EXPECT_EQ(takeLogMessages(), (std::vector<std::string>{"loading settings file: Sedrin.ini",
                                                           "settings file loaded"}));
}

TEST(SettingsFile, LastGoodLineWinsWithLfOrCrLfAndAFinalLineWithoutLineEnd) {
    const std::string lines =
        "[Sedrin]\n"
        "HealthRestorationAmount=5\n"
        "HealthRestorationAmount=20\n"
        "LeanEnabled=0\n"
        "LeanEnabled=off\n"
        "\n"
        "CoreRestorationFrequency=4\n"
        "CoreRestorationFrequency=4294967296\n"
        "DeadEyeRestorationAmount=3";
    std::string crLfLines;
    for (char c : lines) {
        if (c == '\n') crLfLines += '\r';
        crLfLines += c;
    }
    const std::vector<std::string> expectedLog = {
        "loading settings file: Sedrin.ini",
        "cannot parse line: LeanEnabled=off" + notANumberMessage,
        "cannot parse line: CoreRestorationFrequency=4294967296" + outOfRange,
        "settings file loaded",
    };
    const Settings expected = defaultsWith({{"HealthRestorationAmount", 20},
                                            {"LeanEnabled", 0},
                                            {"CoreRestorationFrequency", 4},
                                            {"DeadEyeRestorationAmount", 3}});

    for (const std::string& content : {lines, crLfLines}) {
        SCOPED_TRACE(content == lines ? "LF" : "CR LF");
        TempFolder folder;
        TempFolder::write("Sedrin.ini", content);
        EXPECT_EQ(loadedSettings(), expected);
        EXPECT_EQ(takeLogMessages(), expectedLog);
    }
}

// How the file is saved: a UTF-8 byte-order mark at its start is skipped; a file saved as UTF-16
// is not read at all and every setting keeps its default.
TEST(SettingsFile, EncodingsOfTheFile) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf16 =
        "cannot parse Sedrin.ini: it is saved as UTF-16, save it as UTF-8 or ANSI text";
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> logged;  // between the loading and the loaded lines
        Settings store;
    };
    const Case cases[] = {
        {"UTF-8 with a byte-order mark before a header",
         bom + "[Sedrin]\r\nLeanEnabled=0\r\n",
         {},
         defaultsWith({{"LeanEnabled", 0}})},
        {"UTF-8 with a byte-order mark before a setting",
         bom + "LeanEnabled=0\r\n",
         {},
         defaultsWith({{"LeanEnabled", 0}})},
        {"a byte-order mark further on belongs to its line",
         "AllowScenarios=3\n" + bom + "LeanEnabled=0\n",
         {unknown(bom + "LeanEnabled")},
         defaultsWith({{"AllowScenarios", 3}})},
        {"UTF-16 little-endian",
         std::string("\xFF\xFEL\0e\0a\0n\0=\0000\0", 14),
         {utf16},
         Settings{}},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0L\0=\0000", 8), {utf16}, Settings{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TempFolder::write("Sedrin.ini", c.content);
        EXPECT_EQ(loadedSettings(), c.store);
        std::vector<std::string> expected = {"loading settings file: Sedrin.ini"};
        expected.insert(expected.end(), c.logged.begin(), c.logged.end());
        expected.push_back("settings file loaded");
        EXPECT_EQ(takeLogMessages(), expected);
    }
}

// A damaged file does not flood the log: a hundred bad lines are quoted, the rest counted, and
// the good lines among and after them still apply.
TEST(SettingsFile, BadLinesPastAHundredAreOnlyCounted) {
    TempFolder folder;
    std::string content;
    for (int i = 1; i <= 150; ++i) {
        content += "junk " + std::to_string(i) + "\n";
        if (i == 120) content += "HealthRestorationAmount=3\n";
    }
    content += "LeanEnabled=0\n";
    TempFolder::write("Sedrin.ini", content);
    EXPECT_EQ(loadedSettings(), defaultsWith({{"HealthRestorationAmount", 3}, {"LeanEnabled", 0}}));

    const std::vector<std::string> logged = takeLogMessages();
    ASSERT_EQ(logged.size(), 103u);
    EXPECT_EQ(logged[1], "cannot parse line: junk 1" + formatError);
    EXPECT_EQ(logged[100], "cannot parse line: junk 100" + formatError);
    EXPECT_EQ(logged[101], "cannot parse 50 more lines");
    EXPECT_EQ(logged[102], "settings file loaded");
}

// The line naming a misspelt key after its value's message is a message like any other: the
// hundredth is the value's, and the key's is counted.
TEST(SettingsFile, AKeyNamedAfterItsValueCountsAsAMessage) {
    TempFolder folder;
    std::string content;
    for (int i = 1; i <= 99; ++i)
        content += "junk " + std::to_string(i) + "\n";
    content += "LeanPrompttext=Anlehnen\n";
    TempFolder::write("Sedrin.ini", content);
    EXPECT_EQ(loadedSettings(), Settings{});

    const std::vector<std::string> logged = takeLogMessages();
    ASSERT_EQ(logged.size(), 103u);
    EXPECT_EQ(logged[100], "cannot parse line: LeanPrompttext=Anlehnen" + notANumberMessage);
    EXPECT_EQ(logged[101], "cannot parse 1 more lines");
}

TEST(SettingsFile, ShippedFileLoadsCleanlyAndHoldsTheDefaults) {
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(sourceTree()) / "packaging/Sedrin.ini",
                               "Sedrin.ini");
    EXPECT_EQ(loadedSettings(), Settings{});
    EXPECT_EQ(takeLogMessages(), (std::vector<std::string>{"loading settings file: Sedrin.ini",
                                                           "settings file loaded"}));
}

// Each key sets its own member, whichever value the file gives it; a switch is on for any value
// but 0.
TEST(SettingsFile, EachKeySetsItsOwnSetting) {
    TempFolder folder;
    std::string ini;
    for (std::size_t i = 0; i < sedrin::settingKeys.size(); ++i)
        ini += std::string(sedrin::settingKeys[i].key) + "=" + std::to_string(100 + i) + "\n";
    TempFolder::write("Sedrin.ini", ini);
    const Settings loaded = loadedSettings();
    EXPECT_EQ(loaded.allowScenarios, 100);
    EXPECT_EQ(loaded.coreRestorationFrequency, 101);
    EXPECT_EQ(loaded.healthRestorationAmount, 102);
    EXPECT_EQ(loaded.staminaRestorationAmount, 103);
    EXPECT_EQ(loaded.deadEyeRestorationAmount, 104);
    EXPECT_TRUE(loaded.lean.enabled);
    EXPECT_TRUE(loaded.reportProps);

    TempFolder::write("Sedrin.ini", "LeanEnabled=0\nReportUnlistedProps=2\nLeanEnabled=00\n");
    const Settings switched = loadedSettings();
    EXPECT_FALSE(switched.lean.enabled);
    EXPECT_TRUE(switched.reportProps);
}

// The last good line of a text key wins; a refused one keeps what the lines before it gave.
TEST(SettingsFile, ARefusedControlOrLabelKeepsTheEarlierOne) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini",
                      "LeanControl=INPUT_CONTEXT_X\r\nLeanPromptText=Adossez-vous\r\n"
                      "LeanControl=INPUT_MOVE_UP_ONLY\r\nLeanPromptText=Adoss\xE9\r\n");
    Settings expected;
    expected.lean.control = "INPUT_CONTEXT_X";
    expected.lean.promptText = "Adossez-vous";
    EXPECT_EQ(loadedSettings(), expected);
    EXPECT_EQ(takeLogMessages(),
              (Messages{"loading settings file: Sedrin.ini",
                        "cannot parse line: LeanControl=INPUT_MOVE_UP_ONLY, value is a movement "
                        "control, which would end the lean at once.",
                        "cannot parse line: LeanPromptText=Adoss\xE9, value must be 1 to 40 bytes "
                        "of UTF-8 text.",
                        "settings file loaded"}));
}

// A quoted line is cut to its first hundred bytes, and a control byte in it is written as \xHH,
// so that each message stays one whole line of the log with its reason.
TEST(SettingsFile, QuotesAreShortAndPrintable) {
    TempFolder folder;
    const std::string longKey(1000000, 'k');
    TempFolder::write("Sedrin.ini", longKey + "=x\n" + std::string("A\0B\rC\x7F=1=2\n", 11));
    EXPECT_EQ(loadedSettings(), Settings{});
    EXPECT_EQ(takeLogMessages(),
              (Messages{"loading settings file: Sedrin.ini",
                        "cannot parse line: " + std::string(100, 'k') + notANumberMessage,
                        "cannot parse line: A\\x00B\\x0DC\\x7F=1=2" + formatError,
                        "settings file loaded"}));
}

}  // namespace
