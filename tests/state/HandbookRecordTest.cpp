// The handbook record: fragments filling the constellations in table order with the buffs of the filled
// ones, planets and airships entered, saved and restored; and the handbook screen's page switcher.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/HUDController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "galaxy/HandBookUI.h"
#include "state/GalaxyMapManage.h"
#include "state/HandBookManager.h"
#include "state/RewardsGame.h"
#include "ui/MainWindow_UI.h"

namespace {

using rewards_game::RewardsGame;

// Looks the instance up on each call, because a restart replaces it. It must not be called before
// the game has started.
GalaxyMapManage& Handbook() {
    return *GalaxyMapManage::_instance;
}

TEST(HandbookRecord, FragmentsFillTheConstellationsInTableOrder) {
    using Buffs = std::map<DataStruct::Buff_Type, float>;
    // In this table 1001 takes 3 fragments, 1002 takes 5 and 1003 takes 4.
    struct Case {
        int fragments;
        std::map<int, int> filled;
        Buffs buffs;  // only the constellations filled to their last fragment grant theirs
    };
    // With 7 fragments, 3 fill 1001 and 4 go to 1002, which is one short, so only 1001's 0.05
    // counts. The eighth fills 1002, whose 0.10 adds to the same kind for 0.15, and 1003 is then
    // listed with 0. At 12, 1003 is full too and brings a second kind.
    const std::vector<Case> cases = {
        {0, {{1001, 0}}, {}},
        {7, {{1001, 3}, {1002, 4}}, {{DataStruct::TAP_DAMAGE, 0.05f}}},
        {8, {{1001, 3}, {1002, 5}, {1003, 0}}, {{DataStruct::TAP_DAMAGE, 0.15f}}},
        {9, {{1001, 3}, {1002, 5}, {1003, 1}}, {{DataStruct::TAP_DAMAGE, 0.15f}}},
        {12,
         {{1001, 3}, {1002, 5}, {1003, 4}},
         {{DataStruct::TAP_DAMAGE, 0.15f}, {DataStruct::PLANE_DAMAGE, 0.2f}}},
    };
    RewardsGame game;
    game.start();
    // One game runs through all the cases, so each update has to rebuild the buffs from nothing.
    // If the 0.05 of the 7-fragment case were carried over, the next case would come out above
    // 0.15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragments);
        Handbook()._save_data.GalaxyMapNumber = c.fragments;
        Handbook().UpdateGalaxyMap();
        ASSERT_TRUE(Handbook().GetGalaxyMapData());
        EXPECT_EQ(*Handbook().GetGalaxyMapData(), c.filled);
        ASSERT_TRUE(Handbook()._galaxyMapBuff);
        ASSERT_EQ(Handbook()._galaxyMapBuff->size(), c.buffs.size());
        for (const auto& [kind, amount] : c.buffs)
            EXPECT_FLOAT_EQ(Handbook()._galaxyMapBuff->at(kind), amount);
    }
}

TEST(HandbookRecord, AFreshPlayerHasNoMapAndEntriesAreKeptAcrossARestart) {
    RewardsGame game;
    game.start();
    // Until a map is built the pointer is null, which is not the same as the zero-fragment map
    // above; callers have to test it before use.
    EXPECT_FALSE(Handbook().GetGalaxyMapData());
    EXPECT_FALSE(Handbook()._galaxyMapBuff);
    EXPECT_EQ(Handbook().IsFindOrUnlockAriShip(11), 0);

    // The result says whether the planet was there before the call: false the first time, true for
    // the repeat, which adds no second entry.
    EXPECT_FALSE(Handbook().AddPlanetIllustrated(1002));
    EXPECT_TRUE(Handbook().AddPlanetIllustrated(1002));
    // Despite its name this call changes the record: it enters the airship when it is not there
    // yet, so asking twice gives false and then true.
    EXPECT_FALSE(Handbook().IsFindAirShip(11));
    EXPECT_TRUE(Handbook().IsFindAirShip(11));
    EXPECT_EQ(Handbook().IsFindOrUnlockAriShip(11), 1);
    Handbook().AddAirShipIllustrated(12);
    for (int i = 0; i < 4; ++i) Handbook().AddGalaxyMapFragment();
    // Three of the four fragments fill 1001, and the fourth is the first of 1002.
    EXPECT_EQ(Handbook().GetGalaxyMapData()->at(1002), 1);

    game.restartAfter(0);
    EXPECT_EQ(Handbook()._save_data._planet_list, (std::vector<int>{1002}));
    EXPECT_EQ(Handbook().IsFindOrUnlockAriShip(11), 1);
    // The states are 0 for not entered, 1 for found and 2 for an airship put in by
    // AddAirShipIllustrated.
    EXPECT_EQ(Handbook().IsFindOrUnlockAriShip(12), 2);
    EXPECT_TRUE(Handbook().IsAddIllustrated(2, 1002));
    EXPECT_TRUE(Handbook().IsAddIllustrated(3, 12));
    // The first argument picks the list: 2 is planets, 3 is airships. The planet's id must not be
    // found under another kind.
    EXPECT_FALSE(Handbook().IsAddIllustrated(1, 1002));
    ASSERT_TRUE(Handbook().GetGalaxyMapData()) << "the map is built from the saved record";
    EXPECT_EQ(Handbook().GetGalaxyMapData()->at(1001), 3);
    EXPECT_EQ(Handbook()._galaxyMapBuff->at(DataStruct::TAP_DAMAGE), 0.05f);
}

TEST(HandBookScreen, OpeningAndClosingRestoresTheMainWindow) {
    RewardsGame game;
    game.test.writeAsset("Xml/文本表.xml", R"(<Root><HandBook>
<row ID="airName" Chinese="飞船图鉴" English="Airship Atlas"/>
<row ID="counselorName" Chinese="顾问图鉴" English="Counselor Atlas"/></HandBook><Achievement>
<row ID="airshipHUD" Chinese="飞船" English="Airships"/>
<row ID="AliensHUD" Chinese="外星人" English="Aliens"/></Achievement></Root>)");
    game.start();
    auto& engine = game.engine();
    auto& window = engine.createObject("MainWindow").addComponent<MainWindow_UI>();
    auto& canvas = engine.createObject("MainCanvas").addComponent<engine::Canvas>();
    auto& screen = engine.createObject("HandBook");
    auto& pages = screen.addComponent<HandBookManager>();
    auto page = [&](const char* name) { return engine.createObject(name, &screen).handle(); };
    pages.sceneGO = page("scene");
    pages.infoGO = page("info");
    pages.achievementGO = page("achievement");
    pages.modelGO = page("model");
    pages.achievementRedPoint = page("redPoint");
    pages.MainCavanse = canvas.gameObject().handle();
    auto& info = engine.createObject("HandBookUI").addComponent<HandBookUI>();
    info.title = engine.createObject("title").handle();
    info.title->addComponent<engine::Text>();

    // Two text panels, each with its animator and its typing and finished texts.
    for (const int type : {2, 3}) {
        engine::GameObject& panel = engine.createObject("HUD", &screen);
        panel.addComponent<engine::Animator>();
        auto& hud = panel.addComponent<HUDController>();
        hud.type = type;
        for (engine::ObjectHandle* text : {&hud.hudTxt, &hud.hudTxt2}) {
            *text = engine.createObject("text", &panel).handle();
            (*text)->addComponent<engine::Text>().text = "left over";
        }
        pages.HUDList.push_back(&hud);
    }
    // The panels fetch their description during a frame, so one has to pass before desc can be
    // checked.
    engine.tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(pages.HUDList[0]->desc, "Airships");

    pages.ShowHandbook();
    // Opening plays each panel's loop exactly once and clears both of its texts.
    for (const HUDController* hud : pages.HUDList) {
        const auto& plays = hud->gameObject().getComponent<engine::Animator>()->plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].state, "HUDLoop" + std::to_string(hud->type));
        EXPECT_EQ(engine::componentOf<engine::Text>(hud->hudTxt)->text, "");
        EXPECT_EQ(engine::componentOf<engine::Text>(hud->hudTxt2)->text, "");
    }
    EXPECT_TRUE(window.is_OpenOtherWindow);
    EXPECT_FALSE(window.is_inMainLayer);
    // The main canvas is only disabled while the screen is open, so closing can enable it again.
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(pages.sceneGO->activeSelf());
    EXPECT_FALSE(pages.infoGO->activeSelf());

    // Page type 1 takes its title from the airName row. The scene page gives way to the info page,
    // so only one of the two is shown.
    pages.ShowInfo(1);
    EXPECT_FALSE(pages.sceneGO->activeSelf());
    EXPECT_TRUE(pages.infoGO->activeSelf());
    EXPECT_EQ(info.type, 1);
    EXPECT_EQ(engine::componentOf<engine::Text>(info.title)->text, "Airship Atlas");

    // The red point is set during a frame, so its state is checked only after one has passed.
    engine.tick(engine::Engine::kHeadlessStep);
    EXPECT_FALSE(pages.achievementRedPoint->activeSelf()) << "nothing to claim";

    pages.OnClose();
    EXPECT_FALSE(window.is_OpenOtherWindow);
    EXPECT_TRUE(window.is_inMainLayer);
    EXPECT_TRUE(canvas.enabled());
    EXPECT_FALSE(screen.activeSelf());
}

}  // namespace
