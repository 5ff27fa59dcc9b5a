/*
 * Checks the window that offers a chest after a failed conquest, using a small hand-built scene
 * instead of the whole game. FailedWindowScene wires a ConquerFailed to a panel, a tip text, three
 * offers and a close button, and the tests then drive it through ShowLayer, the button and
 * simulated time. What it shows is made predictable by queueing numbers in the test engine's
 * random source before ShowLayer draws them. Each test builds its own scene, so no count-down
 * carries over from one to another.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "rewards/ConquerFailed.h"
#include "support/TestEngine.h"
#include "ui/MainWindow_UI.h"

namespace {

using testing_support::TestEngine;

// Only tips 1 and 4 exist here, so a case that scripts another tip number needs its row added
// first.
constexpr const char* kTexts = R"(<Root><Lost>
<Text ID="string_1" Chinese="一" English="Tip one"/>
<Text ID="string_4" Chinese="四" English="Tip four"/>
</Lost></Root>)";

// The window as the main scene has it: a panel with a tip, three chest offers and a close button.
struct FailedWindowScene {
    TestEngine t;
    MainWindow_UI* mainWindow = nullptr;
    ConquerFailed* window = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* close = nullptr;

    FailedWindowScene() {
        // The table is written before ReadTextConfig is created, so the file is there whenever the
        // component reads it.
        t.writeAsset("Xml/文本表.xml", kTexts);
        engine::Engine& e = t.engine();
        e.createObject("Texts").addComponent<ReadTextConfig>();
        mainWindow = &e.createObject("MainWindow_UI").addComponent<MainWindow_UI>();
        engine::GameObject& object = e.createObject("ConquerFailed");
        animator = &object.addComponent<engine::Animator>();
        window = &object.addComponent<ConquerFailed>();
        panel = &e.createObject("Panel", &object);
        engine::GameObject& tip = e.createObject("tipText", panel);
        tip.addComponent<engine::Text>();
        window->tipText = tip.handle();
        for (auto& offer : window->offers) offer = e.createObject("ChestOffer", panel).handle();
        engine::GameObject& button = e.createObject("CloseBtn", panel);
        close = &button.addComponent<engine::Button>();
        window->Panel = panel->handle();
        window->CloseBtn = button.handle();
        // The panel starts hidden and all handles are set before the first tick, so the window's
        // first frame finds its references in place and a visible panel later can only come from
        // ShowLayer.
        panel->setActive(false);
        e.tick(engine::Engine::kHeadlessStep);
    }
    void Run(double seconds) { t.engine().runFor(seconds); }
    std::string Tip() const { return engine::componentOf<engine::Text>(window->tipText)->text; }
    // Returns all three flags together, so a comparison catches a second offer left visible as
    // well as a wrong one.
    std::array<bool, 3> Offers() const {
        std::array<bool, 3> shown{};
        for (size_t i = 0; i < shown.size(); ++i) shown[i] = window->offers[i]->activeSelf();
        return shown;
    }
};

TEST(ConquerFailed, ShowsOneOfferAndATipDrawnUniformlyOnlyOverTheMainScreen) {
    struct Case {
        const char* name;
        int offer;
        int tip;
        std::array<bool, 3> offers;
        const char* text;
    };
    const Case cases[] = {{"the first of each", 0, 1, {true, false, false}, "Tip one"},
                          {"the last offer, tip 4", 2, 4, {false, false, true}, "Tip four"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailedWindowScene s;
        // The order of the two pushes matters: ShowLayer draws the offer first, counted from 0,
        // and then the tip, counted from 1. For the second case, 2 picks the last offer and 4
        // picks string_4.
        s.t.random().pushInt(c.offer);
        s.t.random().pushInt(c.tip);
        s.window->ShowLayer();
        EXPECT_TRUE(s.window->isShow);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_EQ(s.Offers(), c.offers);
        EXPECT_EQ(s.Tip(), c.text);
        EXPECT_EQ(s.animator->currentState(0), "ShowConquerFailed");
    }

    FailedWindowScene s;
    s.mainWindow->is_inMainLayer = false;  // another layer is on top
    s.window->ShowLayer();
    EXPECT_FALSE(s.window->isShow);
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST(ConquerFailed, ClosesAfterFiveSecondsCountedFromTheLastShow) {
    FailedWindowScene s;
    s.window->ShowLayer();
    s.Run(3);
    s.window->ShowLayer();  // the count-down starts again
    // This is 7.9 s after the first show but 4.9 s after the second; the next 0.2 s takes the
    // second count-down past 5 s.
    s.Run(4.9);
    EXPECT_TRUE(s.window->isShow);
    s.Run(0.2);
    EXPECT_FALSE(s.window->isShow);
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST(ConquerFailed, TheCloseButtonClosesAtOnceAndEndsTheCountDown) {
    FailedWindowScene s;
    s.window->ShowLayer();
    s.Run(3);
    EXPECT_TRUE(s.close->click());
    EXPECT_FALSE(s.window->isShow);
    EXPECT_FALSE(s.panel->activeSelf());
    // The first count-down had 2 s left when the button was pressed, so if it were still running
    // it would close this second showing early.
    s.window->ShowLayer();
    s.Run(4.9);  // the first count-down would have closed it at 5 s
    EXPECT_TRUE(s.window->isShow);
}

}  // namespace
