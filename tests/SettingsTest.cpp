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

namespace {

using sedrin::defaultSettings;
using sedrin::getSetting;
using sedrin::isSettingEnabled;
using sedrin::loadSettingsFile;
using sedrin::parseSettingsLine;
using sedrin::Setting;
using sedrin::Settings;
using sedrin::settingsStore;
using sedrin::splitString;

using Pieces = std::vector<std::string>;

const std::string formatError =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";
const std::string notANumber = ", value is not a number.";
const std::string outOfRange = ", value is out of range.";

// The messages of Tavrel.log, without their time stamps and line ends; the log is then removed.
std::vector<std::string> takeLogMessages() {
    const std::string log = TempFolder::read("Tavrel.log");
    std::filesystem::remove("Tavrel.log");
    return logMessagesIn(log);
}

Settings defaultsWith(std::initializer_list<std::pair<std::string, std::int32_t>> changes) {
    Settings settings = defaultSettings();
    for (const auto& [key, value] : changes)
        settings.insert_or_assign(key, value);
    return settings;
}

TEST(Settings, DefaultsAreTheBuiltInValues) {
    EXPECT_EQ(defaultSettings(), (Settings{{"AllowScenarios", 1},
                                           {"CoreRestorationFrequency", 8},
                                           {"HealthRestorationAmount", 8},
                                           {"StaminaRestorationAmount", 8},
                                           {"DeadEyeRestorationAmount", 8},
                                           {"LeanEnabled", 1},
                                           {"ReportUnlistedProps", 0}}));
}

// One line of the file: how it splits at '=', and what it does to a store of the defaults.
struct LineCase {
    std::string line;
    Pieces pieces;
    std::optional<std::pair<std::string, std::int32_t>> stored;  // none: the store is unchanged
    std::string rejection;  // the end of the logged message; empty: nothing is logged
};

TEST(Settings, EachLineSplitsAndAppliesOrIsRejected) {
    const std::string bom = "\xEF\xBB\xBF";
    const LineCase cases[] = {
        {"A=1", {"A", "1"}, {{"A", 1}}, ""},
        {"A=1=", {"A", "1"}, {{"A", 1}}, ""},
        {"StaminaRestorationAmount=12=",
         {"StaminaRestorationAmount", "12"},
         {{"StaminaRestorationAmount", 12}},
         ""},
        {"=1", {"", "1"}, {{"", 1}}, ""},
        {"==", {"", ""}, {}, notANumber},
        {"A", {"A"}, {}, formatError},
        {"A=", {"A"}, {}, formatError},
        {"=", {""}, {}, formatError},
        {"A==1", {"A", "", "1"}, {}, formatError},
        {"StaminaRestorationAmount==12", {"StaminaRestorationAmount", "", "12"}, {}, formatError},
        {"A=1=2", {"A", "1", "2"}, {}, formatError},
        {"", {}, {}, ""},
        // Keys are neither trimmed nor case-folded.
        {" LeanEnabled=0", {" LeanEnabled", "0"}, {{" LeanEnabled", 0}}, ""},
        {"LeanEnabled = 0", {"LeanEnabled ", " 0"}, {}, notANumber},
        {"leanenabled=0", {"leanenabled", "0"}, {{"leanenabled", 0}}, ""},
        // Only the first byte marks a comment or a section header, and '#' is not one.
        {"; Seconds=8", {"; Seconds", "8"}, {}, ""},
        {"// LeanEnabled=0", {"// LeanEnabled", "0"}, {}, ""},
        {"[Sedrin]", {"[Sedrin]"}, {}, ""},
        {"\\LeanEnabled=0", {"\\LeanEnabled", "0"}, {}, ""},
        {" ; a comment", {" ; a comment"}, {}, formatError},
        {"# a comment", {"# a comment"}, {}, formatError},
        {"#LeanEnabled=0", {"#LeanEnabled", "0"}, {{"#LeanEnabled", 0}}, ""},
        {bom + "[Sedrin]", {bom + "[Sedrin]"}, {}, formatError},
        // Values are digits only and fit 32 bits; leading zeros do not count.
        {"HealthRestorationAmount=+5", {"HealthRestorationAmount", "+5"}, {}, notANumber},
        {"HealthRestorationAmount=-5", {"HealthRestorationAmount", "-5"}, {}, notANumber},
        {"HealthRestorationAmount=5x", {"HealthRestorationAmount", "5x"}, {}, notANumber},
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
        {"A=2147483647", {"A", "2147483647"}, {{"A", 2147483647}}, ""},
        {"A=0002147483647", {"A", "0002147483647"}, {{"A", 2147483647}}, ""},
        {"A=2147483648", {"A", "2147483648"}, {}, outOfRange},
        {"A=4294967297", {"A", "4294967297"}, {}, outOfRange},
        {"A=99999999999999999999", {"A", "99999999999999999999"}, {}, outOfRange},
    };

    TempFolder folder;
    TempFolder::write("empty.ini", "");
    for (const LineCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(splitString(c.line, '='), c.pieces);

        loadSettingsFile("empty.ini", defaultSettings());
        takeLogMessages();
        parseSettingsLine(c.line);

        Settings expected = defaultSettings();
        if (c.stored) expected.insert_or_assign(c.stored->first, c.stored->second);
        ASSERT_NE(settingsStore(), nullptr);
        EXPECT_EQ(*settingsStore(), expected);
        const std::vector<std::string> logged =
            c.rejection.empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{"cannot parse line: " + c.line + c.rejection};
        EXPECT_EQ(takeLogMessages(), logged);
    }
}

TEST(Settings, SplitKeepsEveryPieceButATrailingEmptyOne) {
    EXPECT_EQ(splitString("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(splitString(",,", ','), (Pieces{"", ""}));
    EXPECT_EQ(splitString("a=b", ','), (Pieces{"a=b"}));
}

TEST(SettingsFile, MissingFileLogsOneLineAndLeavesTheDefaults) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini", "LeanEnabled=0\nExtra=3\n");
    loadSettingsFile("Sedrin.ini", defaultSettings());
    std::filesystem::remove("Sedrin.ini");
    takeLogMessages();

    // A second load starts again from the defaults: nothing of the earlier file survives.
    loadSettingsFile("Sedrin.ini", defaultSettings());
    EXPECT_EQ(
        takeLogMessages(),
        (std::vector<std::string>{"Unable to load from data file, please make sure it exists."}));
    EXPECT_EQ(*settingsStore(), defaultSettings());
    EXPECT_EQ(getSetting(Setting::LeanEnabled), 1);
    EXPECT_EQ(getSetting(Setting::CoreRestorationFrequency), 8);
}

TEST(SettingsFile, EmptyFileLogsLoadingAndLoadedOnly) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini", "");
    loadSettingsFile("Sedrin.ini", defaultSettings());
    EXPECT_EQ(takeLogMessages(), (std::vector<std::string>{"loading settings file: Sedrin.ini",
                                                           "settings file loaded"}));
    EXPECT_EQ(*settingsStore(), defaultSettings());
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
        "cannot parse line: LeanEnabled=off" + notANumber,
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
        loadSettingsFile("Sedrin.ini", defaultSettings());
        EXPECT_EQ(takeLogMessages(), expectedLog);
        EXPECT_EQ(*settingsStore(), expected);
        EXPECT_FALSE(isSettingEnabled(Setting::LeanEnabled));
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
         "A=1\n" + bom + "LeanEnabled=0\n",
         {},
         defaultsWith({{"A", 1}, {bom + "LeanEnabled", 0}})},
        {"UTF-16 little-endian",
         std::string("\xFF\xFEL\0e\0a\0n\0=\0000\0", 14),
         {utf16},
         defaultSettings()},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0L\0=\0000", 8), {utf16}, defaultSettings()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TempFolder::write("Sedrin.ini", c.content);
        loadSettingsFile("Sedrin.ini", defaultSettings());
        std::vector<std::string> expected = {"loading settings file: Sedrin.ini"};
        expected.insert(expected.end(), c.logged.begin(), c.logged.end());
        expected.push_back("settings file loaded");
        EXPECT_EQ(takeLogMessages(), expected);
        EXPECT_EQ(*settingsStore(), c.store);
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
    loadSettingsFile("Sedrin.ini", defaultSettings());

    const std::vector<std::string> logged = takeLogMessages();
    ASSERT_EQ(logged.size(), 103u);
    EXPECT_EQ(logged[1], "cannot parse line: junk 1" + formatError);
    EXPECT_EQ(logged[100], "cannot parse line: junk 100" + formatError);
    EXPECT_EQ(logged[101], "cannot parse 50 more lines");
    EXPECT_EQ(logged[102], "settings file loaded");
    EXPECT_EQ(*settingsStore(), defaultsWith({{"HealthRestorationAmount", 3}, {"LeanEnabled", 0}}));
}

TEST(SettingsFile, ShippedFileLoadsCleanlyAndHoldsTheDefaults) {
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(sourceTree()) / "packaging/Sedrin.ini",
                               "Sedrin.ini");
    loadSettingsFile("Sedrin.ini", defaultSettings());
    EXPECT_EQ(takeLogMessages(), (std::vector<std::string>{"loading settings file: Sedrin.ini",
                                                           "settings file loaded"}));
    EXPECT_EQ(*settingsStore(), defaultSettings());
}

TEST(SettingsLookup, AbsentSettingReadsMinusOneAndIsNotAdded) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini", "leanEnabled=2\nCoreRestorationFrequency=0\n");
    Settings defaults = defaultSettings();
    defaults.erase("LeanEnabled");
    loadSettingsFile("Sedrin.ini", defaults);

    EXPECT_EQ(getSetting(Setting::LeanEnabled), -1) << "keys are case-sensitive";
    EXPECT_FALSE(isSettingEnabled(Setting::LeanEnabled));
    EXPECT_EQ(settingsStore()->count("LeanEnabled"), 0u);
    EXPECT_FALSE(isSettingEnabled(Setting::CoreRestorationFrequency)) << "0 reads as disabled";

    TempFolder::write("Sedrin.ini", "LeanEnabled=2\n");
    loadSettingsFile("Sedrin.ini", defaults);
    EXPECT_TRUE(isSettingEnabled(Setting::LeanEnabled));
}

// Each setting reads the line of its own key, whether the file or the defaults set it.
TEST(SettingsLookup, EachSettingReadsItsOwnKey) {
    const Setting all[] = {Setting::AllowScenarios,           Setting::CoreRestorationFrequency,
                           Setting::HealthRestorationAmount,  Setting::StaminaRestorationAmount,
                           Setting::DeadEyeRestorationAmount, Setting::LeanEnabled,
                           Setting::ReportUnlistedProps};
    TempFolder folder;
    std::string ini;
    for (std::size_t i = 0; i < std::size(all); ++i)
        ini += std::string(sedrin::settingKey(all[i])) + "=" + std::to_string(100 + i) + "\n";
    TempFolder::write("Sedrin.ini", ini);
    loadSettingsFile("Sedrin.ini", defaultSettings());
    for (std::size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(getSetting(all[i]), static_cast<std::int32_t>(100 + i))
            << sedrin::settingKey(all[i]);
        EXPECT_EQ(settingsStore()->at(std::string(sedrin::settingKey(all[i]))), getSetting(all[i]));
    }
}

}  // namespace
