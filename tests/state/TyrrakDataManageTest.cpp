/*
 * Plays the title-rank manager over small hand-made tables and checks how the rank climbs with
 * conquests, what its projects add to the buff and dps sums, what is saved, and which project the
 * upgrade hint names. Each test builds a TitleRankGame, whose constructor writes the tables before
 * start() creates the components that read them. A seeded save has to be written between those two
 * steps, since the manager takes its state from the file at start-up. Expected figures are worked
 * out from the table rows, so changing a row means changing the constants and literals that depend
 * on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/core/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "state/WriteReadDJsonData.h"
#include "support/PlanetTables.h"

namespace {

using DataStruct::Buff_Type;
using Levels = std::vector<std::pair<int, int>>;
using testing_support::planetRow;
using testing_support::table;

// Function picks the kind of buff. Number_type 2 makes the number a flat amount, so it shows up in
// number_value while number_percent stays 0, which BaseValues checks.
std::string BuffRow(int id, int function, const char* number) {
    return "<row ID=\"" + std::to_string(id) + R"(" Type="1" Function_type="1" Function=")" +
           std::to_string(function) + R"(" Duration="0" Chance="0" Number_type="2" Number=")" + number +
           "\"/>";
}

// Rows that share an ID are the successive levels of one project. Gold is the price of reaching
// that row's level from the one before, so a first row costs 0.
std::string ProjectRow(int id, int content, int gold, int dps) {
    return "<row ID=\"" + std::to_string(id) + "\" Content=\"" + std::to_string(content) + "\" Gold=\"" +
           std::to_string(gold) + "\" dps=\"" + std::to_string(dps) + "\"/>";
}

// IDs start at 1 but ranks at 0, hence the shift: rank 0 is row 1.
std::string RankRow(int level, int project) {
    return "<row ID=\"" + std::to_string(level + 1) + "\" Level=\"" + std::to_string(level) +
           "\" Gold=\"0\" Project_1=\"" + std::to_string(project) + "\"/>";
}

// The modifiers of the projects (file value = Number x 10000): 1001 tap damage 0.12, 0.2, 0.35; 1002 spell
// damage 0.05, 0.08; 1003 airship damage 0.01, 0.02; 1004 airship earnings 0.3. 1005's modifier 699 is
// missing.
std::string ProjectBuffs() {
    return BuffRow(601, 1, "1200") + BuffRow(602, 1, "2000") + BuffRow(603, 1, "3500") +
           BuffRow(611, 2, "500") + BuffRow(612, 2, "800") + BuffRow(621, 3, "100") + BuffRow(622, 3, "200") +
           BuffRow(631, 4, "3000");
}

// Levels: 1001 three, 1002 and 1003 two, 1004 and 1005 one. Next costs from level 1: 300, 300, 600.
std::string Projects() {
    // Projects 1001 and 1002 ask the same 300 for their second level, which gives the hint tests
    // their tie. 1005 still counts with its dps of 7 although its modifier row does not exist.
    return table({ProjectRow(1001, 601, 0, 10), ProjectRow(1001, 602, 300, 11),
                  ProjectRow(1001, 603, 400, 13), ProjectRow(1002, 611, 0, 40),
                  ProjectRow(1002, 612, 300, 45), ProjectRow(1003, 621, 0, 13),
                  ProjectRow(1003, 622, 600, 15), ProjectRow(1004, 631, 0, 0), ProjectRow(1005, 699, 0, 7)});
}

// Ranks 0 to `last`; rank k brings project 1000 + k.
std::string Ranks(int last) {
    // Rank 0 names project 0, which has no row in the project table; a game at rank 0 owns no
    // project.
    std::string rows = "<root>" + RankRow(0, 0);
    for (int level = 1; level <= last; ++level) rows += RankRow(level, 1000 + level);
    return rows + "</root>";
}
constexpr int kLastRank = 5;  // six rank rows

// Six conquests already reach kLastRank; the seventh planet lets the climbing test check that the
// rank stops there.
std::string SevenPlanets() {
    std::string rows = "<root>";
    for (int id = 1001; id <= 1007; ++id) rows += planetRow({{"ID", std::to_string(id)}});
    return rows + "</root>";
}

// The text a save of this rank and these projects has.
std::string SaveText(int rank, const Levels& projects) {
    // The tests compare this text with the saved one character by character. ordered_json keeps
    // the projects in list order, where plain nlohmann::json would sort them by key and hide a
    // change of order.
    TyrrakSaveData data;
    data.Tyrrak_Level = rank;
    data.Project_Level_list = projects;
    return nlohmann::ordered_json(data).dump();
}

// The title-rank manager with the analytics hub in a small start-up, over one data folder that restarts
// keep.
class TitleRankGame {
public:
    // A lastRank below kLastRank gives a rank table that ends before the conquests do.
    explicit TitleRankGame(int lastRank = kLastRank) {
        testing_support::writePlanetTables(test, SevenPlanets(), "<root/>", ProjectBuffs());
        test.writeAsset("Xml/Tyrrak表.xml", Ranks(lastRank));
        test.writeAsset("Xml/Tyrrak选项表.xml", Projects());
    }
    // Must run before rank(), player(), Conquer() or SavedText(), which all use what it creates.
    // The two table readers are added ahead of the manager, and all three ahead of the
    // PlayerDataManager.
    TitleRankGame& start() {
        test.engine().createObject("SDKFuc").addComponent<SDKFuc>();
        // emplace builds a new PlanetStartup instead of assigning, because its members are
        // references and cannot be pointed at the new engine's components.
        startup.emplace(testing_support::startPlanetStartup(test, [](engine::GameObject& object) {
            object.addComponent<ReadTyrrakData>();
            object.addComponent<ReadTyrrakProjectData>();
            object.addComponent<TyrrakDataManage>();
        }));
        return *this;
    }
    // The old engine ends here, so the references in `startup` dangle until start() replaces them.
    // References taken from rank() or player() earlier must not be used afterwards.
    TitleRankGame& restart() {
        test.restart();
        return start();
    }

    // Looked up at each call, so after a restart it gives the new manager.
    TyrrakDataManage& rank() { return *TyrrakDataManage::_instance; }
    PlayerDataManager& player() { return startup->player; }
    // Counts from planet 1001 on every call. Conquer(2) followed by Conquer(3) therefore records
    // 1001 and 1002 again and adds only 1003, for a total of three, not five.
    void Conquer(int count) {
        for (int i = 0; i < count; ++i) startup->record.UpdatePassedPlanet(std::to_string(1001 + i));
    }
    // Writes the save file before the start.
    void SeedSave(const std::string& text) {
        // A save component of its own is needed because `startup` does not exist yet.
        auto& saves = test.engine().createObject("Seed").addComponent<WriteReadDJsonData>();
        // ASSERT_TRUE returns only from this helper; after a failed write the calling test still
        // goes on.
        ASSERT_TRUE(saves.ForceSaveJson(text, TyrrakDataManage::kSaveFile));
    }
    // Reads through the game's save service, so the result is the plain JSON text; it is empty
    // when there is no save file.
    std::optional<std::string> SavedText() {
        return startup->saves.LoadJsonFromFile(TyrrakDataManage::kSaveFile);
    }
    // The texts of the "SAVE DATA:" lines logged so far.
    std::vector<std::string> SavesLogged() const { return log.after("SAVE DATA:"); }
    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> lines;
        // No file yet counts as no events, so a test can compare the result with an empty list.
        std::istringstream file(test.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Declared before the engine so that it is already capturing when the engine is built and is
    // destroyed after it.
    engine::LogCapture log;
    testing_support::TestEngine test;

private:
    std::optional<testing_support::PlanetStartup> startup;
};

// Uses EXPECT and not ASSERT because a gtest ASSERT cannot be used in a function that returns a
// value.
std::map<Buff_Type, float> BaseValues(const TyrrakDataManage& rank) {
    std::map<Buff_Type, float> values;
    for (const auto& [kind, buff] : rank.GetAllTyrrakBuff()) {
        EXPECT_EQ(buff.buff_type, kind);
        EXPECT_EQ(buff.number_percent, 0);
        values.emplace(kind, buff.number_value);
    }
    return values;
}

// The first row of each project, counted even when the project is not owned. SHIELD_EARNINGS is
// present with 0 because modifier 699 has no row.
const std::map<Buff_Type, float> kLevelOneValues = {{DataStruct::TAP_DAMAGE, 1200},
                                                    {DataStruct::SPELL_DAMAGE, 500},
                                                    {DataStruct::PLANE_DAMAGE, 100},
                                                    {DataStruct::AIRSHIP_EARNINGS, 3000},
                                                    {DataStruct::SHIELD_EARNINGS, 0}};
// The dps comes from the project rows, not the modifier rows, so SHIELD_EARNINGS has its 7 here
// while its buff value is 0.
const std::map<Buff_Type, float> kFirstDps = {{DataStruct::TAP_DAMAGE, 10},
                                              {DataStruct::SPELL_DAMAGE, 40},
                                              {DataStruct::PLANE_DAMAGE, 13},
                                              {DataStruct::AIRSHIP_EARNINGS, 0},
                                              {DataStruct::SHIELD_EARNINGS, 7}};

TEST(TyrrakDataManage, TheRankFollowsTheConquestsInSingleStepsThatEachAddTheRanksProjectAndSave) {
    // Three conquests are a gap that gives no rank. From four on the rank is one less than the
    // count, so five give rank 4, until the table ends: seven still give 5. Each case starts a new
    // game, which is why the gap shows as rank 0 and not as a rank kept from before.
    const struct {
        int conquered;
        int rank;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 4}, {6, kLastRank}, {7, kLastRank}};
    for (const auto& c : cases) {
        SCOPED_TRACE("conquered " + std::to_string(c.conquered));
        TitleRankGame game;
        game.start().Conquer(c.conquered);
        // Drops the start-up lines, leaving only the saves that CheckUpTyrrak makes.
        game.log.clear();

        game.rank().CheckUpTyrrak();

        Levels projects;
        std::vector<std::string> steps;
        // Builds the save expected after each single step. For rank 3 that is three texts: rank 1
        // with 1001, rank 2 with 1001 and 1002, rank 3 with all three. A jump straight to rank 3
        // would log one save and fail.
        for (int level = 1; level <= c.rank; ++level) {
            projects.emplace_back(1000 + level, 1);
            steps.push_back(SaveText(level, projects));
        }
        EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, c.rank);
        EXPECT_EQ(game.rank().GetAllTyrrakLevel(), projects);
        EXPECT_EQ(game.SavesLogged(), steps);
        // With no step taken nothing is written, so the file must not exist.
        EXPECT_EQ(game.SavedText(), steps.empty() ? std::nullopt : std::optional(steps.back()));
    }
}

TEST(TyrrakDataManage, TheRankNeverFalls) {
    TitleRankGame game;
    game.start().Conquer(2);
    // Sets the rank directly, above what two conquests allow, so that the later checks aim below
    // it.
    game.rank().UpTyrrakLevel(3);
    ASSERT_EQ(game.rank()._save_data.Tyrrak_Level, 3);
    game.log.clear();

    game.rank().UpTyrrakLevel(2);
    game.rank().CheckUpTyrrak();  // two conquests: rank 2
    game.Conquer(3);              // three: no change
    game.rank().CheckUpTyrrak();

    EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, 3);
    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1001, 1}, {1002, 1}, {1003, 1}}));
    // A target at or below the current rank must not even rewrite the save.
    EXPECT_TRUE(game.SavesLogged().empty());
}

TEST(TyrrakDataManage, ARankTableShorterThanTheTargetStopsAtItsLastRowAndTheSaveStillLoads) {
    TitleRankGame game(2);
    game.start().Conquer(5);  // aims at rank 4

    game.rank().CheckUpTyrrak();

    EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, 2);
    // The climb takes ranks 1 and 2, finds no row for 3 and stops there, keeping what it has
    // gained.
    EXPECT_TRUE(game.log.contains("no title rank 3"));
    EXPECT_EQ(game.SavedText(), SaveText(2, {{1001, 1}, {1002, 1}}));

    game.restart();
    EXPECT_TRUE(game.log.contains("LoadData"));
    EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, 2);
    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1001, 1}, {1002, 1}}));
}

TEST(TyrrakDataManage, WithoutASaveEveryProjectGivesItsLevelOneValueAndALevelUpItsNext) {
    TitleRankGame game;
    game.start();
    EXPECT_EQ(BaseValues(game.rank()), kLevelOneValues);
    EXPECT_EQ(game.rank().GetAllTyrrakDps(), kFirstDps);

    // Owning a project at level 1 changes no sum, since a project not yet owned is already counted
    // at that level.
    game.rank().UpTyrrakLevel(2);  // 1001 and 1002 at level 1: the same values
    EXPECT_EQ(BaseValues(game.rank()), kLevelOneValues);
    ASSERT_TRUE(game.rank().UpProjectLevel(1001));

    auto values = kLevelOneValues;
    // The next level's value replaces the old one: 1200 becomes 2000, not 3200.
    values[DataStruct::TAP_DAMAGE] = 2000;
    auto dps = kFirstDps;
    dps[DataStruct::TAP_DAMAGE] = 11;
    EXPECT_EQ(BaseValues(game.rank()), values);
    EXPECT_EQ(game.rank().GetAllTyrrakDps(), dps);
    EXPECT_EQ(game.rank().GetUpTyrrakCount(), 3);
}

TEST(TyrrakDataManage, OneKindsFiguresAreItsEntriesInTheWholeSumsOrZero) {
    TitleRankGame game;
    game.start();
    // Every kind of the table (5: its modifier row missing), a kind of no project, and kinds without a
    // place in a buff sum.
    const Buff_Type kinds[] = {
        DataStruct::TAP_DAMAGE,      DataStruct::SPELL_DAMAGE,
        DataStruct::PLANE_DAMAGE,    DataStruct::AIRSHIP_EARNINGS,
        DataStruct::SHIELD_EARNINGS, DataStruct::ALL_COIN_UP,
        static_cast<Buff_Type>(0),   static_cast<Buff_Type>(DataStruct::kBuffTypeCount + 1)};
    const auto expectEntries = [&] {
        // Taken afresh at each call, so the single figures are compared with the sums of that
        // moment.
        const auto values = BaseValues(game.rank());
        const auto dps = game.rank().GetAllTyrrakDps();
        for (const Buff_Type kind : kinds) {
            SCOPED_TRACE(static_cast<int>(kind));
            const auto value = values.find(kind);
            // A kind missing from the sum must read as 0. The two kinds outside the enum's range
            // check that they are not used as an index.
            EXPECT_EQ(game.rank().TyrrakBuffValue(kind), value == values.end() ? 0.0f : value->second);
            const auto figure = dps.find(kind);
            EXPECT_EQ(game.rank().TyrrakDps(kind), figure == dps.end() ? 0.0f : figure->second);
        }
    };
    expectEntries();
    // A level bought and a modifier applied change the figures of their kinds.
    game.rank().UpTyrrakLevel(2);
    ASSERT_TRUE(game.rank().UpProjectLevel(1001));
    // Replaces the spell damage of 500 with 612's 800, although project 1002 stays at level 1.
    game.rank().AddBuff(612);
    // Fixed numbers, because expectEntries alone would also pass if the figures and the sums were
    // both out of date.
    EXPECT_EQ(game.rank().TyrrakDps(DataStruct::TAP_DAMAGE), 11);
    EXPECT_EQ(game.rank().TyrrakBuffValue(DataStruct::SPELL_DAMAGE), 800);
    expectEntries();
}

TEST(TyrrakDataManage, LevelsBoughtWithGoldSurviveARestartAndTheLastLevelIsRefused) {
    TitleRankGame game;
    game.start().rank().UpTyrrakLevel(1);
    game.player().ChangeGold(1000);
    const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(1001);
    for (int level = 1; level < 3; ++level) {
        // The caller pays: UpProjectLevel takes no gold itself. The price list counts from 0, so
        // index 1 is the price of level 2. The loop pays 300 and then 400, leaving 300 of the
        // 1000.
        game.player().ChangeGold(-project->_buff_gold[static_cast<size_t>(level)]);
        ASSERT_TRUE(game.rank().UpProjectLevel(1001));
    }
    EXPECT_EQ(game.player().GoldCoin, 300);

    game.restart();
    EXPECT_EQ(game.player().GoldCoin, 300);
    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1001, 3}}));
    EXPECT_EQ(BaseValues(game.rank()).at(DataStruct::TAP_DAMAGE), 3500);
    EXPECT_EQ(game.rank().GetAllTyrrakDps().at(DataStruct::TAP_DAMAGE), 13);

    const auto saved = game.SavedText();
    game.log.clear();
    // Level 3 is the last row of 1001, so the call is refused and must leave the level, the log
    // and the file as they were.
    EXPECT_FALSE(game.rank().UpProjectLevel(1001));
    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1001, 3}}));
    EXPECT_TRUE(game.SavesLogged().empty());
    EXPECT_EQ(game.SavedText(), saved);
}

TEST(TyrrakDataManage, SavedLevelsOutsideTheTableAreClampedOnLoad) {
    TitleRankGame game;
    // Above the range goes to the last level (9 to 3), below it to the first (-1 and 0 to 1).
    game.SeedSave(SaveText(3, {{1001, 9}, {1002, -1}, {1003, 0}}));
    game.start();

    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1001, 3}, {1002, 1}, {1003, 1}}));
    EXPECT_TRUE(game.log.contains("title-rank project 1001 level 9 is outside its levels 1 to 3; using 3"));
    auto values = kLevelOneValues;
    values[DataStruct::TAP_DAMAGE] = 3500;
    auto dps = kFirstDps;
    dps[DataStruct::TAP_DAMAGE] = 13;
    EXPECT_EQ(BaseValues(game.rank()), values);
    EXPECT_EQ(game.rank().GetAllTyrrakDps(), dps);
    game.player().ChangeGold(1000);
    // The last figure matches the number of projects whose next level the gold covers. Here 1000
    // pays for 1002 at 300 or 1003 at 600, so it is 2, and the cheaper 1002 is named. 1001,
    // clamped to its last level, takes no part.
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1002, 2}));
    EXPECT_FALSE(game.rank().UpProjectLevel(1001));
}

TEST(TyrrakDataManage, ASavedRankOutsideTheRankTableCountsAsTheNearestRank) {
    // The last case is the largest int, where adding one to the saved rank before the range check
    // would overflow.
    const struct {
        int saved;
        int rank;
    } cases[] = {{-3, 0}, {kLastRank + 1, kLastRank}, {2147483647, kLastRank}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        TitleRankGame game;
        game.SeedSave(SaveText(c.saved, {{1001, 1}}));
        game.start();
        EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, c.rank);
        EXPECT_TRUE(game.log.contains("title rank " + std::to_string(c.saved) +
                                      " is outside the ranks 0 to " + std::to_string(kLastRank)));
        game.Conquer(2);
        game.rank().CheckUpTyrrak();  // two conquests: rank 2, stepped to from the rank in use
        // A save clamped to 0 climbs to 2; one clamped to kLastRank stays, since the rank does not
        // fall.
        EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, std::max(c.rank, 2));
    }
}

TEST(TyrrakDataManage, TheFirstProjectLevelUpIsReportedOncePerInstall) {
    TitleRankGame game;
    game.start().rank().UpTyrrakLevel(2);
    game.rank().UpProjectLevel(1001);
    game.rank().UpProjectLevel(1002);
    // The mark is kept in the preferences, which outlive the restart below, so the later level-up
    // is not reported again.
    EXPECT_EQ(game.test.engine().prefs().getString("UpGradeTyrrakPeople"), "1");

    game.restart().rank().UpProjectLevel(1001);

    const nlohmann::json reported = {{"event", "UpGradeTyrrakPeople"}, {"labels", {{"UpGradeTyrrak", "1"}}}};
    // Compares the whole list, so a second event fails the test as well as a missing one.
    EXPECT_EQ(game.AnalyticsLines(), std::vector<nlohmann::json>{reported});
}

TEST(TyrrakDataManage, TheHintNamesTheCheapestAffordableProjectTheLaterOfEqualCosts) {
    TitleRankGame game;
    game.start().rank().UpTyrrakLevel(4);  // 1001 to 1004 at level 1; 1004 has no next level
    game.player().ChangeGold(500);
    // 500 gold covers 1001 and 1002 at 300 each but not 1003 at 600. The tie goes to the later
    // one, 1002.
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1002, 2}));

    ASSERT_TRUE(game.rank().UpProjectLevel(1002));  // now at its last level
    // 1002 has no next level now and the gold is still 500, so 1001 is the only choice left and
    // the last figure drops to 1.
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1001, 1}));

    // Leaves 100, less than the cheapest next level, and the hint becomes all zeros.
    game.player().ChangeGold(-400);
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{0, 0, 0}));
}

TEST(TyrrakDataManage, TheHintFollowsTheGoldTheLevelsAndTheProjectTableHoweverTheyChange) {
    // Each changed behind the rank's back: the gold and a level set in place, the table loaded again.
    TitleRankGame game;
    game.start().rank().UpTyrrakLevel(4);
    game.player().ChangeGold(500);
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1002, 2}));

    // One short of the price of 300; the exact price, set below, is enough. Writing the field
    // directly bypasses ChangeGold, so a hint refreshed only by that call would be out of date.
    game.player().GoldCoin = 299;
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{0, 0, 0}));
    game.player().GoldCoin = 300;
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1002, 2}));

    *game.rank()._save_data.FindProject(1002) = 2;  // its last level
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1001, 1}));

    // 1003's next level now costs 50.
    game.test.writeAsset("Xml/Tyrrak选项表2.xml",
                         table({ProjectRow(1001, 601, 0, 10), ProjectRow(1001, 602, 300, 11),
                                ProjectRow(1002, 611, 0, 40), ProjectRow(1002, 612, 300, 45),
                                ProjectRow(1003, 621, 0, 13), ProjectRow(1003, 622, 50, 15)}));
    // The path is given without the ".xml" that the written file has.
    ReadTyrrakProjectData::_instance->FilePath = "Xml/Tyrrak选项表2";
    ReadTyrrakProjectData::_instance->ReadTyrrakProjectDataFile();
    // The 300 gold now covers 1001 at 300 and 1003 at 50. The cheaper 1003 wins, and the last
    // figure is 2 again.
    EXPECT_EQ(game.rank().GetTyrrakUpData(), (std::array<int, 3>{2, 1003, 2}));
}

TEST(TyrrakDataManage, TheSaveKeepsTheProjectsInTheOrderTheyWereAdded) {
    // 1003 stands before 1001 on purpose: sorting by ID anywhere between load and save would
    // change the text.
    const std::string text = R"({"Tyrrak_Level":2,"Project_Level_list":{"1003":2,"1001":1}})";
    TitleRankGame game;
    game.SeedSave(text);
    game.start();

    EXPECT_EQ(game.rank()._save_data.Tyrrak_Level, 2);
    EXPECT_EQ(game.rank().GetAllTyrrakLevel(), (Levels{{1003, 2}, {1001, 1}}));
    // GetAllTyrrakData returns a std::map, which is sorted by ID, while GetAllTyrrakLevel keeps
    // the order of the save.
    EXPECT_EQ(game.rank().GetAllTyrrakData(), (std::map<int, int>{{1001, 1}, {1003, 2}}));
    EXPECT_EQ(BaseValues(game.rank()).at(DataStruct::PLANE_DAMAGE), 200);

    game.rank().SaveData();
    EXPECT_EQ(game.SavedText(), text);
}

}  // namespace
