#include "plugin/PlayerFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LogMessages.h"
#include "ReportLines.h"
#include "SeatingGame.h"
#include "world/ScriptNatives.h"

namespace {

using Messages = std::vector<std::string>;

// The plug-in started with both files as a test writes them, and the passes of the script loop
// that take in the player's edits.
struct FilesGame : SeatingGame {
    sedrin::PlayerFiles files;

    explicit FilesGame(const char* seatList = nullptr) { start(seatList); }
    // With loaders of the test's own.
    FilesGame(const char* seatList, sedrin::PlayerFiles::Loaders loaders)
        : files(std::move(loaders)) {
        start(seatList);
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

  private:
    void start(const char* seatList) {
        if (seatList) TempFolder::write("SedrinSeats.txt", seatList);
        sedrin::PlayerFiles::Loaded loaded = files.loadAtStart();
        controller.takeIn({loaded.settings, std::move(loaded.seatList)});
        takeLog();
    }
};

const Messages settingsLoad{"loading settings file: Sedrin.ini", "settings file loaded"};

// The load of a Sedrin.ini that turns the report on while the player stands at the crate the
// seat list makes a seat: the crate is named at once.
Messages settingsLoadNamingTheCrate() {
    Messages load = settingsLoad;
    load.push_back(seatReportLine({.model = "p_crate01x", .surface = 1.0f}));
    return load;
}

// Each file, saved right after a time it could not be taken in, and what loading it then logs.
struct SavedRight {
    const char* file;
    const char* bytes;
    Messages logged;
};
const SavedRight savedRight[] = {
    {"Sedrin.ini", "ReportUnlistedProps=1\n", settingsLoadNamingTheCrate()},
    {"SedrinSeats.txt",
     "p_barrel01x\n",
     {"loading seat list: SedrinSeats.txt", "seat list loaded: 1 added, 0 excluded"}},
};

TEST(PlayerFiles, NothingChangedMeansNothingLoggedAndNoNativeAsked) {
    FilesGame game("p_crate01x\n");
    game.sim.clearTrace();
    game.passes(90);
    EXPECT_EQ(game.takeLog(), Messages{});
    EXPECT_TRUE(game.sim.trace().empty());
}

TEST(PlayerFiles, AnEditedSettingsFileIsLoadedAgainOnTheThirtiethPass) {
    FilesGame game;
    ASSERT_FALSE(game.controller.settings().lean.enabled);
    FilesGame::save("Sedrin.ini", "LeanEnabled=1\nReportUnlistedProps=x\n");
    game.passes(29);
    EXPECT_EQ(game.takeLog(), Messages{});
    game.passes(1);
    EXPECT_EQ(game.takeLog(), (Messages{"loading settings file: Sedrin.ini",
                                        "cannot parse line: ReportUnlistedProps=x, value is not "
                                        "a number.",
                                        "settings file loaded"}));
    EXPECT_TRUE(game.controller.settings().lean.enabled);

    // Deleted: once two looks find no file, loaded again as at a start without it, over the
    // defaults.
    std::filesystem::remove("Sedrin.ini");
    game.passes(60);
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
        game.passes(step.content ? 30 : 60);  // a deletion takes two looks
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
    Messages expected = settingsLoad;
    expected.push_back(notASeatReportLine("p_crate01x"));
    EXPECT_EQ(game.takeLog(), expected);
}

// Some editors save by deleting the file and renaming a new one in its place, and a look may come
// between the two: what was loaded stays until a second look running finds no file. Back by then
// with the bytes loaded, the file is no change; with other bytes it is taken in.
TEST(PlayerFiles, AFileMissingAtOneLookIsDroppedOnlyWhenTheNextFindsNoneEither) {
    struct Case {
        const char* file;
        const char* edited;
        Messages editLoaded;
        Messages removed;
    };
    const Case cases[] = {
        {"Sedrin.ini",
         "LeanEnabled=0\nReportProps=1\n",
         settingsLoadNamingTheCrate(),
         {"Unable to load from data file, please make sure it exists."}},
        {"SedrinSeats.txt",
         "p_crate01x\np_barrel01x\n",
         {"loading seat list: SedrinSeats.txt", "seat list loaded: 2 added, 0 excluded"},
         {"seat list removed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FilesGame game("p_crate01x\n");
        const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
        game.tick();
        const std::string loaded = TempFolder::read(c.file);
        const auto missingForALook = [&](const std::string& back) {
            std::filesystem::remove(c.file);
            game.passes(30);
            EXPECT_EQ(game.takeLog(), Messages{}) << "one look without the file";
            game.tick();
            EXPECT_FALSE(game.controller.settings().lean.enabled);
            EXPECT_EQ(game.controller.seat().prop, crate);
            FilesGame::save(c.file, back);
            game.passes(30);
        };

        missingForALook(loaded);
        EXPECT_EQ(game.takeLog(), Messages{}) << "back with the bytes loaded";
        game.passes(60);
        EXPECT_EQ(game.takeLog(), Messages{});

        missingForALook(c.edited);
        EXPECT_EQ(game.takeLog(), c.editLoaded) << "back with other bytes";

        std::filesystem::remove(c.file);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), Messages{});
        game.passes(30);
        EXPECT_EQ(game.takeLog(), c.removed) << "a second look without the file";
        game.tick();
        EXPECT_EQ(game.controller.settings().lean.enabled, c.file == std::string("Sedrin.ini"));
        EXPECT_EQ(game.controller.seat().prop, c.file == std::string("Sedrin.ini") ? crate : 0);
    }
}

// A file the look found changed may be gone by the time it is opened: an editor saving by delete
// and rename, caught between the two. That counts as a look without it: the next look without it
// drops it, and back by then with the bytes loaded, it is no change.
TEST(PlayerFiles, AFileGoneBetweenTheLookAndTheLoadCountsAsALookWithoutIt) {
    struct Case {
        const char* file;
        const char* edited;
        Messages removed;
    };
    const Case cases[] = {
        {"Sedrin.ini",
         "LeanEnabled=1\n",
         {"Unable to load from data file, please make sure it exists."}},
        {"SedrinSeats.txt", "p_barrel01x\n", {"seat list removed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The next load of the file finds it gone.
        bool goneAtLoad = false;
        const auto takeAway = [&](const char* name) {
            if (goneAtLoad && name == std::string(c.file)) std::filesystem::remove(name);
            goneAtLoad = false;
        };
        sedrin::PlayerFiles::Loaders loaders{
            [&](const char* name, sedrin::OnRefusal onRefusal) {
                takeAway(name);
                return sedrin::loadSettingsFile(name, onRefusal);
            },
            [&](const char* name, sedrin::OnRefusal onRefusal) {
                takeAway(name);
                return sedrin::loadSeatListFile(
                    name, [](const char* model) { return sedrin::hashOfString(model); }, onRefusal);
            }};
        FilesGame game("p_crate01x\n", std::move(loaders));
        const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
        game.tick();
        const std::string loaded = TempFolder::read(c.file);
        const auto editedAndGoneAtLoad = [&] {
            FilesGame::save(c.file, c.edited);
            goneAtLoad = true;
            game.passes(30);
            EXPECT_EQ(game.takeLog(), Messages{}) << "gone at the load";
            game.tick();
            EXPECT_FALSE(game.controller.settings().lean.enabled);
            EXPECT_EQ(game.controller.seat().prop, crate);
        };

        editedAndGoneAtLoad();
        FilesGame::save(c.file, loaded);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), Messages{}) << "back with the bytes loaded";

        editedAndGoneAtLoad();
        game.passes(30);
        EXPECT_EQ(game.takeLog(), c.removed) << "the next look without it";
    }
}

std::string doubled(const std::string& found, const std::string& name) {
    return "found " + found + ": Windows may hide its last extension; rename it " + name;
}

// Explorer hides known extensions, so a file a player makes there as "SedrinSeats.txt" may be
// SedrinSeats.txt.txt. While the file itself is missing, at start-up or at a look, such a file
// is named, once a game.
TEST(PlayerFiles, AFileWithADoubledExtensionIsNamedOnceAGameWhileTheFileIsMissing) {
    TempFolder folder;
    TempFolder::write("Sedrin.ini.txt", "LeanEnabled=0\n");
    TempFolder::write("SedrinSeats.txt.txt", "p_crate01x\n");
    sedrin::PlayerFiles files;
    files.loadAtStart();
    EXPECT_EQ(takeLogMessages(),
              (Messages{"Unable to load from data file, please make sure it exists.",
                        doubled("Sedrin.ini.txt", "Sedrin.ini"),
                        doubled("SedrinSeats.txt.txt", "SedrinSeats.txt")}));
    const auto passes = [&files](int count) {
        for (int i = 0; i < count; ++i)
            files.takeChanges();
    };

    TempFolder::write("Sedrin.ini.ini", "LeanEnabled=0\n");
    passes(90);
    EXPECT_EQ(takeLogMessages(), Messages{doubled("Sedrin.ini.ini", "Sedrin.ini")});

    std::filesystem::rename("Sedrin.ini.txt", "Sedrin.ini");
    passes(30);
    EXPECT_EQ(takeLogMessages(), settingsLoad) << "renamed as told";
    std::filesystem::remove("Sedrin.ini");
    TempFolder::write("Sedrin.ini.txt", "LeanEnabled=0\n");
    passes(90);
    EXPECT_EQ(takeLogMessages(),
              Messages{"Unable to load from data file, please make sure it exists."})
        << "each found file named once a game";
}

// A file that is there but cannot be read (held by another program, say; here a folder of that
// name) keeps what was loaded: the player is told once, each look tries again, and the file is
// taken in once it reads. Held again after that, it is told again.
TEST(PlayerFiles, AFileThatCannotBeReadKeepsWhatWasLoadedUntilItReads) {
    for (const SavedRight& c : savedRight) {
        SCOPED_TRACE(c.file);
        FilesGame game("p_crate01x\n");
        const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
        std::filesystem::remove(c.file);
        std::filesystem::create_directory(c.file);

        game.passes(90);
        EXPECT_EQ(game.takeLog(), Messages{std::string("cannot read ") + c.file +
                                           ", keeping what was loaded before"});
        EXPECT_FALSE(game.controller.settings().lean.enabled);
        game.ticks(2);
        EXPECT_EQ(game.controller.seat().prop, crate) << "the seat list is kept";

        std::filesystem::remove(c.file);
        TempFolder::write(c.file, c.bytes);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), c.logged);

        std::filesystem::remove(c.file);
        std::filesystem::create_directory(c.file);
        game.passes(90);
        EXPECT_EQ(game.takeLog(), Messages{std::string("cannot read ") + c.file +
                                           ", keeping what was loaded before"})
            << "held again";
    }
}

std::string utf16Refusal(const std::string& file) {
    return "cannot parse " + file + ": it is saved as UTF-16, save it as UTF-8 or ANSI text";
}

// Bytes as Notepad saves them as "Unicode": little-endian UTF-16 behind its byte-order mark.
const std::string utf16Bytes("\xFF\xFEL\0=\0\x30\0", 8);

// At start-up without Sedrin.ini the built-in settings are used and the player is told so;
// without a seat list there is none, and nothing is said. Files saved as UTF-16 are refused and
// give the same, each load logged.
TEST(PlayerFiles, AtStartUpFilesMissingOrSavedAsUtf16GiveTheBuiltInSettingsAndNoSeatList) {
    struct Case {
        const char* what;
        const std::string* bytes;  // of both files; null: there are none
        Messages logged;
    };
    const Case cases[] = {
        {"no files", nullptr, {"Unable to load from data file, please make sure it exists."}},
        {"saved as UTF-16",
         &utf16Bytes,
         {"loading settings file: Sedrin.ini", utf16Refusal("Sedrin.ini"), "settings file loaded",
          "loading seat list: SedrinSeats.txt", utf16Refusal("SedrinSeats.txt"),
          "seat list loaded: 0 added, 0 excluded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.bytes) {
            TempFolder::write("Sedrin.ini", *c.bytes);
            TempFolder::write("SedrinSeats.txt", *c.bytes);
        }
        sedrin::PlayerFiles files;
        const sedrin::PlayerFiles::Loaded loaded = files.loadAtStart();
        EXPECT_EQ(loaded.settings, sedrin::Settings{});
        EXPECT_TRUE(loaded.seatList.added().empty());
        EXPECT_EQ(logMessagesIn(TempFolder::read("Tavrel.log")), c.logged);
    }
}

// A file saved as UTF-16 while the game runs is refused whole and keeps what was loaded, told
// once a save; saved right, it is taken in.
TEST(PlayerFiles, AFileSavedAsUtf16LaterKeepsWhatWasLoadedUntilSavedRight) {
    for (const SavedRight& c : savedRight) {
        SCOPED_TRACE(c.file);
        FilesGame game("p_crate01x\n");
        const sedrin::EntityHandle crate = game.seatInFront("p_crate01x");
        FilesGame::save(c.file, utf16Bytes);
        game.passes(30);
        EXPECT_EQ(game.takeLog(), (Messages{c.logged.front(), utf16Refusal(c.file),
                                            std::string(c.file) +
                                                " not taken in, keeping what was loaded before"}));
        game.passes(90);
        EXPECT_EQ(game.takeLog(), Messages{}) << "told once a save";
        EXPECT_FALSE(game.controller.settings().lean.enabled) << "the settings are kept";
        game.ticks(2);
        EXPECT_EQ(game.controller.seat().prop, crate) << "the seat list is kept";

        FilesGame::save(c.file, c.bytes);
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
    EXPECT_FALSE(changes.settings->lean.enabled);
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
        {"written a second before it was loaded", std::chrono::seconds(1), true},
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
        EXPECT_EQ(game.controller.settings().lean.enabled, c.takenIn);
        game.passes(60);
        EXPECT_EQ(game.takeLog(), Messages{}) << "taken in once";
    }
}

}  // namespace
