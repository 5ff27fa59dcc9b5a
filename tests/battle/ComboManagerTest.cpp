/*
 * Checks the combo counter: its show and close animations on the main canvas, the count text, and
 * the word that pops up at certain counts. ComboScene builds the canvas, the main window and the
 * two text objects by hand and ticks once before a test begins. The tests then call the manager
 * directly and advance the engine to follow the timing of the pop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ComboManager.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Text.h"
#include "support/TestEngine.h"
#include "ui/MainWindow_UI.h"

namespace {

using testing_support::TestEngine;

// The combo counter under the main canvas, its level word hidden as the scene leaves it.
struct ComboScene {
    TestEngine t;
    engine::Animator* canvas = nullptr;
    ComboManager* combo = nullptr;
    engine::GameObject* level = nullptr;

    ComboScene() {
        engine::Engine& e = t.engine();
        engine::GameObject& canvasObject = e.createObject("Canvas");
        canvas = &canvasObject.addComponent<engine::Animator>();
        // The main window holds the handle of the animated canvas, and it is on this canvas that
        // the combo animations are recorded.
        e.createObject("MainWindow_UI").addComponent<MainWindow_UI>().Canvas_An = canvasObject.handle();
        engine::GameObject& comboObject = e.createObject("Combo", &canvasObject);
        combo = &comboObject.addComponent<ComboManager>();
        engine::GameObject& count = e.createObject("ComboNum", &comboObject);
        count.addComponent<engine::Text>();
        combo->ComboNum = count.handle();
        level = &e.createObject("ComboLevel", &comboObject);
        level->addComponent<engine::Text>();
        // Hidden from the outset, so a test that finds the word active knows that a pop has shown
        // it.
        level->setActive(false);
        combo->ComboLevel = level->handle();
        // The handles are set before this first tick, so the components meet a complete scene when
        // they first run.
        e.tick(engine::Engine::kHeadlessStep);
    }
    std::string text(const engine::ObjectHandle& handle) const {
        return engine::componentOf<engine::Text>(handle)->text;
    }
};

// Closing a closed counter or showing a shown one must not replay the animation. Five calls
// therefore leave only two records.
TEST(ComboManager, ShowAndClosePlayOnTheCanvasComboLayerOnlyWhenTheyChangeIt) {
    ComboScene s;
    const size_t before = s.canvas->plays().size();  // the main window's own entry
    s.combo->CloseCombo();
    s.combo->ShowCombo();
    s.combo->ShowCombo();
    EXPECT_TRUE(s.combo->isShow);
    s.combo->CloseCombo();
    s.combo->CloseCombo();
    EXPECT_FALSE(s.combo->isShow);
    // Skips what was recorded during set-up and copies only the plays caused by this test.
    const std::vector<engine::Animator::PlayRecord> plays(
        s.canvas->plays().begin() + static_cast<long>(before), s.canvas->plays().end());
    EXPECT_EQ(plays,
              (std::vector<engine::Animator::PlayRecord>{{14, "ShowCombo", 0}, {14, "CloseCombo", 0}}));
}

TEST(ComboManager, TheCountIsShownInItalicsAndEveryFourthUpToSixteenPopsItsLevelWord) {
    struct Case {
        int combo;
        const char* word;  // nullptr: no pop
        float scale;
    };
    // The counts next to the range matter as well: 3 is not a multiple of four, and 20 is one but
    // lies past the last word at 16.
    for (const auto& c : {Case{3, nullptr, 0}, Case{4, "Good", 1.0f}, Case{8, "Great", 1.15f},
                          Case{12, "Crazy", 1.3f}, Case{16, "Amazing", 1.5f}, Case{20, nullptr, 0}}) {
        SCOPED_TRACE(c.combo);
        ComboScene s;
        s.combo->SetComboNum(c.combo);
        EXPECT_EQ(s.combo->combo, c.combo);
        EXPECT_EQ(s.text(s.combo->ComboNum), "<i>" + std::to_string(c.combo) + "</i>");
        if (!c.word) {
            EXPECT_FALSE(s.level->activeSelf());
            EXPECT_EQ(s.text(s.combo->ComboLevel), "");
            continue;
        }
        EXPECT_EQ(s.text(s.combo->ComboLevel), c.word);
        EXPECT_TRUE(s.level->activeSelf());
        // The pop starts from nothing, so right after the call the word is active but still has no
        // size.
        EXPECT_EQ(s.level->transform().localScale(), glm::vec3(0.0f));
        // Grown by 0.2 s, held until 0.7 s, gone by 0.9 s.
        s.t.engine().runFor(0.3);
        EXPECT_TRUE(s.level->activeSelf());
        EXPECT_EQ(s.level->transform().localScale(), glm::vec3(c.scale));
        // The samples fall at 0.3 s and 0.65 s, both inside the hold from 0.2 s to 0.7 s, and then
        // at 1.0 s, after the word has gone.
        s.t.engine().runFor(0.35);
        EXPECT_EQ(s.level->transform().localScale(), glm::vec3(c.scale));
        s.t.engine().runFor(0.35);
        EXPECT_FALSE(s.level->activeSelf());
        EXPECT_EQ(s.level->transform().localScale(), glm::vec3(0.0f));
    }
}

// The pop for 8 begins at 0.5 s, while the word for 4 is still held. A leftover timer of the first
// pop would hide the new word too early.
TEST(ComboManager, ANewLevelRestartsThePopOfTheWordStillShowing) {
    ComboScene s;
    s.combo->SetComboNum(4);
    s.t.engine().runFor(0.5);
    s.combo->SetComboNum(8);
    // The first pop would have hidden the word at 0.9 s.
    s.t.engine().runFor(0.6);
    // This is 1.1 s after the first pop began but 0.6 s into the second, so the word must be at
    // its full 1.15 scale.
    EXPECT_EQ(s.text(s.combo->ComboLevel), "Great");
    EXPECT_TRUE(s.level->activeSelf());
    EXPECT_EQ(s.level->transform().localScale(), glm::vec3(1.15f));
    // Now 1.0 s into the second pop, past its end at 0.9 s.
    s.t.engine().runFor(0.4);
    EXPECT_FALSE(s.level->activeSelf());
}

}  // namespace
