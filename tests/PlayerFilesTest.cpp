#include "plugin/PlayerFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LogMessages.h"
#include "SeatingGame.h"

namespace {

using Messages = std::vector<std::string>;

// The plug-in started with both files as a test writes them, and the passes of the script loop
// that take in the player's edits.
struct FilesGame : SeatingGame {
    sedrin::PlayerFiles files;

    explicit FilesGame(const char* seatList = nullptr) {
        if (seatList) TempFolder::write("SedrinSeats.txt", seatList);
        sedrin::PlayerFiles::Loaded loaded = files.loadAtStart();
        controller.takeIn({loaded.settings, std::move(loaded.seatList)});
        takeLog();
    }
    // The log's messages since the last call.
    Messages takeLog() {
        const Messages all = logMessagesIn(TempFolder::read("Tavrel.log"));
        Messages fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    void passes(int count) {
        for (int i = 0; i < count; ++i)
            controller.takeIn(files.takeChanges());
    }
    // An edit the player saves: new content, and a write time that differs from the last one.
    static void save(const char* name, const std::string& content) {
        const bool existed = std::filesystem::exists(name);
        const auto before =
            existed ? std::filesystem::last_write_time(name) : std::filesystem::file_time_type{};
        TempFolder::write(name, content);
        std::filesystem::last_write_time(name, before + std::chrono::seconds(2));
    }

    std::size_t seen = 0;
};

const Messages settingsLoad{"loading settings file: Sedrin.ini", "settings file loaded"};

TEST(PlayerFiles, NothingChangedMeansNothingLoggedAndNoNativeAsked) {
    FilesGame game("p_crate01x\n");
    game.sim.clearTrace();
    game.passes(90);
    EXPECT_EQ(game.takeLog(), Messages{});
    EXPECT_TRUE(game.sim.trace().empty());
}

TEST(PlayerFiles, AnEditedSettingsFileIsLoadedAgainOnTheThirtiethPass) {
    FilesGame game;
    ASSERT_FALSE(game.controller.settings().leanEnabled);
    FilesGame::save("Sedrin.ini", "LeanEnabled=1\nReportUnlistedProps=x\n");
    game.passes(29);
    EXPECT_EQ(game.takeLog(), Messages{});
    game.passes(1);
    EXPECT_EQ(game.takeLog(), (Messages{"loading settings file: Sedrin.ini",
                                        "cannot parse line: ReportUnlistedProps=x, value is not "
                                        "a number.",
                                        "settings file loaded"}));
    EXPECT_TRUE(game.controller.settings().leanEnabled);

    // Deleted: loaded again as at a start without the file, over the defaults.
    std::filesystem::remove("Sedrin.ini");
    game.passes(30);
    EXPECT_EQ(game.takeLog(),
              Messages{"Unable to load from data file, please make sure it exists."});
    EXPECT_EQ(game.controller.settings(), sedrin::Settings{});
}

// The crate ahead is examined anew after each change of the list: it becomes a seat when the
// list appears, and a seat the list no longer makes one is let go on the next tick.
TEST(PlayerFiles, TheSeatListIsTakenInWhenItAppearsChangesOrVanishes) {
    FilesGame game;
    const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
    game.tick();
    ASSERT_EQ(game.controller.seat().prop, 0);

    struct Step {
        const char* what;
        const char* content;  // null: the file is deleted
        Messages logged;
        bool seat;
    };
    const Step steps[] = {
        {"appeared",
         "p_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 1 added, 0 excluded"},
         true},
        {"changed",
         "; nothing but a comment and an exclusion\n!p_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 0 added, 1 excluded"},
         false},
        {"changed back",
         "0xABCDEF01\np_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 2 added, 0 excluded"},
         true},
        {"vanished", nullptr, {"seat list removed"}, false},
    };
    for (const Step& step : steps) {
        if (step.content) {
            FilesGame::save("SedrinSeats.txt", step.content);
        } else {
            std::filesystem::remove("SedrinSeats.txt");
        }
        game.passes(30);
        EXPECT_EQ(game.takeLog(), step.logged) << step.what;
        game.tick();
        EXPECT_EQ(game.controller.seat().prop, step.seat ? crate : 0) << step.what;
    }
}

// Turning the report on in Sedrin.ini alone, while the player stands at a prop: the prop is
// examined anew and named.
TEST(PlayerFiles, TurningTheReportOnExaminesThePropAheadAnew) {
    FilesGame game;
    game.seatInFront("p_crate01x");
    game.tick();
    FilesGame::save("Sedrin.ini", "LeanEnabled=0\nCoreRestorationFrequency=3\n");
    game.passes(30);
    game.tick();
    EXPECT_EQ(game.takeLog(), settingsLoad) << "a change that leaves the report off says nothing";

    FilesGame::save("Sedrin.ini", "LeanEnabled=0\nReportUnlistedProps=1\n");
    game.passes(30);
    game.tick();
    char report[64];
    std::snprintf(report, sizeof report, "prop ahead is not a seat: model 0x%08X",
                  static_cast<unsigned>(sim::gameHash("p_crate01x")));
    Messages expected = settingsLoad;
    expected.push_back(report);
    EXPECT_EQ(game.takeLog(), expected);
}

// A file that is there but cannot be read (held by another program, say; here a folder of that
// name) keeps what was loaded: the player is told once, each look tries again, and the file is
// taken in once it reads.
TEST(PlayerFiles, AFileThatCannotBeReadKeepsWhatWasLoadedUntilItReads) {
    struct Case {
        const char* file;
        const char* loadedAgain;
        Messages logged;
    };
    Messages reportTurnedOn = settingsLoad;
    // Turned on at the crate it offers as a seat: the crate is named at once.
    char crateReport[200];
    std::snprintf(crateReport, sizeof crateReport,
                  "prop ahead is a seat: model 0x%08X p_crate01x height 0.50 forward 0.00 heading "
                  "180.00 scenario PROP_PLAYER_SEAT_CHAIR_GENERIC seats 1 surface 1.00",
                  static_cast<unsigned>(sim::gameHash("p_crate01x")));
    reportTurnedOn.push_back(crateReport);
    const Case cases[] = {
        {"Sedrin.ini", "ReportUnlistedProps=1\n", reportTurnedOn},
        {"SedrinSeats.txt",
         "p_barrel01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 1 added, 0 excluded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FilesGame game("p_crate01x\n");
        const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
        std::filesystem::remove(c.file);
        std::filesystem::create_directory(c.file);

        game.passes(90);
        EXPECT_EQ(game.takeLog(), Messages{std::string("cannot read ") + c.file +
                                           ", keeping what was loaded before"});
        EXPECT_FALSE(game.controller.settings().leanEnabled);
        game.ticks(2);
        EXPECT_EQ(game.controller.seat().prop, crate) << "the seat list is kept";

        std::filesystem::remove(c.file);
        TempFolder::write(c.file, c.loadedAgain);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), c.logged);
    }
}

// At start-up, a Sedrin.ini that cannot be read gives the built-in settings, as a missing one
// does, and a seat list that cannot be read gives none; both are tried again at every look.
TEST(PlayerFiles, FilesThatCannotBeReadAtStartUpAreTriedAgain) {
    TempFolder folder;
    std::filesystem::create_directory("Sedrin.ini");
    std::filesystem::create_directory("SedrinSeats.txt");
    sedrin::PlayerFiles files;
    const sedrin::PlayerFiles::Loaded loaded = files.loadAtStart();
    EXPECT_EQ(loaded.settings, sedrin::Settings{});
    EXPECT_TRUE(loaded.seatList.added().empty());
    EXPECT_EQ(logMessagesIn(TempFolder::read("Tavrel.log")),
              (Messages{"Unable to load from data file, please make sure it exists.",
                        "cannot read SedrinSeats.txt"}));

    for (int i = 0; i < 90; ++i) {
        const sedrin::FileChanges changes = files.takeChanges();
        EXPECT_FALSE(changes.settings || changes.seatList);
    }
    EXPECT_EQ(logMessagesIn(TempFolder::read("Tavrel.log")).size(), 2u) << "told once";

    std::filesystem::remove("Sedrin.ini");
    std::filesystem::remove("SedrinSeats.txt");
    TempFolder::write("Sedrin.ini", "LeanEnabled=0\n");
    TempFolder::write("SedrinSeats.txt", "0x1234\n");
    sedrin::FileChanges changes;
    for (int i = 0; i < 30; ++i)
        changes = files.takeChanges();
    ASSERT_TRUE(changes.settings && changes.seatList);
    EXPECT_FALSE(changes.settings->leanEnabled);
    EXPECT_TRUE(changes.seatList->isAdded(0x1234));
}

// A save that keeps both the size and the write time (a 0 turned into a 1 on a file system whose
// times are whole seconds, say) is taken in while the file's write time is close to when it was
// last read; later, the write time alone decides.
TEST(PlayerFiles, AnEditThatKeepsSizeAndWriteTimeIsTakenInRightAfterTheLastSave) {
    struct Case {
        const char* what;
        std::chrono::seconds writtenAgo;
        bool takenIn;
    };
    const Case cases[] = {
        {"written just now", std::chrono::seconds(0), true},
        {"written ten seconds before it was loaded", std::chrono::seconds(10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilesGame game;
        const auto writeTime = std::filesystem::file_time_type::clock::now() - c.writtenAgo;
        TempFolder::write("Sedrin.ini", "LeanEnabled=0\n");
        std::filesystem::last_write_time("Sedrin.ini", writeTime);
        game.passes(30);
        ASSERT_EQ(game.takeLog(), settingsLoad);

        TempFolder::write("Sedrin.ini", "LeanEnabled=1\n");
        std::filesystem::last_write_time("Sedrin.ini", writeTime);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), c.takenIn ? settingsLoad : Messages{});
        EXPECT_EQ(game.controller.settings().leanEnabled, c.takenIn);
        game.passes(60);
        EXPECT_EQ(game.takeLog(), Messages{}) << "taken in once";
    }
}

}  // namespace
