/*
 * Drives the damage meter through simulated frames and reads the texts, panels and animations it
 * changes. A hit becomes a sample that ages with engine time, and the shown figure is the airship
 * rate plus what the samples are still worth. Kills and hits taken are not reported to the meter:
 * it notices changes in the player's counters on the next frame and opens or closes the combo
 * display from them. The Battle fixture builds the objects the meter reads and runs one frame
 * before a test acts, since the meter needs its texts and neighbours in place when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ComboManager.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Text.h"
#include "state/DPSManager.h"
#include "support/TestEngine.h"
#include "ui/MainWindow_UI.h"

namespace {

using testing_support::TestEngine;

constexpr const char* kTexts = R"(<Root>
  <Stage>
    <Text ID="curDps" Chinese="当前秒伤" English="Current DPS"/>
    <Text ID="airDps" Chinese="舰载秒伤" English="Airship DPS"/>
  </Stage>
</Root>)";

// A whole number of these makes every age and the 0.5 s refresh exact.
constexpr double kFrame = 0.125;
// The canvas animator is shared, so plays are filtered by this layer before a test judges the
// combo.
constexpr int kComboLayer = 14;

// Records hits on the planet during its frame hook.
class Hitter : public engine::Component {
public:
    // A test sets the number, and the next update delivers the whole batch in one frame and counts
    // it down to 0, so the hits are not repeated in later frames.
    int hits = 0;
    float damage = 0;
    void update(float) override {
        for (; hits > 0; --hits) DPSManager::_instance->AddCurDps(damage);
    }
};

engine::ObjectHandle TextObject(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>();
    return object.handle();
}

std::string TextOf(const engine::ObjectHandle& handle) {
    return engine::componentOf<engine::Text>(handle)->text;
}

// The meter in a battle interface with the neighbours it reads, one frame after the battle started.
struct Battle {
    // The engine in here owns all the objects below; the pointers are borrowed and hold only as
    // long as it lives.
    TestEngine t;
    StageManager* stage = nullptr;
    Player* player = nullptr;
    engine::Animator* canvas = nullptr;
    ComboManager* combo = nullptr;
    Hitter* hitterBeforeMeter = nullptr;
    DPSManager* meter = nullptr;
    engine::Animator* meterAnimator = nullptr;
    Hitter* hitterAfterMeter = nullptr;

    // Kill tests pass Distance instead, because a combo is closed in the shield stage.
    explicit Battle(Stage_Type state = Stage_Type::Shield) {
        engine::Engine& e = t.engine();
        // The text table must exist before the component that reads it is created and started.
        t.writeAsset("Xml/文本表.xml", kTexts);
        e.createObject("Texts").addComponent<ReadTextConfig>();

        stage = &e.createObject("StageManager").addComponent<StageManager>();
        frames(1);  // the display shows no stage once it has started
        stage->state = state;
        player = &e.createObject("Player").addComponent<Player>();
        player->Health = 0;  // as a battle starts

        engine::GameObject& canvasObject = e.createObject("Canvas");
        canvas = &canvasObject.addComponent<engine::Animator>();
        e.createObject("MainWindow_UI").addComponent<MainWindow_UI>().Canvas_An = canvasObject.handle();
        engine::GameObject& comboObject = e.createObject("Combo", &canvasObject);
        combo = &comboObject.addComponent<ComboManager>();
        combo->ComboNum = TextObject(e, "ComboNum", comboObject);

        // One hitter is created before the meter and one after it, so that hits can fall on either
        // side of the meter's own step in a frame. Moving either creation past the panel's would
        // make the two cases the same.
        hitterBeforeMeter = &e.createObject("HitterBefore").addComponent<Hitter>();
        engine::GameObject& panel = e.createObject("DPS", &canvasObject);
        meterAnimator = &panel.addComponent<engine::Animator>();
        meter = &panel.addComponent<DPSManager>();
        meter->DpsGO = e.createObject("DpsGO", &panel).handle();
        meter->AtkGO = e.createObject("AtkGO", &panel).handle();
        meter->curDpsTxt = TextObject(e, "curDpsTxt", *meter->DpsGO.get());
        meter->airDpsTxt = TextObject(e, "airDpsTxt", *meter->DpsGO.get());
        meter->curDps = TextObject(e, "curDps", *meter->DpsGO.get());
        meter->airDps = TextObject(e, "airDps", *meter->DpsGO.get());
        meter->killNum = TextObject(e, "killNum", *meter->AtkGO.get());
        meter->injuredNum = TextObject(e, "injuredNum", *meter->AtkGO.get());
        hitterAfterMeter = &e.createObject("HitterAfter").addComponent<Hitter>();
        // Lets the meter start with its fields filled in. Tests therefore begin one frame into the
        // battle.
        frames(1);
    }

    void frames(int count, double step = kFrame) {
        for (int i = 0; i < count; ++i) t.engine().tick(step);
    }
    std::vector<engine::Animator::PlayRecord> comboPlays() const {
        std::vector<engine::Animator::PlayRecord> plays;
        for (const auto& play : canvas->plays())
            if (play.layer == kComboLayer) plays.push_back(play);
        return plays;
    }
};

TEST(DPSManager, StartsWithItsCaptionsAndTheEquippedAirshipsRate) {
    Battle b;
    EXPECT_EQ(DPSManager::_instance, b.meter);
    EXPECT_EQ(TextOf(b.meter->curDpsTxt), "Current DPS");
    EXPECT_EQ(TextOf(b.meter->airDpsTxt), "Airship DPS");
    EXPECT_EQ(TextOf(b.meter->airDps), "0");
    EXPECT_EQ(TextOf(b.meter->curDps), "0");
}

TEST(DPSManager, AHitCountsFullyForAFifthOfASecondThenFadesToTheAirshipRateAtOneAndAHalf) {
    struct Case {
        int frames;           // after the hit, of kFrame each
        const char* shown;    // what the meter shows by itself (it refreshes every 0.5 s)
        const char* refresh;  // what a refresh at that age shows: 50 + 1000 (1.5 - age) / 1.5 after 0.2 s
        size_t samples;
    };
    // Worked at 4 frames, 0.5 s: 1000 × 1.0 / 1.5 = 666.7, plus 50 is 716.7, shown as 716 because
    // the fraction is cut off. Fading counts from the hit itself and not from 0.2 s, so the figure
    // drops at once to about 867 when the full span ends. At 12 frames, exactly 1.5 s, the sample
    // is worth nothing but is still in the list; it is gone one frame later.
    for (const auto& c : {Case{0, "1.05K", "1.05K", 1}, Case{1, "1.05K", "1.05K", 1},
                          Case{2, "1.05K", "883", 1}, Case{3, "1.05K", "800", 1}, Case{4, "716", "716", 1},
                          Case{8, "383", "383", 1}, Case{11, "383", "133", 1}, Case{12, "50", "50", 1},
                          Case{13, "50", "50", 0}, Case{16, "50", "50", 0}}) {
        SCOPED_TRACE(c.frames);
        Battle b;
        b.meter->SetAirDps(50);
        b.meter->AddCurDps(1000);
        b.frames(c.frames);
        // Read before the forced refresh below, which would hide how far the text lags. At 3
        // frames it still shows the 1.05K of the hit, though a refresh would give 800.
        EXPECT_EQ(TextOf(b.meter->curDps), c.shown);
        b.meter->RefreshCurDps();
        EXPECT_EQ(TextOf(b.meter->curDps), c.refresh);
        EXPECT_EQ(b.meter->tempDpsList.size(), c.samples);
    }
}

TEST(DPSManager, HitsAgeByTheTimeSinceTheirFrameHoweverManyAndWhateverTheFrameRate) {
    struct Case {
        const char* name;
        double step;
        int hits;  // in one frame, 1000 in all
        bool beforeMeter;
    };
    for (const auto& c :
         {Case{"one hit after the meter's frame step", kFrame, 1, false},
          Case{"one hit before it", kFrame, 1, true}, Case{"twenty hits after it", kFrame, 20, false},
          Case{"twenty hits before it", kFrame, 20, true},
          Case{"twenty hits at 60 frames a second", 1.0 / 60, 20, false},
          Case{"twenty hits at 30 frames a second", 1.0 / 30, 20, true}}) {
        SCOPED_TRACE(c.name);
        Battle b;
        b.meter->SetAirDps(50);
        Hitter& hitter = c.beforeMeter ? *b.hitterBeforeMeter : *b.hitterAfterMeter;
        hitter.hits = c.hits;
        // Splits the same 1000 over the hits, for example 20 of 50 each, so every case must end at
        // the same 716.
        hitter.damage = 1000.0f / static_cast<float>(c.hits);
        b.frames(1, c.step);
        // Taken after the frame in which the hits fell, so age 0 is the end of that frame. A hit
        // made before the meter's step must not be aged by that same frame's step.
        const double hitAt = b.t.engine().time();
        while (b.t.engine().time() - hitAt < 0.5 - 1e-9) b.frames(1, c.step);

        ASSERT_EQ(b.meter->tempDpsList.size(), static_cast<size_t>(c.hits));
        // Each sample is checked and not only the sum, since an age that depended on a hit's place
        // in the list could still average out. The tolerance covers steps such as 1/60 that do not
        // add up exactly.
        for (const TempDps& sample : b.meter->tempDpsList) EXPECT_NEAR(sample.time, 0.5f, 1e-5f);
        b.meter->RefreshCurDps();
        EXPECT_EQ(TextOf(b.meter->curDps), "716");
    }
}

TEST(DPSManager, EachHitShowsEverySamplesFigureAsItIsThen) {
    // One meter through the steps in order: the frames pass, then the hits are taken.
    struct Step {
        int frames;  // of kFrame each
        float hit;
        const char* shown;  // the airship rate 50 and the samples, each hit's figure faded by its age
    };
    // A hit redraws the text at once, without waiting for the 0.5 s refresh, and all older samples
    // are faded to their present age in the same redraw. For the last step: 50 + 975 + 300 + 400 =
    // 1725.
    const Step steps[] = {
        {0, 1000, "1.05K"}, {0, 300, "1.35K"},   // a second hit in the same frame
        {2, 200, "1.333K"},                      // 1000 and 300 faded at 0.25 s: 833.3 + 250 + 200
        {0, 100, "1.433K"}, {1, 400, "1.725K"},  // 750 + 225 at 0.375 s, 200 + 100 at 0.125 s, and 400
    };
    Battle b;
    b.meter->SetAirDps(50);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        b.frames(step.frames);
        b.meter->AddCurDps(step.hit);
        EXPECT_EQ(TextOf(b.meter->curDps), step.shown);
    }
}

TEST(DPSManager, ARiseOfTheAirshipRateCountsUpOverFourTenthsOfASecondAndAFallShowsAtOnce) {
    Battle b;
    b.meter->SetAirDps(50);
    // The rate itself and the total take the new value immediately; only the airship text is
    // animated, so it still shows 0.
    EXPECT_EQ(b.meter->airDpsNum, 50.0f);
    EXPECT_EQ(TextOf(b.meter->curDps), "50");
    EXPECT_EQ(TextOf(b.meter->airDps), "0");
    std::vector<int> shown;
    // These 24 steps make up the four tenths of a second: the count may reach 50 only on the last
    // of them and must not run backwards on the way.
    for (int frame = 0; frame < 24; ++frame) {
        b.frames(1, engine::Engine::kHeadlessStep);
        shown.push_back(std::stoi(TextOf(b.meter->airDps)));
    }
    EXPECT_GT(shown.front(), 0);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown[22], 50);
    EXPECT_EQ(shown[23], 50);

    b.meter->SetAirDps(20);
    EXPECT_EQ(TextOf(b.meter->airDps), "20");
    EXPECT_EQ(TextOf(b.meter->curDps), "20");
    // Half a second, longer than a count-up, to show that nothing writes over the lower figure
    // afterwards.
    b.frames(4);
    EXPECT_EQ(TextOf(b.meter->airDps), "20");
}

TEST(DPSManager, SwitchStateHidesBothPanelsOrPlaysTheSwitchToAHiddenOne) {
    struct Case {
        int state;
        bool dpsShown, atkShown;  // before
        std::vector<engine::Animator::PlayRecord> plays;
        bool dpsAfter, atkAfter;
        float killCount;
    };
    // State 0 hides both panels and sets the two kill counters to 0. States 1 and 2 only start an
    // animation, and only if the wanted panel is hidden. The call does not toggle the panels
    // itself then, so they read the same before and after. Other values, such as 3 and -1, change
    // nothing.
    for (const auto& c : std::vector<Case>{
             {0, true, true, {}, false, false, 0},
             {1, true, false, {{0, "switchAtk", 0}}, true, false, 3},
             {1, false, true, {}, false, true, 3},
             {2, false, true, {{0, "switchDps", 0}}, false, true, 3},
             {2, true, false, {}, true, false, 3},
             {3, true, false, {}, true, false, 3},
             {-1, false, true, {}, false, true, 3},
         }) {
        SCOPED_TRACE(c.state);
        Battle b;
        b.meter->DpsGO->setActive(c.dpsShown);
        b.meter->AtkGO->setActive(c.atkShown);
        // Both counters start from 3 so that a reset can be told from counters that were left
        // alone.
        b.meter->killCount = b.meter->lastKillCount = 3;
        b.meter->switchState(c.state);
        EXPECT_EQ(b.meterAnimator->plays(), c.plays);
        EXPECT_EQ(b.meter->DpsGO->activeSelf(), c.dpsAfter);
        EXPECT_EQ(b.meter->AtkGO->activeSelf(), c.atkAfter);
        EXPECT_EQ(b.meter->killCount, c.killCount);
        EXPECT_EQ(b.meter->lastKillCount, c.killCount);
    }
}

TEST(DPSManager, ASecondKillWithinTwoSecondsWithoutAHitTakenShowsACombo) {
    struct Case {
        const char* name;
        int gap;  // frames of kFrame from the first kill to the second
        bool hitTaken;
        int combo;
    };
    // The limit includes its end: 16 frames are 2.0 s and still make a combo, 17 are 2.125 s and
    // do not. A late kill, or one after a hit taken, starts a new chain at 1 instead of leaving
    // the count at 0.
    for (const auto& c :
         {Case{"one second apart", 8, false, 2}, Case{"two seconds apart", 16, false, 2},
          Case{"past two seconds", 17, false, 1}, Case{"a hit taken in between", 8, true, 1}}) {
        SCOPED_TRACE(c.name);
        Battle b(Stage_Type::Distance);
        b.player->DestroyPlanes = 1;
        // The wait is cut in two so that a hit can fall between the kills; for 17 frames that is 8
        // and 9. Both kills are noticed one frame after they are set, so the gap between them
        // stays exact.
        b.frames(c.gap / 2);
        // Health counts up from 0 with the hits taken, as the 1 in injuredNum shows, so a rise is
        // what breaks the chain.
        if (c.hitTaken) b.player->Health += 1;
        b.frames(c.gap - c.gap / 2);
        b.player->DestroyPlanes = 2;
        b.frames(1);

        EXPECT_EQ(b.meter->doubleHit, c.combo);
        EXPECT_EQ(TextOf(b.meter->killNum), "2");
        EXPECT_EQ(TextOf(b.meter->injuredNum), c.hitTaken ? "1" : "0");
        if (c.combo > 1) {
            EXPECT_EQ(TextOf(b.combo->ComboNum), "<i>2</i>");
            EXPECT_EQ(b.comboPlays(),
                      (std::vector<engine::Animator::PlayRecord>{{kComboLayer, "ShowCombo", 0}}));
        } else {
            EXPECT_TRUE(b.comboPlays().empty());
        }
    }
}

TEST(DPSManager, AShownComboClosesOnAHitTakenTwoSecondsAfterTheLastKillOrOutsideTheApproach) {
    struct Case {
        const char* name;
        void (*change)(Battle&);
        int framesOpen;  // frames after the change that it is still shown
    };
    // Without a further kill the combo is open for 15 frames, 1.875 s, and closes on the
    // sixteenth, at 2.0 s. A kill noticed in that same frame would still extend it, so kills have
    // to be looked at before the time limit.
    for (const auto& c :
         {Case{"a hit taken", [](Battle& b) { b.player->Health += 1; }, 0},
          Case{"no further kill", [](Battle&) {}, 15},
          Case{"the shield stage", [](Battle& b) { b.stage->state = Stage_Type::Shield; }, 0}}) {
        SCOPED_TRACE(c.name);
        Battle b(Stage_Type::Distance);
        b.player->DestroyPlanes = 1;
        b.frames(1);
        b.player->DestroyPlanes = 2;
        b.frames(1);
        ASSERT_TRUE(b.combo->isShow);

        c.change(b);
        // With 0 frames no tick runs, so the next check shows that the change alone does not close
        // the combo; the following frame does.
        b.frames(c.framesOpen);
        EXPECT_TRUE(b.combo->isShow);
        b.frames(1);
        EXPECT_FALSE(b.combo->isShow);
        EXPECT_EQ(b.comboPlays().back(), (engine::Animator::PlayRecord{kComboLayer, "CloseCombo", 0}));
        // Closing during the approach also clears the chain, so the third kill counts as 1 and not
        // 3. The shield case is left out because its stage no longer builds combos.
        if (b.stage->state == Stage_Type::Distance) {
            EXPECT_EQ(b.meter->doubleHit, 0);
            b.player->DestroyPlanes = 3;
            b.frames(1);
            EXPECT_EQ(b.meter->doubleHit, 1);
        }
    }
}

}  // namespace
