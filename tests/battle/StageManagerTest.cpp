/*
 * Checks how the stage display turns the planet's figures into texts, bars, groups and animations,
 * and how it saves the fight as a JSON record under the StageData key. A typical test builds a
 * fresh game with no battle running, writes the planet's fields by hand, calls SetStage and steps
 * some frames before reading the widgets back. Figures are followed on frames, while groups, the
 * bottom bar and the skip-shield button are checked right after SetStage. Animations are judged by
 * the plays added since a count taken just before the action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "battle/StageDataStruct.h"
#include "engine/widgets/Button.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "ui/UIManagerData.h"

namespace {

using battle_game::BattleGame;
using battle_game::FillOf;
using battle_game::Shown;
using battle_game::TextOf;

// The animator's plays since `from`, of one layer.
std::vector<std::string> PlaysSince(const engine::Animator& animator, size_t from, int layer) {
    std::vector<std::string> states;
    // `from` is the number of plays noted before the action under test, so earlier plays stay out.
    // If nothing was played since, the loop does not run and the result is empty.
    for (size_t i = from; i < animator.plays().size(); ++i)
        if (animator.plays()[i].layer == layer) states.push_back(animator.plays()[i].state);
    return states;
}

// A game between battles (no planet in use, the display at Null), whose planet the test sets by hand: in
// its planet table no planet opens a galaxy, so a start finds none to attack.
struct IdleDisplay : BattleGame {
    explicit IdleDisplay(engine::SystemLanguage language = engine::SystemLanguage::English)
        : BattleGame(language) {
        std::string planets = battle_game::Planets();
        const std::string first = R"(First="1")";
        // Replaces every occurrence. The loop ends because the new text does not contain the one
        // searched for.
        for (size_t at; (at = planets.find(first)) != std::string::npos;)
            planets.replace(at, first.size(), R"(First="0")");
        // The changed table has to be in place before the game starts on it.
        testing_support::writePlanetTables(test, planets);
        startOn(0);
    }
};

TEST(StageRecord, IsWrittenAsOneObjectWithItsKeysInFieldOrder) {
    StageDataStruct record;
    // reSoldier and lastTime are left unset to show that they are still written, as 0.0. Whole
    // floats keep their decimal, so healthNum reads 1.0 while the integer stage reads 2.
    record.stage = 2;
    record.shieldLevel = 3;
    record.shieldNum = 0.5f;
    record.healthNum = 1.0f;
    record.planetId = 1005;
    EXPECT_EQ(StageDataToJson(record),
              R"({"stage":2,"shieldLevel":3,"shieldNum":0.5,"healthNum":1.0,"reSoldier":0.0,"lastTime":0.0,)"
              R"("planetId":1005})");
    const auto back = StageDataFromJson(StageDataToJson(record));
    ASSERT_TRUE(back);
    // Comparing the written forms covers all seven keys at once.
    EXPECT_EQ(StageDataToJson(*back), StageDataToJson(record));
}

TEST(StageRecord, ReadsAnyNumbersIgnoresOtherKeysAndRefusesWhatIsNoRecord) {
    struct Case {
        const char* name;
        const char* text;
        // nullopt means the text is refused. That differs from an empty record, which is what "{}"
        // gives: missing keys are zero, not an error.
        std::optional<StageDataStruct> expected;
    };
    // The initialisers follow the field order: stage, shieldLevel, shieldNum, healthNum,
    // reSoldier, lastTime, planetId. In the second case 4.0 is accepted for the integer stage and
    // 20 for the float lastTime. In the last, 1e12 is a valid number but far beyond a 32-bit
    // integer, so the whole record is refused.
    const Case cases[] = {
        {"the written form without a planet",
         R"({"stage":2,"shieldLevel":3,"shieldNum":0.5,"healthNum":1.0})",
         StageDataStruct{2, 3, 0.5f, 1.0f, 0, 0, 0}},
        {"numbers of either kind, other keys", R"({"stage":4.0,"lastTime":20,"planetId":1001,"extra":"x"})",
         StageDataStruct{4, 0, 0, 0, 0, 20.0f, 1001}},
        {"an empty object", "{}", StageDataStruct{}},
        {"an empty text", "", std::nullopt},
        {"not JSON", R"({"stage":2,)", std::nullopt},
        {"not an object", "[2,3]", std::nullopt},
        {"a key that is no number", R"({"stage":"2"})", std::nullopt},
        {"a number no field holds", R"({"stage":1e12})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = StageDataFromJson(c.text);
        // Must be an ASSERT: past this line a value in `read` guarantees one in `expected`, which
        // is dereferenced below.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(StageDataToJson(*read), StageDataToJson(*c.expected));
        }
    }
}

TEST(StageDisplay, SavesTheFightEverySecondOfAStageButNeverBetweenBattles) {
    IdleDisplay game;
    // A marker that is no record, so any save would be noticed by its disappearance.
    game.prefs().setString("StageData", "kept");
    game.run(3.0);
    EXPECT_EQ(game.prefs().getString("StageData"), "kept");

    ASSERT_TRUE(game.planets().SetUsedPlanetData(1003));
    // Some figures are saved under other names: ShieldPoint becomes shieldNum, Health healthNum,
    // reShieldPoint reSoldier and LastStageTime lastTime. The planet's id comes from the planet in
    // use.
    PlanetView& planet = game.planet();
    planet.ShieldLevel = 2;
    planet.ShieldPoint = 400;
    planet.Health = 2500;
    planet.reShieldPoint = 1.5f;
    planet.LastStageTime = 7;
    game.display().SetStage(Stage_Type::Shield);
    game.run(0.9);
    EXPECT_EQ(game.prefs().getString("StageData"), "kept");
    // Brings the stage to 1.05 s, just past the first save. The margin keeps the check off the
    // exact second, where frame rounding could decide it.
    game.run(0.15);
    EXPECT_EQ(
        game.prefs().getString("StageData"),
        R"({"stage":2,"shieldLevel":2,"shieldNum":400.0,"healthNum":2500.0,"reSoldier":1.5,"lastTime":7.0,)"
        R"("planetId":1003})");
}

TEST(StageDisplay, EachSaveWritesTheFightAsItIsThen) {
    IdleDisplay game;
    ASSERT_TRUE(game.planets().SetUsedPlanetData(1003));
    PlanetView& planet = game.planet();
    planet.ShieldLevel = 1;
    planet.ShieldPoint = 0.0f;
    game.display().SetStage(Stage_Type::Shield);
    // Just past the first save, so each further run of 1.0 s below takes in exactly one more.
    game.run(1.05);
    const std::string saved = game.prefs().getString("StageData");
    EXPECT_NE(saved.find(R"("shieldNum":0.0,)"), std::string::npos) << saved;

    // An unchanged fight is written again over whatever the key holds.
    game.prefs().setString("StageData", "changed elsewhere");
    game.run(1.0);
    EXPECT_EQ(game.prefs().getString("StageData"), saved);

    // -0 equals 0 as a number but is written otherwise.
    planet.ShieldPoint = -0.0f;
    // A save that skipped figures comparing equal to the last ones would leave 0.0 in the text.
    game.run(1.0);
    EXPECT_NE(game.prefs().getString("StageData").find(R"("shieldNum":-0.0,)"), std::string::npos);
}

TEST(StageDisplay, TheConquestCountdownShowsTheWholeSecondsLeft) {
    struct Case {
        float limit;
        float elapsed;
        const char* text;
        bool shown;
        float fill;
    };
    // The seconds left are rounded up: 60 - 59.2 = 0.8 reads 1s and 60 - 0.4 = 59.6 reads 60s.
    // Past the limit, at 75 of 60, the text stops at 0s and the bar at full. A limit of 0 means no
    // countdown, so text and bar are hidden; the fill of -1 is a filler that is not compared.
    for (const Case& c : {Case{60, 59.2f, "1s", true, 59.2f / 60}, Case{60, 0.4f, "60s", true, 0.4f / 60},
                          Case{60, 75, "0s", true, 1}, Case{0, 0, "0s", false, -1}}) {
        SCOPED_TRACE(c.elapsed);
        IdleDisplay game;
        game.planet().LastStageTimeMax = c.limit;
        game.planet().LastStageTime = c.elapsed;
        game.display().SetStage(Stage_Type::Over);
        game.frame();
        StageManager& display = game.display();
        EXPECT_EQ(TextOf(display.countDownTime), c.text);
        EXPECT_EQ(Shown(display.countDownTime), c.shown);
        EXPECT_EQ(Shown(display.soldierSmallBarGO), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(FillOf(display.soldierSmallImg), c.fill);
        }
    }
}

TEST(StageDisplay, EachFigureTextFollowsItsFigureFromFrameToFrame) {
    // One display through the steps in order; each step changes what its name says, then a frame passes.
    struct Step {
        const char* name;
        // Gets the display as well as the planet, so that a step can change the stage too.
        std::function<void(PlanetView&, StageManager&)> change;
        const char* distance;
        const char* level;
        const char* countdown;
    };
    // Each text depends on more than one input, so the steps change one input at a time. Distance
    // is travelled over total: 50 of 200 is 25%, and shortening the way to 100 makes it 50% though
    // the planet has not moved. At 0.9 s elapsed 59.1 s are left, which still rounds up to 60s; at
    // 1.5 s the 58.5 left read 59s.
    const Step steps[] = {
        {"first frame",
         [](PlanetView& planet, StageManager& display) {
             planet.curDistanceMax = 200;
             planet.curDistance = 50;
             planet.ShieldLevel = 3;
             planet.LastStageTimeMax = 60;
             planet.LastStageTime = 0.4f;
             display.SetStage(Stage_Type::Over);
         },
         "25%", "3", "60s"},
        {"nothing changes", [](PlanetView&, StageManager&) {}, "25%", "3", "60s"},
        {"the way's length alone", [](PlanetView& planet, StageManager&) { planet.curDistanceMax = 100; }, "50%",
         "3", "60s"},
        {"a layer breaks", [](PlanetView& planet, StageManager&) { planet.ShieldLevel = 2; }, "50%", "2", "60s"},
        {"time within the second", [](PlanetView& planet, StageManager&) { planet.LastStageTime = 0.9f; }, "50%",
         "2", "60s"},
        {"a second passes", [](PlanetView& planet, StageManager&) { planet.LastStageTime = 1.5f; }, "50%", "2",
         "59s"},
        {"the refill at the same seconds",
         [](PlanetView& planet, StageManager& display) {
             // The countdown now comes from the refill's own pair of fields. Here the fraction is
             // dropped, unlike in the conquest: 60 - 0.5 = 59.5 reads 59s, and in the next step 60
             // - 30.5 = 29.5 reads 29s. The text therefore stays the same while its source
             // changes.
             planet.reShieldPointTime = 60;
             planet.reShieldPoint = 0.5f;
             display.SetStage(Stage_Type::Soldier);
         },
         "50%", "2", "59s"},
        {"the refill counts on", [](PlanetView& planet, StageManager&) { planet.reShieldPoint = 30.5f; }, "50%",
         "2", "29s"},
        {"the way back to its first share",
         [](PlanetView& planet, StageManager&) {
             planet.curDistanceMax = 200;
             planet.curDistance = 50;
         },
         "25%", "2", "29s"},
    };
    IdleDisplay game;
    StageManager& display = game.display();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(game.planet(), display);
        game.frame();
        EXPECT_EQ(TextOf(display.distanceTxt), step.distance);
        EXPECT_EQ(TextOf(display.shieldLevelTxt), step.level);
        EXPECT_EQ(TextOf(display.countDownTime), step.countdown);
    }
}

TEST(StageDisplay, ALossShowsAtOnceWhileTheBackgroundBarTrailsDownOverFourTenths) {
    struct Bar {
        const char* name;
        Stage_Type stage;
        std::function<void(PlanetView&, float value, float maximum)> set;
        // Pointers to members let one test body run on both bars: `display.*bar.image` picks the
        // shield's or the hull's widget.
        engine::ObjectHandle StageManager::*image;
        engine::ObjectHandle StageManager::*background;
        engine::ObjectHandle StageManager::*numbers;
    };
    const Bar bars[] = {
        {"shield", Stage_Type::Shield,
         [](PlanetView& p, float value, float maximum) {
             p.ShieldPoint = value;
             p.ShieldPointMax = maximum;
         },
         &StageManager::shieldImg, &StageManager::shieldImgBg, &StageManager::shieldTxt},
        {"hull", Stage_Type::Over,
         [](PlanetView& p, float value, float maximum) {
             p.Health = value;
             p.HealthMax = maximum;
         },
         &StageManager::soldierImg, &StageManager::soldierImgBg, &StageManager::soldierTxt},
    };
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.name);
        IdleDisplay game;
        StageManager& display = game.display();
        display.SetStage(bar.stage);
        // A frame at full strength first, so that the loss below has a full bar to fall from.
        bar.set(game.planet(), 1000, 1000);
        game.frame();
        EXPECT_EQ(TextOf(display.*bar.numbers), "1000/1000");

        // From 1000 to 600 the front bar must be at 0.6 after a single frame, while the background
        // is still on its way down from 1.0. It is checked again 0.2 s later, when it must have
        // moved without arriving, and after another 0.2 s, when it must have arrived.
        bar.set(game.planet(), 600, 1000);
        game.frame();
        EXPECT_FLOAT_EQ(FillOf(display.*bar.image), 0.6f);
        EXPECT_EQ(TextOf(display.*bar.numbers), "600/1000");
        const float trailing = FillOf(display.*bar.background);
        EXPECT_GT(trailing, 0.6f);
        EXPECT_LE(trailing, 1.0f);
        game.run(0.2);
        EXPECT_LT(FillOf(display.*bar.background), trailing);
        EXPECT_GT(FillOf(display.*bar.background), 0.6f);
        game.run(0.2);
        EXPECT_FLOAT_EQ(FillOf(display.*bar.background), 0.6f);

        // A loss on every frame keeps one trailing tween, not one per frame.
        const size_t tweens = game.engine().tweens().count();
        // Nine frames with a loss on each, from 590 down to 510. A new tween per loss, with the
        // old ones left running, would add up to nine.
        for (float value = 590; value > 500; value -= 10) {
            bar.set(game.planet(), value, 1000);
            game.frame();
        }
        EXPECT_EQ(game.engine().tweens().count(), tweens + 1);
        // The text follows the maximum alone too.
        bar.set(game.planet(), 510, 1200);
        game.frame();
        EXPECT_EQ(TextOf(display.*bar.numbers), "510/1200");

        // A bar without a maximum shows empty.
        bar.set(game.planet(), 0, 0);
        game.run(0.5);
        EXPECT_EQ(FillOf(display.*bar.image), 0.0f);
        EXPECT_EQ(FillOf(display.*bar.background), 0.0f);
        EXPECT_EQ(TextOf(display.*bar.numbers), "0/0");
    }
}

// The bottom bar enters in the shield stage, unless the free-counselor lesson is next, and in the
// conquest of planet 1002, which has no shield stage to bring it in. Planet 1003 without shields
// shows that lacking them is not enough. The caption belongs to a conquest that follows shields.
TEST(StageDisplay, EachStageShowsItsGroupAndTheBottomBarEntersByTheStagesRules) {
    struct Case {
        const char* name;
        Stage_Type stage;
        int planetInUse;
        int shieldLayers;
        bool freeCounselorLessonNext;
        const char* group;  // the bar group shown, or nullptr
        bool bottomEnters;
        bool caption;
    };
    const Case cases[] = {
        {"approach", Stage_Type::Distance, 1001, 3, false, "distanceGO", false, false},
        {"shield", Stage_Type::Shield, 1001, 3, false, "shieldGO", true, false},
        {"shield before the free-counselor lesson", Stage_Type::Shield, 1001, 3, true, "shieldGO", false,
         false},
        {"conquest after the shields", Stage_Type::Over, 1001, 3, false, "soldierGO", false, true},
        {"conquest of 1002, which has no shields", Stage_Type::Over, 1002, 0, false, "soldierGO", true,
         false},
        {"conquest of another planet without shields", Stage_Type::Over, 1003, 0, false, "soldierGO", false,
         false},
        {"between battles", Stage_Type::Null, 1001, 3, false, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdleDisplay game;
        StageManager& display = game.display();
        ASSERT_TRUE(game.planets().SetUsedPlanetData(c.planetInUse));
        game.planet().ShieldLevelMax = c.shieldLayers;
        // The flag becomes the count the display goes by: 1 puts the lesson next, 8 does not.
        DistanceResult::_instance->freeCouselorPlanetCount = c.freeCounselorLessonNext ? 1 : 8;
        // Set beforehand so that the last check can tell the change to Null, which clears it, from
        // the other stages, which leave it alone.
        display.isShowAutoMissile = true;
        // Every case starts from the approach, where the bottom bar is out. The play counts are
        // taken after this call, so what it plays is not credited to the stage under test.
        display.SetStage(Stage_Type::Distance);
        EXPECT_FALSE(UIManagerData::Instence->isShowBottom);
        EXPECT_FALSE(Shown(UIScene::_instence->bottomGO));
        const engine::Animator& own = *display.gameObject().getComponent<engine::Animator>();
        const size_t canvasPlays = game.canvas().plays().size();
        const size_t ownPlays = own.plays().size();

        display.SetStage(c.stage);
        EXPECT_EQ(display.state, c.stage);
        // Tests all three groups, so one left over from the approach is caught as well. The null
        // check comes first because a std::string cannot be built from nullptr.
        for (const char* group : {"distanceGO", "shieldGO", "soldierGO"})
            EXPECT_EQ(display.gameObject().findChild(group)->activeSelf(),
                      c.group && std::string(c.group) == group)
                << group;
        EXPECT_EQ(UIManagerData::Instence->isShowBottom, c.bottomEnters);
        EXPECT_EQ(Shown(UIScene::_instence->bottomGO), c.bottomEnters);
        EXPECT_EQ(
            PlaysSince(game.canvas(), canvasPlays, 0),
            c.bottomEnters ? std::vector<std::string>{"EnterMainLevelBottom"} : std::vector<std::string>{});
        // The caption plays on layer 1 of the display's own animator, the bottom bar's entrance on
        // layer 0 of the canvas.
        EXPECT_EQ(PlaysSince(own, ownPlays, 1),
                  c.caption ? std::vector<std::string>{"ShowTxt"} : std::vector<std::string>{});
        EXPECT_EQ(display.isShowAutoMissile, c.stage != Stage_Type::Null);
    }
}

TEST(StageDisplay, TheSkipShieldButtonShowsOnlyInTheShieldStageAfterAFailureAndNeverOverTheFailedWindow) {
    struct Case {
        const char* name;
        Stage_Type stage;
        int failures;
        bool failedWindowShows;
        bool shownBefore;
        const char* played;  // on the bottom bar's layer 6, or nullptr
        bool shownAfter;
    };
    // The button needs all three: the shield stage, at least one failure and a closed window. An
    // animation is expected only when visibility changes, so the approach with the button already
    // hidden plays nothing.
    const Case cases[] = {
        {"shield before any failure", Stage_Type::Shield, 0, false, false, nullptr, false},
        {"shield after a failure", Stage_Type::Shield, 1, false, false, "ShowJumpBtn", true},
        {"shield after a failure, the window open", Stage_Type::Shield, 1, true, false, nullptr, false},
        {"conquest hides it", Stage_Type::Over, 1, false, true, "HideJumpBtn", false},
        {"the window open hides it", Stage_Type::Over, 1, true, true, "HideJumpBtn", false},
        {"approach with it hidden", Stage_Type::Distance, 1, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdleDisplay game;
        StageManager& display = game.display();
        game.planet().FailedCount = c.failures;
        // The flag and the button are set directly, without opening the window or playing
        // anything, so each case starts from exactly the state it names.
        ConquerFailed::_instance->isShow = c.failedWindowShows;
        display.jumpStageBtn->setActive(c.shownBefore);
        const size_t plays = game.bottomBar().plays().size();

        display.SetStage(c.stage);
        EXPECT_EQ(PlaysSince(game.bottomBar(), plays, 6),
                  c.played ? std::vector<std::string>{c.played} : std::vector<std::string>{});
        EXPECT_EQ(Shown(display.jumpStageBtn), c.shownAfter);
    }
}

// The refill sets the shield stage first and then opens the window: the button waits for its closing.
TEST(StageDisplay, TheConquestFailedWindowHidesTheSkipShieldButtonUntilItCloses) {
    IdleDisplay game;
    StageManager& display = game.display();
    // Set before the stage, because SetStage decides on the button at once.
    game.planet().FailedCount = 1;
    display.SetStage(Stage_Type::Shield);
    ASSERT_TRUE(Shown(display.jumpStageBtn));

    // No SetStage call and no frame follow, so opening the window must itself update the button.
    ConquerFailed::_instance->ShowLayer();
    ASSERT_TRUE(ConquerFailed::_instance->isShow);
    EXPECT_FALSE(Shown(display.jumpStageBtn));

    // Stage and failure count are unchanged, so closing the window is enough to bring the button
    // back.
    ConquerFailed::_instance->CloseLayer();
    EXPECT_TRUE(Shown(display.jumpStageBtn));
}

TEST(StageDisplay, TheSkipShieldButtonJumpsToTheConquest) {
    BattleGame game;
    // Uses a game started on a real planet, since the jump leads into that planet's conquest.
    game.startOn(1003);
    game.planet().FailedCount = 1;
    game.display().SetStage(Stage_Type::Shield);
    // The click goes through the button's own handler, and its result shows that the button took
    // it.
    ASSERT_TRUE(engine::componentOf<engine::Button>(game.display().jumpStageBtn)->click());
    EXPECT_EQ(game.display().state, Stage_Type::Over);
    EXPECT_FALSE(Shown(game.display().jumpStageBtn));
}

TEST(StageDisplay, OnItsFirstActivationItShowsNoStageAndTheTipsAndCaptionsOfTheDeviceLanguage) {
    struct Case {
        engine::SystemLanguage language;
        bool chinese;
        const char* skipCaption;
    };
    // A device language that is neither English nor Chinese falls back to the English texts, while
    // Traditional Chinese gets the Chinese ones.
    for (const Case& c : {Case{engine::SystemLanguage::English, false, "Skip shields"},
                          Case{engine::SystemLanguage::ChineseTraditional, true, "跳过护盾"},
                          Case{engine::SystemLanguage::Other, false, "Skip shields"}}) {
        SCOPED_TRACE(c.skipCaption);
        IdleDisplay game(c.language);
        StageManager& display = game.display();
        EXPECT_EQ(display.state, Stage_Type::Null);
        // Each tip exists once per language and both versions are checked, so showing the two
        // together would fail.
        for (const auto* tip : {&display.distanceTip_cn, &display.shieldTip_cn, &display.soldierTip_cn})
            EXPECT_EQ(Shown(*tip), c.chinese);
        for (const auto* tip : {&display.distanceTip_us, &display.shieldTip_us, &display.soldierTip_us})
            EXPECT_EQ(Shown(*tip), !c.chinese);
        EXPECT_EQ(TextOf(display.txtJumpStage), c.skipCaption);
        EXPECT_EQ(TextOf(display.shieldI18nTxt), c.chinese ? "护盾" : "Shield");
        EXPECT_EQ(FillOf(display.shieldImgBg), 0.0f);
        EXPECT_EQ(FillOf(display.soldierImgBg), 0.0f);

        // The countdown blinks: its alpha goes up and down between 0 and 1, a second each way.
        auto* countdown = engine::componentOf<engine::Text>(display.countDownTime);
        // Traced from alpha 0: after 0.5 s it is halfway up, at 1.5 s halfway down again, and at
        // 2.0 s back at 0. A fade that restarted instead of turning round would also read 0.5 at
        // 1.5 s, but it would be near the jump from 1 to 0 at 2.0 s.
        game.run(0.5);
        EXPECT_NEAR(countdown->color.a, 0.5f, 0.05f);
        game.run(1.0);
        EXPECT_NEAR(countdown->color.a, 0.5f, 0.05f);
        game.run(0.5);
        EXPECT_NEAR(countdown->color.a, 0.0f, 0.05f);
    }
}

}  // namespace
