/*
 * Tests the boost panel from the press on a boost's video button to the end of its countdown. A
 * watched video stores an end time for the buff, a routine for each slot turns that into the
 * remaining time, and the running slots share one flag that also drives the ring's picture and
 * spin. The end time lives in `EventDataManage`, so a boost goes on counting while the game is
 * closed. The tables and the ad answers have to be written before the game starts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "battle/BattleGame.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "rewards/BuffPopUp.h"
#include "rewards/WatchedVideos.h"
#include "state/EventDataManage.h"
#include "state/LocalTimeText.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;
using battle_game::TextOf;

// The three boosts: 3001 all damage for 5 minutes, 3002 gold for 10, 3003 airship launches for 5.
constexpr const char* kBoostBuffs = R"(
<row ID="3001" Type="5" Function_type="1" Function="32" Duration="300" Chance="0" Number_type="1" Number="10000"/>
<row ID="3002" Type="5" Function_type="1" Function="33" Duration="600" Chance="0" Number_type="1" Number="10000"/>
<row ID="3003" Type="5" Function_type="1" Function="34" Duration="300" Chance="0" Number_type="1" Number="3000"/>
)";

// Starts on planet 1001 with the three boosts in the buff table and an ad setup whose videos are
// watched to the end.
struct BoostGame : BattleGame {
    BoostGame() {
        testing_support::writePlanetTables(test, battle_game::Planets(), "<root/>", kBoostBuffs);
        rewards_screens::WriteWatchedVideos(test);
        startOn(1001);
    }
    BuffPopUp& panel() { return *BuffPopUp::_instance; }
    MainWindow_UI& window() { return *MainWindow_UI::_MainWindow_UI; }
    void press(const engine::ObjectHandle& button) {
        // A button that refuses the click fails the test here, so a later check isn't blamed for a
        // press that never happened.
        ASSERT_TRUE(engine::componentOf<engine::Button>(button)->click());
    }
    // Slots don't follow the order of the buff ids: slot 1 shows boost 3002 and slot 2 shows boost
    // 3001.
    std::string timeOf(size_t slot) { return TextOf(panel().*BuffPopUp::kSlots[slot].time); }
    bool stored(int buffId) { return EventDataManage::_instance->GetBuffData(buffId) != nullptr; }
    std::string ring() { return engine::componentOf<engine::Image>(panel().scene_terup)->sprite; }
};

// Seconds of a "HH:MM:SS" text.
int SecondsOf(const std::string& text) {
    // Reads fixed positions, so each part must have two digits: "00:10:00" gives 0 * 3600 + 10 *
    // 60 + 0 = 600.
    return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(3, 2)) * 60 +
           std::stoi(text.substr(6, 2));
}

// Degrees the ring turns in one frame.
float RingTurnInAFrame(BoostGame& game) {
    const glm::quat before = game.panel().scene_terup->transform().localRotation();
    game.frame();
    // The new rotation times the inverse of the old one is the turn made between them. Its angle
    // carries no direction, so this tells how far the ring turned, not which way.
    return glm::degrees(
        glm::angle(game.panel().scene_terup->transform().localRotation() * glm::inverse(before)));
}

// Covers the whole life of one boost: granted by a video, kept over a restart, run out while the
// game is closed, and gone after one more restart.
TEST(BuffPopUp, AWatchedVideoStartsTheBoostWhichSurvivesARestartAndEndsOnTime) {
    BoostGame game;
    EXPECT_EQ(game.timeOf(1), "00:00:00");
    EXPECT_FALSE(game.panel().is_havaBuff);
    game.press(game.panel().scene_button);
    EXPECT_TRUE(Shown(game.panel().pop_layer));
    EXPECT_EQ(game.prefs().getInt("BuffAnimtion01"), 1);
    EXPECT_EQ(game.canvas().currentState(9), "None") << "the button's attention animation stops";
    EXPECT_EQ(game.canvas().currentState(1), "OpenWindow");

    game.press(game.panel().bt_buff_2);
    EXPECT_TRUE(Shown(game.window().AD_Mask));
    // Waits for the video's answer, which takes the overlay down; the limit of 600 frames keeps a
    // missing answer from hanging the test.
    for (int frame = 0; frame < 600 && Shown(game.window().AD_Mask); ++frame) game.frame();
    EXPECT_FALSE(Shown(game.window().AD_Mask));
    EXPECT_TRUE(game.log.contains("ADS_ANSWER_1_QuickFilling"));
    ASSERT_TRUE(game.stored(3002));
    EXPECT_FALSE(game.stored(3001) || game.stored(3003));
    EXPECT_EQ(game.timeOf(1), "00:10:00");
    EXPECT_EQ(game.canvas().currentState(1), "CloseWindow");
    EXPECT_TRUE(game.panel().is_havaBuff);
    EXPECT_EQ(game.ring(), game.panel().sp_scene_terup_1);
    EXPECT_NEAR(RingTurnInAFrame(game), 0.5f, 0.01f);
    game.run(0.5);
    EXPECT_FALSE(Shown(game.panel().pop_layer)) << "the closing animation's end hides the panel";

    game.restartAfter(300);
    // About half a second had passed before the restart and the text drops fractions of a second;
    // the tolerance of 1.5 covers both.
    EXPECT_NEAR(SecondsOf(game.timeOf(1)), 600 - 300 - game.engine().time(), 1.5) << "restored from the save";
    game.run(1);  // the idle slots' first passes cleared the shared flag; the running one sets it again
    EXPECT_TRUE(game.panel().is_havaBuff);
    game.restartAfter(300);  // it ran out while the game was closed
    EXPECT_EQ(game.timeOf(1), "00:00:00");
    EXPECT_FALSE(game.stored(3002));
    EXPECT_FALSE(game.panel().is_havaBuff);
    EXPECT_EQ(game.ring(), game.panel().sp_scene_terup);
    EXPECT_EQ(RingTurnInAFrame(game), 0.0f);
    // A further restart shows that the expired entry was removed from the save as well, not just
    // from the running game.
    game.restartAfter(0);
    EXPECT_FALSE(game.stored(3002));
}

// The text shows hours within a day, so a long boost can read "00:00:00" while it runs. The end
// must therefore be judged by the total time left: 86400 s shows zeros and runs on, 0.5 s shows
// zeros and is over.
TEST(BuffPopUp, ABoostRunsOnUntilLessThanASecondIsLeftWhateverItsHoursMinutesAndSeconds) {
    const struct {
        const char* name;
        double left;
        const char* shown;
        bool running;
    } cases[] = {
        {"half a second", 0.5, "00:00:00", false},
        {"a minute less a second", 59, "00:00:59", true},
        {"exactly a day: its hours wrap", 86400, "00:00:00", true},
        {"exactly two days", 172800, "00:00:00", true},
        {"a day and an hour", 90000, "01:00:00", true},
    };
    BoostGame game;
    BuffPopUp& panel = game.panel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string end = LocalTimeTextIn(c.left);
        // Replaces the whole save with this one entry, so nothing of the previous case remains;
        // the target time below is parsed from the same text.
        EventDataManage::_instance->_save_list = {{3001, end}};
        panel.targetTime_3 = *engine::DateTime::parse(end);
        // The checks follow with no frame between, so they see the routine's first pass, which
        // runs as it is started.
        panel.startRoutine(panel.DownTime_3());
        EXPECT_EQ(game.timeOf(2), c.shown);
        EXPECT_EQ(game.stored(3001), c.running);
        EXPECT_EQ(panel.is_havaBuff, c.running);
    }
}

TEST(BuffPopUp, OnlyAWatchedVideoOfAKnownPlacementGrantsAndWatchingAgainLengthens) {
    BoostGame game;
    BuffPopUp& panel = game.panel();
    // Puts up the wait overlay as a real request would, so each answer has something to take down.
    game.window().ADLoad();
    panel.VedioCallBack(2, "SuperPower");
    EXPECT_TRUE(Shown(game.window().AD_Failed)) << "no video: the failure notice";
    EXPECT_FALSE(game.stored(3001));
    game.window().ADLoad();
    // Answer 3 removes the overlay and, like answer 2, grants nothing; only answer 1 counts as
    // watched.
    panel.VedioCallBack(3, "SuperPower");
    EXPECT_FALSE(Shown(game.window().AD_Mask));
    panel.VedioCallBack(1, "Elsewhere");
    EXPECT_FALSE(game.stored(3001) || game.stored(3002) || game.stored(3003));
    EXPECT_FALSE(panel.is_havaBuff);

    // The placement's name is matched without regard to case, while the unknown name above granted
    // nothing.
    panel.VedioCallBack(1, "superPOWER");
    EXPECT_EQ(game.timeOf(2), "00:05:00");
    game.run(100);
    panel.VedioCallBack(1, "SuperPower");
    // The new 300 s are added to the old end: 300 - 100 + 300 = 500. Counting anew from now would
    // show 300.
    EXPECT_NEAR(SecondsOf(game.timeOf(2)), 500, 1) << "lengthened by its duration from the old end";
    // The same entry was lengthened, so the save never holds two ends for one boost.
    EXPECT_EQ(EventDataManage::_instance->_save_list.size(), 1u);
}

}  // namespace
