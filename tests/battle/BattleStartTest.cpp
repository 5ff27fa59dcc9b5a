/*
 * Drives whole games through the BattleGame fixture to check how a battle is chosen at start-up
 * and what a victory leads to. The start tests plant progress in the preferences, call start() or
 * startOn(), then read the planet in use, its hull and the saved "StageData" record to tell a
 * continued fight from a fresh one. The victory test goes on from a started battle through
 * settlement, the next-planet panel and, for later planets, the conquest map. Much is read through
 * global instances such as Guide and MusicManager, so a game must have been started before they
 * are used.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "battle/StageDataStruct.h"
#include "data/NextPlanetToConquer.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Button.h"
#include "galaxy/Galaxy3D.h"
#include "support/MapTravel.h"
#include "tutorial/Guide.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;

constexpr const char* kMainMusic = "音乐音效/音乐/主界面";

// Parses the text now in the preferences rather than any live state, so it shows what a later run
// would find. The result is an optional, and callers assert it before dereferencing.
std::optional<StageDataStruct> SavedRecord(BattleGame& game) {
    return StageDataFromJson(game.prefs().getString("StageData"));
}

TEST(BattleStart, TheFirstRunStartsTheFirstPlanetAndItsLessonOnce) {
    BattleGame game;
    // The clip's asset is written before start(), because the music check below needs a clip to be
    // found; only its name is compared.
    game.test.writeAsset(std::string(kMainMusic) + ".wav", "");
    game.start();
    EXPECT_EQ(game.planetInUse(), 1001);
    EXPECT_EQ(game.prefs().getInt("FirstGame"), 1);
    EXPECT_EQ(Guide::_instence->stepNum, 1);
    EXPECT_FALSE(game.ship().bGameOver);
    EXPECT_EQ(game.planet().Health, 5000.0f);
    // A fatal assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(MusicManager::instance->music().played().empty());
    EXPECT_EQ(MusicManager::instance->music().played().back().clip, kMainMusic);
    // The record of the new fight is there at once.
    const auto record = SavedRecord(game);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->planetId, 1001);
    // The record holds the stage as a plain number, hence the cast of the enum value.
    EXPECT_EQ(record->stage, static_cast<int>(game.display().state));

    // The second run on the same planet, with the approach saved, starts it afresh without the lesson.
    game.test.restart();
    // Stage 1 is the approach. The saved hull of 1 is far from the 5000 expected below, so taking
    // it over by mistake would show at once.
    game.prefs().setString("StageData", R"({"stage":1,"shieldLevel":0,"shieldNum":0,"healthNum":1})");
    game.start();
    EXPECT_EQ(game.planetInUse(), 1001);
    EXPECT_EQ(Guide::_instence->stepNum, 0);
    EXPECT_EQ(game.planet().Health, 5000.0f);
}

TEST(BattleStart, ASavedFightGoesOnOnlyInTheShieldOrHullStageOfThePlanetInUseWithHullLeft) {
    // One saved text and whether start-up must take it up. The name labels failures through
    // SCOPED_TRACE.
    struct Case {
        const char* name;
        const char* stageData;  // "" for none
        bool continued;
    };
    // The accepted rows carry a hull of 2500, half of the planet's 5000, so a continued fight and
    // a fresh one cannot be confused. Most refused rows break one limit of an otherwise plausible
    // record: 4 layers where 3 is the maximum, 1000.5 points where a layer has 1000, or a hull of
    // 5001 against 5000.
    const Case cases[] = {
        {"hull stage",
         R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":2500,"lastTime":20,"planetId":1001})", true},
        {"shield stage", R"({"stage":2,"shieldLevel":2,"shieldNum":400,"healthNum":2500,"planetId":1001})",
         true},
        {"record older than the planet key",
         R"({"stage":2,"shieldLevel":2,"shieldNum":400,"healthNum":2500})", true},
        {"approach", R"({"stage":1,"shieldLevel":3,"shieldNum":1000,"healthNum":2500,"planetId":1001})",
         false},
        {"no record", "", false},
        {"not JSON", R"({"stage":4,"healthNum")", false},
        {"another planet's fight", R"({"stage":4,"healthNum":2500,"lastTime":20,"planetId":1004})", false},
        {"a won fight", R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":0,"planetId":1001})", false},
        // Values the planet's own fight cannot reach (1001: 3 layers of 1000, hull 5000).
        {"stage 99", R"({"stage":99,"shieldLevel":2,"shieldNum":400,"healthNum":2500,"planetId":1001})",
         false},
        {"stage -1", R"({"stage":-1,"shieldLevel":2,"shieldNum":400,"healthNum":2500,"planetId":1001})",
         false},
        {"2147483647 layers",
         R"({"stage":2,"shieldLevel":2147483647,"shieldNum":400,"healthNum":2500,"planetId":1001})", false},
        {"-2147483647 layers",
         R"({"stage":2,"shieldLevel":-2147483647,"shieldNum":400,"healthNum":2500,"planetId":1001})", false},
        {"4 layers", R"({"stage":2,"shieldLevel":4,"shieldNum":400,"healthNum":2500,"planetId":1001})",
         false},
        {"a layer above the planet's strength",
         R"({"stage":2,"shieldLevel":2,"shieldNum":1000.5,"healthNum":2500,"planetId":1001})", false},
        {"negative layer points",
         R"({"stage":2,"shieldLevel":2,"shieldNum":-1,"healthNum":2500,"planetId":1001})", false},
        {"hull 3e38",
         R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":3e38,"lastTime":20,"planetId":1001})",
         false},
        {"hull above its maximum",
         R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":5001,"lastTime":20,"planetId":1001})",
         false},
        {"a negative refill time",
         R"({"stage":3,"shieldLevel":0,"shieldNum":0,"healthNum":2500,"reSoldier":-1,"planetId":1001})",
         false},
        {"a negative conquest time",
         R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":2500,"lastTime":-5,"planetId":1001})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGame game;
        game.startOn(1001, c.stageData);
        EXPECT_EQ(game.planetInUse(), 1001);
        EXPECT_FALSE(game.ship().bGameOver);
        // The first-run test shows 1 as the lesson's step, so any other value means that it did
        // not open.
        EXPECT_NE(Guide::_instence->stepNum, 1) << "the opening lesson is for the first run only";
        if (c.continued) {
            EXPECT_EQ(game.planet().Health, 2500.0f);
            // Continuing writes nothing before the next autosave.
            EXPECT_EQ(game.prefs().getString("StageData"), c.stageData);
        } else {
            // A refused record leaves no trace: the hull is full and the stored text has already
            // been replaced by one for the new fight. In the "not JSON" case the parse below can
            // succeed only because of that rewrite.
            EXPECT_EQ(game.planet().Health, 5000.0f);
            const auto record = SavedRecord(game);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->planetId, 1001);
            EXPECT_EQ(record->healthNum, 5000.0f);
        }
    }
}

// Uses a full hull, the highest value a record may hold, so health alone would not show that the
// fight was continued. The stage does: a fresh battle would not begin in the hull stage.
TEST(BattleStart, AFightSavedInTheHullStageResumesItsConquestCountdown) {
    BattleGame game;
    game.startOn(
        1001, R"({"stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":5000,"lastTime":20,"planetId":1001})");
    EXPECT_EQ(game.display().state, Stage_Type::Over);
    EXPECT_EQ(game.planet().Health, 5000.0f);
    game.run(0.5);
    // A saved lastTime of 20 reads "40s" after another half second, so the saved value is not
    // itself the figure on display.
    EXPECT_EQ(battle_game::TextOf(game.display().countDownTime), "40s");
}

// Each case plays two sessions: the first stores the conquests, the second starts with a damaged,
// missing or outdated "CurrentPlanetID". The planet attacked must follow from the conquests, for
// example 1003 once 1001 and 1002 are passed.
TEST(BattleStart, AStartWithNoPlanetUnderAttackAttacksTheNextPlanetToConquer) {
    struct Case {
        const char* name;
        const char* saved;  // "CurrentPlanetID"; nullptr: the key deleted
        std::vector<std::string> passed;
        // Handed to SetLastPlanetData; 0 goes with the cases that have no conquest.
        int last;
        int attacked;
    };
    const Case cases[] = {
        {"the key deleted", nullptr, {}, 0, 1001},
        {"-1", "-1", {}, 0, 1001},
        {"not a number", "abc", {}, 0, 1001},
        {"a planet the table lacks", "99999", {}, 0, 1001},
        {"deleted after two conquests", nullptr, {"1001", "1002"}, 1002, 1003},
        {"a run ended on the victory panel of 1004", "", {"1001", "1002", "1003", "1004"}, 1004, 1005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGame game;
        game.test.writeAsset(std::string(kMainMusic) + ".wav", "");
        // The first session has to run before the conquests are entered, since they go through
        // LoadPassedPlanetRecord's global instance.
        game.startOn(1001);
        for (const auto& id : c.passed) LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(id);
        game.planets().SetLastPlanetData(c.last);
        // The preferences are edited between restart() and start(), so the second session reads
        // the edited values.
        game.test.restart();
        // A null pointer means that the key is absent, which is a different case from a key with
        // unusable text.
        if (c.saved) {
            game.prefs().setString("CurrentPlanetID", c.saved);
        } else {
            game.prefs().deleteKey("CurrentPlanetID");
        }
        // The fight of another planet is no fight of the one attacked.
        game.prefs().setString("StageData", R"({"stage":4,"healthNum":2500,"planetId":1004})");
        game.start();

        EXPECT_EQ(game.planetInUse(), c.attacked);
        // The choice is also written back as text, so the bad or missing key is repaired for the
        // next run.
        EXPECT_EQ(game.prefs().getString("CurrentPlanetID"), std::to_string(c.attacked));
        EXPECT_NE(game.display().state, Stage_Type::Null) << "a battle began";
        EXPECT_EQ(game.planet().Health, 5000.0f);
        EXPECT_FALSE(game.ship().bGameOver);
        ASSERT_FALSE(MusicManager::instance->music().played().empty());
        EXPECT_EQ(MusicManager::instance->music().played().back().clip, kMainMusic);
    }
}

// A victory records the planet once, and the panel's button starts the next battle: the next id for the
// first planets; from 1004 on the conquest map opens, where the next planet to conquer is picked.
TEST(BattleEnd, AVictoryIsSettledOnceAndThePanelLeadsToTheNextPlanet) {
    struct Case {
        const char* name;
        std::vector<std::string> passedBefore;
        int conquered;
        // For 1001 to 1003 the victory itself moves on to the next id; later planets leave none in
        // use until the player picks one.
        int inUseAfterVictory;  // 0: chosen on the conquest map
        int next;
    };
    // The last row shows that the search does not simply count upwards: with 1004 just conquered
    // and 1005 already passed, the target is 1001, which was never conquered, and not 1006.
    const Case cases[] = {
        {"first planets follow one another", {}, 1001, 1002, 1002},
        {"1003 is still one of them", {"1001", "1002"}, 1003, 1004, 1004},
        {"from 1004 the successor", {"1001", "1002", "1003"}, 1004, 0, 1005},
        {"at a galaxy's end the next galaxy", {"1001", "1002", "1003", "1004"}, 1005, 0, 1006},
        {"a passed successor is skipped", {"1005"}, 1004, 0, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGame game;
        game.startOn(c.conquered);
        for (const auto& id : c.passedBefore) LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(id);
        // Entering earlier conquests must not move the battle to another planet before the victory
        // is tested.
        ASSERT_EQ(game.planetInUse(), c.conquered);

        // The second call stands for a repeated end of the same battle. If it were settled again,
        // the conquered id would appear twice in the list compared below.
        game.ship().GameOver(1);
        game.ship().GameOver(1);
        EXPECT_TRUE(game.ship().bGameOver);
        // The expected list keeps the order of conquest, with the new planet at the end.
        std::vector<std::string> passed = c.passedBefore;
        passed.push_back(std::to_string(c.conquered));
        EXPECT_EQ(LoadPassedPlanetRecord::_instance->passedPlanetList, passed);
        EXPECT_EQ(game.planets().last_planet_id, c.conquered);
        EXPECT_EQ(game.planetInUse(), c.inUseAfterVictory);
        if (c.inUseAfterVictory != 0) {
            EXPECT_EQ(game.display().state, Stage_Type::Distance);
        }
        // The settlement flag stays up from the victory until the panel's button is clicked.
        EXPECT_TRUE(MainWindow_UI::_MainWindow_UI->is_Settlement);

        UIManagerData& flow = *UIManagerData::Instence;
        // The panel does not open with the victory itself, so the game runs a little over five
        // seconds before the button is looked for.
        game.run(5.05);
        ASSERT_TRUE(Shown(flow.NextPlanetRoot));
        ASSERT_TRUE(engine::componentOf<engine::Button>(flow.NextButton)->click());
        EXPECT_FALSE(MainWindow_UI::_MainWindow_UI->is_Settlement);
        // Without a planet in use the click leads to the map, and the battle begins only after
        // travelling there. Otherwise the click alone is enough.
        if (c.inUseAfterVictory == 0) {
            game.run(0.6);  // the fade to the map
            Galaxy3D& map = *Galaxy3D::_instance;
            ASSERT_TRUE(map.isShowing());
            ASSERT_TRUE(testing_support::TravelTo(game.engine(), c.next));
        }
        game.run(0.6);  // the panel's closing animation
        EXPECT_FALSE(Shown(flow.NextPlanetRoot));
        EXPECT_EQ(game.planetInUse(), c.next);
        EXPECT_FALSE(game.ship().bGameOver);
        // The new record is the proof that a battle on the next planet has begun, not merely that
        // the planet was selected.
        const auto record = SavedRecord(game);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->planetId, c.next);
    }
}

}  // namespace
