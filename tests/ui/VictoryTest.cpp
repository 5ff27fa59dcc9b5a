/*
 * Follows a victory from the planet's death to the next fight, the conquest map or the end of the
 * game. Killing the planet records the conquest and chooses the next planet at once, while the
 * panel, its texts and its button come later on a timeline. Tests advance that time in fixed steps
 * and read the panel, the music, the animator plays and the window flags between them. The windows
 * of the game share flags that hold the presentation back, so a flag left set changes what
 * follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Button.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "support/MapTravel.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;
using battle_game::TextOf;

// Clip names carry no extension, the form in which the music player reports them. The constructor
// below adds ".wav" when it creates the files.
constexpr const char* kMainTheme = "音乐音效/音乐/主界面";
constexpr const char* kVictoryMusic = "音乐音效/音乐/占领成功轻背景";
constexpr const char* kNewPlanetMusic = "音乐音效/音乐/新星球登场";

// Adds short ways to the objects that a victory touches. The singleton accessors need a started
// game, because they dereference their instance without a check.
struct VictoryGame : BattleGame {
    // The files must exist before start(), so that the music can be asked for from the first
    // frame. Four letters are enough, as the tests compare clip names and not sound.
    VictoryGame() {
        for (const char* music : {kMainTheme, kVictoryMusic, kNewPlanetMusic})
            test.writeAsset(std::string(music) + ".wav", "RIFF");
    }
    UIManagerData& flow() { return *UIManagerData::Instence; }
    MainWindow_UI& window() { return *MainWindow_UI::_MainWindow_UI; }
    // The clip asked for last. It needs at least one played clip, since back() on an empty list is
    // undefined.
    std::string music() { return MusicManager::instance->music().played().back().clip; }
    bool pressNext() { return engine::componentOf<engine::Button>(flow().NextButton)->click(); }
    // Counts records equal in all three fields, so a play of the same state on another layer, or
    // with a third field other than 0, is not counted.
    size_t plays(const engine::Animator& animator, int layer, const std::string& state) {
        return static_cast<size_t>(std::count(animator.plays().begin(), animator.plays().end(),
                                              engine::Animator::PlayRecord{layer, state, 0}));
    }
    engine::Animator& background() { return *engine::componentOf<engine::Animator>(window().BG_An); }
    std::vector<std::string> passed() { return LoadPassedPlanetRecord::_instance->passedPlanetList; }
};

// The panel's timeline for one victory: nothing for 2 s, the panel at 2 s, the planet's information from 3
// to 5 s, then the next button.
void ExpectPanelTimeline(VictoryGame& game) {
    // Must be called right after the victory, with no time run in between. The checks fall at
    // 1.95, 2.05, 3.05 and 5.05 s, just beside the changes at 2, 3 and 5 s, which leaves 0.05 s of
    // room for frame steps.
    game.run(1.95);
    EXPECT_FALSE(Shown(game.flow().NextPlanetRoot));
    game.run(0.1);
    EXPECT_TRUE(Shown(game.flow().NextPlanetRoot));
    EXPECT_TRUE(Shown(game.flow().SuccesImage));
    EXPECT_FALSE(Shown(game.flow().OverPlane));
    EXPECT_FALSE(Shown(game.flow().NextButton));
    EXPECT_EQ(TextOf(game.flow().NextButton->children().front()->handle()), "Next planet");
    EXPECT_FALSE(Shown(game.flow().winImgGO));
    game.run(1.0);
    EXPECT_TRUE(Shown(game.flow().winImgGO)) << "the banner 0.1 s after the panel";
    EXPECT_TRUE(Shown(game.flow().PlanetInfo));
    EXPECT_FALSE(Shown(game.flow().NextButton));
    game.run(2.0);
    EXPECT_FALSE(Shown(game.flow().PlanetInfo));
    EXPECT_TRUE(Shown(game.flow().NextButton));
}

TEST(Victory, TheFirstPlanetsChainDirectlyThenTheConquestMapIsAskedFor) {
    VictoryGame game;
    game.start();
    // id - 1000 is the number of victories so far: 1 for planet 1001 and 3 for 1003. The play
    // counts compared with it show that each victory played its animation exactly once, even after
    // the repeated kill.
    for (int id = 1001; id < 1004; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(game.planetInUse(), id);
        game.planet().KilledBy(0, nullptr);
        game.planet().KilledBy(0, nullptr);  // a second victory before the panel is left does nothing
        EXPECT_EQ(game.passed().back(), std::to_string(id));
        EXPECT_EQ(game.passed().size(), static_cast<size_t>(id - 1000));
        EXPECT_EQ(game.planetInUse(), id + 1) << "the next planet is chosen at once";
        EXPECT_EQ(game.display().state, Stage_Type::Distance);
        EXPECT_EQ(game.music(), kVictoryMusic);
        EXPECT_EQ(game.plays(game.canvas(), 2, "NextPlanet"), static_cast<size_t>(id - 1000));
        EXPECT_EQ(game.plays(game.background(), 2, "Light01"), static_cast<size_t>(id - 1000));
        ExpectPanelTimeline(game);

        ASSERT_TRUE(game.pressNext());
        // The result is ignored, because what matters is the outcome: the closing animation count
        // below must not rise twice.
        game.pressNext();  // the step runs once
        EXPECT_FALSE(game.window().is_Settlement);
        EXPECT_EQ(game.plays(game.canvas(), 8, "CloseNextPlanet"), static_cast<size_t>(id - 1000));
        EXPECT_EQ(game.music(), kNewPlanetMusic);
        EXPECT_EQ(game.planetInUse(), id + 1);
        EXPECT_EQ(game.planets().last_planet_id, id);
        EXPECT_FALSE(game.ship().bGameOver) << "the next fight has begun";
        game.run(0.6);
        EXPECT_FALSE(Shown(game.flow().NextPlanetRoot)) << "closed by the panel's closing animation";
        game.run(10);
        EXPECT_EQ(game.music(), kMainTheme) << "the main theme 10 s after the next planet's music";
    }

    // 1004 ends the chain: the map opens on its galaxy, centred on it, where 1005 is left.
    game.planet().KilledBy(0, nullptr);
    // 0 means that no planet is chosen. The player picks the next one on the map.
    EXPECT_EQ(game.planetInUse(), 0);
    ExpectPanelTimeline(game);
    ASSERT_TRUE(game.pressNext());
    Galaxy3D& map = *Galaxy3D::_instance;
    EXPECT_FALSE(map.isShowing()) << "after the fade";
    EXPECT_TRUE(Shown(game.flow().blackMask));
    // Outlasts the fade to black. The map is checked as hidden before this and as showing after
    // it, so the switch happens behind the mask.
    game.run(0.55);
    EXPECT_FALSE(Shown(game.flow().blackMask));
    ASSERT_TRUE(map.isShowing());
    EXPECT_EQ(map.galaxyID, 1);
    EXPECT_TRUE(map.MaskTouchEnabled()) << "until the new links are drawn";
    EXPECT_TRUE(game.window().is_OpenOtherWindow);
    EXPECT_FALSE(game.window().is_inMainLayer);

    // Conquering the galaxy's last planet plays its occupation and opens the map on it, uncentred.
    ASSERT_TRUE(testing_support::TravelTo(game.engine(), 1005));
    EXPECT_FALSE(map.isShowing());
    EXPECT_FALSE(game.window().is_OpenOtherWindow);
    EXPECT_TRUE(game.window().is_inMainLayer);
    EXPECT_EQ(game.planetInUse(), 1005);
    game.run(1);
    game.planet().KilledBy(0, nullptr);
    // The same 5.05 s as the panel's timeline, by which time the next button is there to be
    // pressed.
    game.run(5.05);
    EXPECT_TRUE(LoadPassedPlanetRecord::_instance->occupyGalaxyList.front().isPass);
    ASSERT_TRUE(game.pressNext());
    game.run(0.55);
    EXPECT_EQ(map.galaxyID, 1);
    EXPECT_TRUE(map.isConquer);
    EXPECT_TRUE(map.MaskTouchEnabled()) << "through the occupation";
}

TEST(Victory, AnOpenWindowHoldsThePresentationUntilItCloses) {
    VictoryGame game;
    game.start();
    // Set by hand in place of a real window, since the flag alone is what the presentation waits
    // for.
    game.window().is_OpenOtherWindow = true;
    game.planet().KilledBy(0, nullptr);
    EXPECT_EQ(game.flow().LastPlanetID, 1001) << "the conquest is recorded at once";
    // Twice the usual 2 s, so the missing panel is due to the open window and not to an early
    // look.
    game.run(4);
    EXPECT_FALSE(Shown(game.flow().NextPlanetRoot));
    EXPECT_EQ(game.plays(game.canvas(), 2, "NextPlanet"), 0u);
    game.window().is_OpenOtherWindow = false;
    game.run(0.3);
    EXPECT_EQ(game.plays(game.canvas(), 2, "NextPlanet"), 1u) << "checked every 0.3 s";
    // The 2 s of the timeline start when the presentation does, not at the kill: the panel is
    // expected 2.3 s after the window closed, although the planet died 6.3 s ago.
    game.run(2.0);
    EXPECT_TRUE(Shown(game.flow().NextPlanetRoot));
}

TEST(Victory, WithEveryPlanetConqueredThePanelShowsTheEndAndNoWayOn) {
    VictoryGame game;
    // The fight is on 1006 and the five others are recorded as passed by hand, so this one victory
    // leaves no planet to go to.
    game.startOn(1006);
    for (const char* id : {"1001", "1002", "1003", "1004", "1005"})
        LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(id);
    game.planet().KilledBy(0, nullptr);
    // Past the 5 s at which the next button would normally appear, so its absence is final and not
    // just early.
    game.run(6);
    EXPECT_TRUE(Shown(game.flow().NextPlanetRoot));
    EXPECT_TRUE(Shown(game.flow().OverPlane));
    EXPECT_TRUE(Shown(game.flow().SuccesImage));
    EXPECT_FALSE(Shown(game.flow().NextButton));
    EXPECT_FALSE(Shown(game.flow().PlanetInfoCanvas));
}

TEST(Victory, WithNoPlanetUnderAttackAVictoryIsIgnored) {
    VictoryGame game;
    game.start();
    game.planets().ClearUsedPlanetData();
    // Called directly, because there is no planet left to kill. It must leave by its first check,
    // before the settlement flag is set or a conquest is recorded.
    game.flow().OpenSuccessWin(false);
    EXPECT_FALSE(game.window().is_Settlement);
    EXPECT_TRUE(game.passed().empty());
    EXPECT_EQ(game.planetInUse(), 0);
    EXPECT_TRUE(game.log.contains("OpenSuccessWin: no planet under attack"));
    // Waits out the whole timeline, so a panel scheduled despite the refusal would be seen.
    game.run(6);
    EXPECT_FALSE(Shown(game.flow().NextPlanetRoot));
}

}  // namespace
