/*
 * Checks the progress record: which planets are conquered and how long each galaxy took. The two
 * parts live in separate save files, while preferences hold the planet under attack and the last
 * planet. Most tests follow one path: change the record or write a save file by hand, restart over
 * the same data folder, then compare the lists, files and log. The Game class owns the engine and
 * rebuilds the start-up objects on each restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "engine/core/Log.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/WriteReadDJsonData.h"
#include "support/PlanetTables.h"

namespace {

using Ids = std::vector<std::string>;
constexpr std::string_view kPassedFile = LoadPassedPlanetRecord::kPassedPlanetFile;
constexpr std::string_view kGalaxyFile = LoadPassedPlanetRecord::kOccupyGalaxyFile;

// The two-galaxy planet table with the progress record, over one data folder that restarts keep.
class Game {
public:
    // The tables have to be on disk before start(), which loads them.
    Game() {
        testing_support::writePlanetTables(test);
        start();
    }
    // References taken from record(), planets() or saves() before this call belong to the old
    // start-up, so fetch them again afterwards.
    void restart() {
        test.restart();
        start();
    }

    LoadPassedPlanetRecord& record() { return startup->record; }
    PlanentDataMaganer& planets() { return startup->planets; }
    WriteReadDJsonData& saves() { return startup->saves; }
    bool fileExists(std::string_view name) { return test.engine().dataFolder().exists(name); }
    template <class T>
    T savedRecord(std::string_view name) {
        // If loading fails, the test is marked as failed and the caller still gets a default
        // value, so its own comparison runs on.
        T value{};
        EXPECT_TRUE(saves().LoadRecord(name, value)) << name;
        return value;
    }

    engine::LogCapture log;
    testing_support::TestEngine test;

private:
    void start() { startup.emplace(testing_support::startPlanetStartup(test)); }
    // Declared after the engine it was built on, so it is destroyed before it.
    std::optional<testing_support::PlanetStartup> startup;
};

// The planet table has galaxies 1 and 2, and the record must hold one entry for each, in that
// order, even when nothing was saved.
void ExpectNoConquestTime(const LoadPassedPlanetRecord& record) {
    ASSERT_EQ(record.occupyGalaxyList.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(record.occupyGalaxyList[i].galaxyID, i + 1);
        EXPECT_EQ(record.occupyGalaxyList[i].costTime, 0);
        EXPECT_FALSE(record.occupyGalaxyList[i].isPass);
    }
}

TEST(PassedPlanetRecord, AFirstStartHasNoConquestsAndWritesNothing) {
    Game game;
    EXPECT_TRUE(game.record().passedPlanetList.empty());
    ExpectNoConquestTime(game.record());
    EXPECT_EQ(game.record().GetOccupyTime(7), 0) << "a galaxy without a record";

    // The id "0" stands for no planet. Neither this call nor the next has anything to record, so
    // they must not create a save file.
    game.record().UpdatePassedPlanet("0");
    game.record().AddGalaxyOccupyTime(5);  // no planet under attack

    EXPECT_TRUE(game.record().passedPlanetList.empty());
    ExpectNoConquestTime(game.record());
    EXPECT_FALSE(game.fileExists(kPassedFile));
    EXPECT_FALSE(game.fileExists(kGalaxyFile));
}

TEST(PassedPlanetRecord, APlanetConqueredTwiceCountsOnce) {
    Game game;
    for (const char* id : {"1001", "1001", "1002"}) game.record().UpdatePassedPlanet(id);

    EXPECT_EQ(game.record().passedPlanetList, (Ids{"1001", "1002"}));
    EXPECT_EQ(game.savedRecord<Ids>(kPassedFile), (Ids{"1001", "1002"}));
    // The total is above 2,147,483,647, the top of a 32-bit int, so output has to be summed in 64
    // bits. Counting 1001 twice would also make it larger.
    EXPECT_EQ(game.planets().GetPassedOutput(), 3'000'000'000LL);
    EXPECT_EQ(game.planets().GetPassedPlanetCoutByGalaxyID(1), 2);
}

TEST(PassedPlanetRecord, SavedRepeatsAndPlanetsTheTableLacksAreLeftOutUntilTheNextSave) {
    Game game;
    // Four saved ids shrink to two: 1099 is not in the table and the second 1001 is a repeat. The
    // order of the rest is kept.
    const Ids saved = {"1001", "1099", "1001", "1002"};
    ASSERT_TRUE(game.saves().SaveRecord(kPassedFile, saved));
    game.restart();

    EXPECT_EQ(game.record().passedPlanetList, (Ids{"1001", "1002"}));
    EXPECT_TRUE(game.log.contains("PassedPlanet.json: planet \"1099\" is not in the planet table; left out"));
    EXPECT_TRUE(game.log.contains("PassedPlanet.json: planet 1001 is recorded twice; counted once"));
    EXPECT_EQ(game.planets().GetPassedOutput(), 3'000'000'000LL);
    // Loading cleans only the list in memory, so a planet that returns to the table before the
    // next save would be found again.
    EXPECT_EQ(game.savedRecord<Ids>(kPassedFile), saved) << "the file is kept as it is until the next save";

    // A save writes the whole list in memory, so adding 1004 also drops 1099 and the repeat from
    // the file.
    game.record().UpdatePassedPlanet("1004");
    EXPECT_EQ(game.savedRecord<Ids>(kPassedFile), (Ids{"1001", "1002", "1004"}));
}

TEST(PassedPlanetRecord, ConquestTimeGrowsForTheGalaxyUnderAttackUntilItIsConquered) {
    Game game;
    // Planet 1004 lies in galaxy 2, so that galaxy gets the time: 5 + 5 = 10, and galaxy 1 stays
    // at 0.
    ASSERT_TRUE(game.planets().SetUsedPlanetData(1004));
    game.record().AddGalaxyOccupyTime(5);
    game.record().AddGalaxyOccupyTime(5);
    EXPECT_EQ(game.record().GetOccupyTime(2), 10);
    EXPECT_EQ(game.record().GetOccupyTime(1), 0);

    game.record().OccupyGalaxy(2);
    // With the file removed, finding it again below proves that the next call saved, even though
    // the time did not change.
    std::filesystem::remove(game.test.engine().dataFolder().pathOf(kGalaxyFile));
    game.record().AddGalaxyOccupyTime(5);
    EXPECT_EQ(game.record().GetOccupyTime(2), 10) << "a conquered galaxy's time no longer grows";
    EXPECT_TRUE(game.fileExists(kGalaxyFile)) << "but the record is still saved";
}

TEST(PassedPlanetRecord, ARestartRestoresEverything) {
    Game game;
    game.record().UpdatePassedPlanet("1001");
    game.record().UpdatePassedPlanet("1002");
    game.record().OccupyGalaxy(1);
    ASSERT_TRUE(game.planets().SetUsedPlanetData(1004));
    game.planets().SetLastPlanetData(1002);
    game.record().AddGalaxyOccupyTime(5);

    game.restart();

    EXPECT_EQ(game.record().passedPlanetList, (Ids{"1001", "1002"}));
    const auto& galaxies = game.record().occupyGalaxyList;
    ASSERT_EQ(galaxies.size(), 2u);
    // Galaxy 1 was conquered without any time added, so the flag and the time must be restored
    // independently of each other.
    EXPECT_TRUE(galaxies[0].isPass);
    EXPECT_EQ(galaxies[0].costTime, 0);
    EXPECT_FALSE(galaxies[1].isPass);
    EXPECT_EQ(galaxies[1].costTime, 5);
    // The planet under attack is stored as text and the last planet as an int, so each has to be
    // read back with the matching getter.
    EXPECT_EQ(game.test.engine().prefs().getString("CurrentPlanetID"), "1004");
    EXPECT_EQ(game.test.engine().prefs().getInt("LastPlanetID"), 1002);
}

TEST(PassedPlanetRecord, UnreadableFilesGiveDefaultsAndAreKeptAside) {
    // JSON null reads as an empty record and is not set aside. Plain text is no save file at all,
    // and "[5]" can be read but has the wrong shape for either record; both of these are renamed
    // with ".bad-1" so their content is not lost.
    const struct {
        const char* name;
        std::string content;
        bool enciphered;
        bool keptAside;
    } cases[] = {
        {"JSON null", "null", true, false},
        {"not a save file", "not a save file", false, true},
        {"not the record", "[5]", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game and data folder, so the number at the end of the kept file
        // starts from 1 again.
        Game game;
        for (const auto name : {kPassedFile, kGalaxyFile}) {
            // ForceSaveJson stores the text in the save format, so the failure comes from its
            // content; writeDataFile puts the raw text on disk, so the format itself is wrong.
            if (c.enciphered)
                ASSERT_TRUE(game.saves().ForceSaveJson(c.content, name));
            else
                game.test.writeDataFile(name, c.content);
        }
        game.restart();

        EXPECT_TRUE(game.record().passedPlanetList.empty());
        ExpectNoConquestTime(game.record());
        for (const auto name : {kPassedFile, kGalaxyFile})
            EXPECT_EQ(game.fileExists(std::string(name) + ".bad-1"), c.keptAside) << name;

        // The bad file must not block later saves: a new record is written under the usual name.
        game.record().UpdatePassedPlanet("1001");
        EXPECT_EQ(game.savedRecord<Ids>(kPassedFile), (Ids{"1001"}));
    }
}

TEST(PassedPlanetRecord, AGalaxyAddedToTheTableAfterTheFileWasWrittenGetsARecord) {
    Game game;
    OccupyGalaxyData first(1);
    first.costTime = 5;
    first.isPass = true;
    // Only galaxy 1 is saved, as if the table had held just one galaxy when the file was written.
    ASSERT_TRUE(game.saves().SaveRecord(kGalaxyFile, std::vector<OccupyGalaxyData>{first}));
    game.restart();

    const auto& galaxies = game.record().occupyGalaxyList;
    ASSERT_EQ(galaxies.size(), 2u);
    EXPECT_EQ(galaxies[0].galaxyID, 1);
    EXPECT_EQ(galaxies[0].costTime, 5);
    EXPECT_TRUE(galaxies[0].isPass);
    EXPECT_EQ(galaxies[1].galaxyID, 2);
    EXPECT_EQ(galaxies[1].costTime, 0);
    EXPECT_TRUE(game.log.contains("OccupyGalaxyData.json: galaxy 2 has no record yet; added"));

    // Planet 1003 is in galaxy 2. Time must grow on the added entry, and the next save must write
    // both entries.
    ASSERT_TRUE(game.planets().SetUsedPlanetData(1003));
    game.record().AddGalaxyOccupyTime(5);
    EXPECT_EQ(game.record().GetOccupyTime(2), 5);
    EXPECT_EQ(game.savedRecord<std::vector<OccupyGalaxyData>>(kGalaxyFile).size(), 2u);
}

TEST(PassedPlanetRecord, SavedGalaxiesTheTableLacksAreLeftOutAndTimesThatCannotHavePassedCountAsNone) {
    struct Case {
        const char* name;
        OccupyGalaxyData saved;
        const char* logged;
        float galaxyOneTime;
    };
    auto entry = [](int galaxy, float time) {
        OccupyGalaxyData data(galaxy);
        data.costTime = time;
        return data;
    };
    // A galaxy 7 entry is dropped with its 30 seconds, and a negative time becomes 0 while its
    // galaxy is kept. The lowest float prints as a long run of digits, so its log text is matched
    // only up to the minus sign. The last case shows that a valid time of 40 passes through.
    const Case cases[] = {
        {"unknown galaxy", entry(7, 30), "galaxy 7 is not in the planet table; left out", 0},
        {"negative time", entry(1, -40), "galaxy 1 time -40", 0},
        {"time below any float", entry(1, -std::numeric_limits<float>::max()), "galaxy 1 time -", 0},
        {"a time spent", entry(1, 40), nullptr, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        ASSERT_TRUE(game.saves().SaveRecord(kGalaxyFile, std::vector<OccupyGalaxyData>{c.saved}));
        game.restart();
        const auto& galaxies = game.record().occupyGalaxyList;
        // The dropped galaxy 7 must not leave a gap: the two galaxies of the table are filled in
        // either way.
        ASSERT_EQ(galaxies.size(), 2u) << "one entry for each galaxy of the table";
        EXPECT_EQ(galaxies[0].galaxyID, 1);
        EXPECT_EQ(galaxies[0].costTime, c.galaxyOneTime);
        EXPECT_EQ(galaxies[1].galaxyID, 2);
        // A null text means the case expects no particular message, and the log is not checked.
        if (c.logged) {
            EXPECT_TRUE(game.log.contains(c.logged));
        }
    }
}

TEST(PassedPlanetRecord, ASavedPlanetUnderAttackThatTheTableLacksIsRefused) {
    Game game;
    engine::Preferences& prefs = game.test.engine().prefs();
    prefs.setString("CurrentPlanetID", "1099");  // saved before the table lost the planet

    // The planet is looked up before anything is changed, so a refusal leaves both the current
    // planet and the stored id as they were. Callers have to check the result.
    EXPECT_FALSE(game.planets().SetUsedPlanetData(std::stoi(prefs.getString("CurrentPlanetID"))));
    EXPECT_TRUE(game.log.contains("SetUsedPlanetData: planet 1099 is not in the planet table"));
    EXPECT_EQ(game.planets().used_planet_data->ID, 0) << "still no planet under attack";
    EXPECT_EQ(prefs.getString("CurrentPlanetID"), "1099") << "nothing saved";

    // With ID 0 there is no galaxy to add the time to, so the call must neither change the record
    // nor write its file.
    game.record().AddGalaxyOccupyTime(5);
    EXPECT_FALSE(game.fileExists(kGalaxyFile));
}

}  // namespace
