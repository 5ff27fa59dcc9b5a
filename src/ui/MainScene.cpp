#include "ui/MainScene.h"

#include "battle/BattleScene.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/SuccessPanel.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace {

engine::GameObject& Widget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    return engine.createObject(name, &parent);
}

engine::GameObject& TextWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = Widget(engine, name, parent);
    object.addComponent<engine::Text>();
    return object;
}

}  // namespace

void BuildMainScene(engine::Engine& engine) {
    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& canvasAnimator = canvas.addComponent<engine::Animator>();
    for (const char* state : {"OpenWindow", "CloseWindow"}) canvasAnimator.setStateLength(state, 0.3);

    engine::GameObject& coinText = TextWidget(engine, "CoinText", canvas);
    engine::GameObject& diamondText = TextWidget(engine, "DiamondText", canvas);

    engine::GameObject& goldParent = Widget(engine, "ChangeGoldParent", canvas);
    engine::GameObject& goldTemplate = TextWidget(engine, "ChangeGoldText", goldParent);
    goldTemplate.addComponent<engine::Animator>().setStateLength("ChangeGold", 1.0);
    goldTemplate.setActive(false);

    engine::GameObject& numberParent = Widget(engine, "LowerNumberParent", canvas);
    engine::GameObject& numberTemplate = TextWidget(engine, "LowerNumberText", numberParent);
    numberTemplate.addComponent<engine::Animator>().setStateLength("PeopleNumber", 1.0);
    numberTemplate.setActive(false);

    engine::GameObject& bottom = Widget(engine, "bottomGO", canvas);
    bottom.addComponent<engine::Animator>();

    engine::GameObject& mask = Widget(engine, "Box_Mask", canvas);
    mask.setActive(false);

    engine::GameObject& offline = Widget(engine, "OfflinePlane", canvas);
    auto& offlinePopup = offline.addComponent<BoxPlaneList>();
    offlinePopup.Offline_revenue = TextWidget(engine, "Offline_revenue", offline).handle();
    engine::GameObject& collect = Widget(engine, "Comfire", offline);
    collect.addComponent<engine::Button>();
    offlinePopup.Comfire = collect.handle();
    offline.setActive(false);

    engine::GameObject& success = Widget(engine, "SuccessPanel", canvas);
    success.setActive(false);
    auto& successPanel = success.addComponent<SuccessPanel>();
    engine::GameObject& nextPlanet = Widget(engine, "NextButton", success);
    nextPlanet.addComponent<engine::Button>();
    successPanel.NextButton = nextPlanet.handle();

    engine::GameObject& summary = Widget(engine, "DistanceResult", canvas);
    auto& flightSummary = summary.addComponent<DistanceResult>();
    engine::GameObject& summaryPanel = Widget(engine, "Panel", summary);
    engine::GameObject& summaryClose = Widget(engine, "CloseBtn", summaryPanel);
    summaryClose.addComponent<engine::Button>();
    flightSummary.Panel = summaryPanel.handle();
    flightSummary.CloseBtn = summaryClose.handle();
    summaryPanel.setActive(false);

    engine::GameObject& failed = Widget(engine, "ConquerFailed", canvas);
    failed.addComponent<engine::Animator>();
    auto& failedWindow = failed.addComponent<ConquerFailed>();
    engine::GameObject& failedPanel = Widget(engine, "Panel", failed);
    failedWindow.tipText = TextWidget(engine, "tipText", failedPanel).handle();
    for (auto& offer : failedWindow.offers) offer = Widget(engine, "ChestOffer", failedPanel).handle();
    engine::GameObject& failedClose = Widget(engine, "CloseBtn", failedPanel);
    failedClose.addComponent<engine::Button>();
    failedWindow.Panel = failedPanel.handle();
    failedWindow.CloseBtn = failedClose.handle();
    failedPanel.setActive(false);

    engine::GameObject& window = engine.createObject("MainWindow_UI");
    window.addComponent<engine::Animator>();
    auto& mainWindow = window.addComponent<MainWindow_UI>();
    mainWindow.Updata_An = window.handle();
    mainWindow.Canvas_An = canvas.handle();
    mainWindow.Box_Mask = mask.handle();

    engine::GameObject& holder = engine.createObject("UIScene");
    auto& scene = holder.addComponent<UIScene>();
    scene.CoinText = coinText.handle();
    scene.DiamondText = diamondText.handle();
    scene.ChangeGoldText = goldTemplate.handle();
    scene.ChangeGoldParent = goldParent.handle();
    scene.LowerNumberText = numberTemplate.handle();
    scene.LowerNumberParent = numberParent.handle();
    scene.bottomGO = bottom.handle();
    scene.OfflinePlane = offline.handle();
    scene.SuccessPanel = success.handle();

    engine.createObject("MusicManager").addComponent<MusicManager>();
    engine.createObject("UIManagerData").addComponent<UIManagerData>();
    engine.createObject("Guide").addComponent<Guide>();
    BuildBattleScene(engine, canvas);
}
