#include "plugin/PlayerFiles.h"

#include <gtest/gtest.h>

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
// list appears and stops being one when the list goes. A seat the player is at is kept until they
// step away from it, so that a change never takes the seat from under a seated player.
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
        bool stepAway;  // the player leaves the seat they are at and comes back
    };
    const Step steps[] = {
        {"appeared",
         "p_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 1 added, 0 excluded"},
         true,
         false},
        {"changed",
         "; nothing but a comment and an exclusion\n!p_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 0 added, 1 excluded"},
         false,
         true},
        {"changed back",
         "0xABCDEF01\np_crate01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 2 added, 0 excluded"},
         true,
         true},
        {"vanished", nullptr, {"seat list removed"}, false, true},
    };
    for (const Step& step : steps) {
        if (step.content) {
            FilesGame::save("SedrinSeats.txt", step.content);
        } else {
            std::filesystem::remove("SedrinSeats.txt");
        }
        game.passes(30);
        EXPECT_EQ(game.takeLog(), step.logged) << step.what;
        if (step.stepAway) {
            game.world.placePlayer({100.0f, 197.0f, sim::pedRootHeight}, 0.0f);
            game.tick();
            game.world.placePlayer(SeatingGame::playerStart, 0.0f);
        }
        game.tick();
        EXPECT_EQ(game.controller.seat().prop, step.seat ? crate : 0) << step.what;
    }
}

}  // namespace
