/*
 * Builds the main scene's object tree in one call and wires it together. Most widgets come first,
 * under the canvas; the controllers MainWindow_UI, UIScene and UIManagerData follow and receive
 * handles to them, so a widget has to exist before it is handed over. Larger parts such as the
 * chest bar, the handbook, the upgrade screen and the battle are added by their own builders, some
 * of which take a controller as an argument. Control comes back later through button presses and
 * animation ends, whose callbacks reach controllers made further down through static instance
 * pointers that are checked for null.
 */
#include "ui/MainScene.h"

#include "battle/BattleScene.h"
#include "battle/DiamondDrop.h"
#include "battle/Fps_Display.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "rewards/AchievementScene.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/ChestScene.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "rewards/RewardWidgets.h"
#include "tutorial/Guide.h"
#include "ui/AddListener.h"
#include "ui/AnimtionEvent.h"
#include "ui/CavasScalerContrller.h"
#include "ui/DeveloperBuild.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIFit.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"
#include "ui/UpgradeScreenScene.h"
#include "ui/Widgets.h"

namespace {

// The lengths of the interface animations whose ends the code waits for.
constexpr double kWindowAnimation = 0.3;
constexpr double kPanelClose = 0.5;
// Used for both ADStart and ADEnd, so the notice takes as long to come as to go.
constexpr double kAdNotice = 0.5;
constexpr double kButtonClick = 0.2;

// The frame-rate overlay and the gliding test picture that the E key puts back.
void BuildDeveloperAids(engine::Engine& engine, engine::GameObject& canvas) {
    engine.createObject("Fps_Display").addComponent<Fps_Display>();
    engine::GameObject& drop = Widget(engine, "DiamondDrop", canvas);
    auto& diamond = drop.addComponent<DiamondDrop>();
    // DiamondDrop works on handles to its own two children, so both are made under it before
    // anything runs.
    diamond.MoveObj = ImageWidget(engine, "MoveObj", drop).handle();
    diamond.center = Widget(engine, "center", drop).handle();
}

}  // namespace

// The order of the calls carries meaning here. Among overlapping buttons the one made later takes
// the press, so moving a full-screen button changes what can be pressed. Parts that must not show
// at first are made through Hidden or switched off once they are set up, and are shown later by
// whoever holds their handle.
void BuildMainScene(engine::Engine& engine) {
    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& canvasAnimator = canvas.addComponent<engine::Animator>();
    // CloseWindow needs its length because the pop-ups are closed at its end, by the callback
    // registered below once they exist.
    for (const char* state : {"OpenWindow", "CloseWindow"})
        canvasAnimator.setStateLength(state, kWindowAnimation);
    canvasAnimator.setStateLength("CloseNextPlanet", kPanelClose);
    // The panel's closing animation hides its parts at its end.
    canvasAnimator.onStateEnd("CloseNextPlanet", [] {
        // UIManagerData is created near the end of this function, so it is looked up when the
        // animation ends and not captured here.
        if (UIManagerData::Instence) UIManagerData::Instence->CloseNextPlane_An();
    });
    // Fitted once the canvas is wired.
    engine::GameObject& scaler = Hidden(engine.createObject("CavasScalerContrller", &canvas));
    scaler.addComponent<CavasScalerContrller>().Canvas_main = canvas.handle();
    scaler.setActive(true);

    engine::GameObject& background = engine.createObject("Background");
    background.addComponent<engine::Animator>();
    engine::GameObject& fitter = Hidden(Widget(engine, "UIFit", background));
    auto& fit = fitter.addComponent<UIFit>();
    // The name comes from the slot's distance to BG_01: BG_03 lies two handles further, and 2 + 1
    // gives "BG_03". The five handles therefore have to stay next to each other and in this order
    // in UIFit.
    for (engine::ObjectHandle* slot : {&fit.BG_01, &fit.BG_02, &fit.BG_03, &fit.BG_04, &fit.BG_05}) {
        const std::string name = "BG_0" + std::to_string(slot - &fit.BG_01 + 1);
        *slot = ImageWidget(engine, name.c_str(), background).handle();
    }
    // Switched on only now, so that UIFit finds its five pictures already set.
    fitter.setActive(true);

    engine::GameObject& coinText = TextWidget(engine, "CoinText", canvas);
    engine::GameObject& diamondText = TextWidget(engine, "DiamondText", canvas);
    engine::GameObject& planetBar = ImageWidget(engine, "NumberProgressBar", canvas);
    // The bar starts empty; UIScene gets its handle below.
    planetBar.getComponent<engine::Image>()->setFillAmount(0);
    engine::GameObject& planetBarText = TextWidget(engine, "StartsNumberText", canvas);

    engine::GameObject& goldParent = Widget(engine, "ChangeGoldParent", canvas);
    engine::GameObject& goldTemplate = TextWidget(engine, "ChangeGoldText", goldParent);
    goldTemplate.addComponent<engine::Animator>().setStateLength("ChangeGold", 1.0);
    // The text stays inactive as a template. UIScene receives it together with its parent, and the
    // length of its animation is already set on it.
    goldTemplate.setActive(false);

    engine::GameObject& numberParent = Widget(engine, "LowerNumberParent", canvas);
    engine::GameObject& numberTemplate = TextWidget(engine, "LowerNumberText", numberParent);
    numberTemplate.addComponent<engine::Animator>().setStateLength("PeopleNumber", 1.0);
    // Kept inactive for the same reason as the gold text above, with its own parent and animation.
    numberTemplate.setActive(false);

    engine::GameObject& bottom = Widget(engine, "bottomGO", canvas);
    bottom.addComponent<engine::Animator>();
    engine::GameObject& settingBtn = ButtonWidget(engine, "SettingBtn", canvas);
    engine::GameObject& galaxyBtn = ButtonWidget(engine, "GalaxyBtn", bottom);
    engine::GameObject& skillList = Widget(engine, "bottomSkillList", bottom);
    engine::GameObject& upGradeLayer = ButtonWidget(engine, "bt_upGradeLayer", bottom);
    engine::GameObject& newGuide = Hidden(ImageWidget(engine, "sp_newGuide", upGradeLayer));
    engine::GameObject& bigUpgrade = ButtonWidget(engine, "upGradeBigBtn", canvas);
    engine::GameObject& readyUpgrade = ImageWidget(engine, "sp_readyUpGrade", bigUpgrade);
    engine::GameObject& upgradeCount = TextWidget(engine, "tx_upGradeNumber", bigUpgrade);
    engine::GameObject& projectLevel = TextWidget(engine, "tx_Level", bigUpgrade);
    engine::GameObject& smallUpgrade = ButtonWidget(engine, "bt_smallUpGrade", canvas);

    engine::GameObject& skillBar = Widget(engine, "SkillBar2", canvas);
    // The pop-ups over their mask, which covers the screen and is made first, so a pop-up's own buttons
    // take the presses over it.
    engine::GameObject& popups = Widget(engine, "PopUp", canvas);
    engine::GameObject& mask = Hidden(ButtonWidget(engine, "Box_Mask", popups));
    auto& maskControl = mask.addComponent<BoxMaskControl>();
    // The rectangle is taken from the screen size at build time; nothing here updates it if the
    // size changes later.
    mask.getComponent<engine::Button>()->screenRect = engine::ScreenRect{{0, 0}, engine.screenSize()};
    // The captured control sits on the same object as the button that calls it, so the reference
    // lasts as long as the button does.
    mask.getComponent<engine::Button>()->onClick([&maskControl] { maskControl.Close(); });
    auto& popupEvents = canvas.addComponent<AnimtionEvent>();
    popupEvents.PopUp = popups.handle();
    // The pop-ups are closed when the closing animation ends, not when it starts, so they stay in
    // view while it plays.
    canvasAnimator.onStateEnd("CloseWindow", [&popupEvents] { popupEvents.CloseAllPopup(); });

    // The video overlay covers the screen: a tap reaches nothing under it and takes the failure notice away.
    engine::GameObject& adMask = Hidden(Widget(engine, "AD_Mask", canvas));
    auto& adTap = adMask.addComponent<engine::Button>();
    // Made after the pop-ups, so this button also takes the presses over their buttons while the
    // overlay shows.
    adTap.screenRect = engine::ScreenRect{{0, 0}, engine.screenSize()};
    adTap.onClick([] {
        if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->ADFailedClick();
    });
    auto& adAnimator = adMask.addComponent<engine::Animator>();
    engine::GameObject& adWait = Widget(engine, "Wait_AD", adMask);
    // Only the failure notice is hidden by itself. The waiting sign is left active and so appears
    // as soon as the overlay is switched on.
    engine::GameObject& adFailed = Hidden(Widget(engine, "AD_Failed", adMask));
    for (const char* state : {"ADStart", "ADEnd"}) adAnimator.setStateLength(state, kAdNotice);

    engine::GameObject& popupTexts = Widget(engine, "PopupTexts", canvas);
    BuildBuffPopUp(engine, canvas, popups);
    BuildEventWindows(engine, canvas);

    engine::GameObject& conquest = Widget(engine, "SuccessAndNextPlane", canvas);
    conquest.addComponent<engine::Animator>();
    // Only the panel inside is hidden. The parent with the Animator stays active, and UIScene
    // holds the parent while UIManagerData holds the panel.
    engine::GameObject& panel = Hidden(Widget(engine, "NextPlanetRoot", conquest));
    engine::GameObject& flash = ImageWidget(engine, "FlashPunker", panel);
    engine::GameObject& successPicture = ImageWidget(engine, "SuccessImage", panel);
    engine::GameObject& succesImage = Hidden(Widget(engine, "SuccesImage", panel));
    engine::GameObject& overPlane = Hidden(Widget(engine, "OverPlane", panel));
    engine::GameObject& nextButton = Hidden(ButtonWidget(engine, "NextButton", panel));
    TextWidget(engine, "Text", nextButton);
    engine::GameObject& boxLayer = Hidden(Widget(engine, "BoxLayer", panel));
    engine::GameObject& boxImg = ImageWidget(engine, "BoxImg", boxLayer);
    engine::GameObject& winImg = Hidden(Widget(engine, "winImgGO", panel));
    // A sibling of the panel and not its child, so the planet's details can show while the panel
    // is hidden. Both this object and PlanetInfo inside it start hidden, so both have to be
    // switched on.
    engine::GameObject& infoCanvas = Hidden(Widget(engine, "PlanetInfoCanvas", conquest));
    engine::GameObject& planetInfo = Hidden(Widget(engine, "PlanetInfo", infoCanvas));
    // Unlike the conquest panel, this picture starts active; UIManagerData receives its handle
    // below.
    engine::GameObject& blackMask = ImageWidget(engine, "blackMask", canvas);

    engine::GameObject& summary = Widget(engine, "DistanceResult", canvas);
    // The component sits on the outer object and only the Panel inside is switched off, so
    // DistanceResult stays active while its window is closed.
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
    // Makes one widget for each slot ConquerFailed declares, so a change in the number of offers
    // needs no change here.
    for (auto& offer : failedWindow.offers) offer = Widget(engine, "ChestOffer", failedPanel).handle();
    engine::GameObject& failedClose = Widget(engine, "CloseBtn", failedPanel);
    failedClose.addComponent<engine::Button>();
    failedWindow.Panel = failedPanel.handle();
    failedWindow.CloseBtn = failedClose.handle();
    // As with the flight summary, only the inner panel is switched off, and the component outside
    // it stays active.
    failedPanel.setActive(false);

    engine::GameObject& window = engine.createObject("MainWindow_UI");
    window.addComponent<engine::Animator>();
    auto& mainWindow = window.addComponent<MainWindow_UI>();
    // The window drives three separate Animators: its own, the canvas's and the background's.
    mainWindow.Updata_An = window.handle();
    mainWindow.Canvas_An = canvas.handle();
    mainWindow.BG_An = background.handle();
    mainWindow.ButtonAnimtor.states = {{"Click", kButtonClick}};
    mainWindow.Box_Mask = mask.handle();
    mainWindow.AD_Mask = adMask.handle();
    mainWindow.Wait_AD = adWait.handle();
    mainWindow.AD_Failed = adFailed.handle();
    // The red points all carry the same name, so they are told apart by their place in redList and
    // not by a search by name. The loop follows the size of the list.
    for (size_t i = 0; i < mainWindow.redList.size(); ++i)
        mainWindow.redList[i] = Hidden(Widget(engine, "RedPoint", canvas)).handle();
    // The same constant decides at the end of this function whether the developer aids are built.
    mainWindow.developerKeys = kDeveloperBuild;
    // The overlay's animation events.
    adAnimator.onStateEnd("ADStart", [] {
        if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->ADNoticeShown();
    });
    adAnimator.onStateEnd("ADEnd", [] {
        if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->ADNoticeGone();
    });

    engine::GameObject& holder = engine.createObject("UIScene");
    // From here on the scene is a holder of handles to the widgets above. The builders called
    // further down take it by reference, so it has to exist before them.
    auto& scene = holder.addComponent<UIScene>();
    scene.CoinText = coinText.handle();
    scene.DiamondText = diamondText.handle();
    scene.NumberProgressBar = planetBar.handle();
    scene.StartsNumberText = planetBarText.handle();
    scene.ChangeGoldText = goldTemplate.handle();
    scene.ChangeGoldParent = goldParent.handle();
    scene.LowerNumberText = numberTemplate.handle();
    scene.LowerNumberParent = numberParent.handle();
    scene.bottomGO = bottom.handle();
    scene.SettingBtn = settingBtn.handle();
    scene.GalaxyBtn = galaxyBtn.handle();
    scene.bottomSkillList = skillList.handle();
    scene.bt_upGradeLayer = upGradeLayer.handle();
    scene.sp_newGuide = newGuide.handle();
    scene.upGradeBigBtn = bigUpgrade.handle();
    scene.sp_readyUpGrade = readyUpgrade.handle();
    scene.tx_upGradeNumber = upgradeCount.handle();
    scene.tx_Level = projectLevel.handle();
    scene.bt_smallUpGrade = smallUpgrade.handle();
    scene.SuccessAndNextPlane = conquest.handle();
    scene.FlashPunker = flash.handle();
    scene.SuccessImage = successPicture.handle();
    // Needs both controllers, which is why the chest bar is built here and not among the canvas
    // widgets above.
    BuildChestBar(engine, canvas, mainWindow, scene);
    BuildChestPopups(engine, popups, scene);
    // Each table entry pairs a widget name with the UIScene field for its handle, so a new entry
    // there gets its text without a change here.
    for (const UIScene::PopupText& text : UIScene::kPopupTexts)
        scene.*text.widget = TextWidget(engine, text.name, popupTexts).handle();
    const std::pair<engine::ObjectHandle UIScene::*, const char*> skillBackgrounds[] = {
        {&UIScene::bg_heavyBomb, "bg_heavyBomb"},
        {&UIScene::bg_meteorShower, "bg_meteorShower"},
        {&UIScene::bg_twoPolesSkill, "bg_twoPolesSkill"},
        {&UIScene::bg_weaponSkill, "bg_weaponSkill"},
        {&UIScene::bg_nuclearBombSkill, "bg_nuclearBombSkill"},
        {&UIScene::bg_snapSkill, "bg_snapSkill"},
        {&UIScene::bg_superSkill, "bg_superSkill"},
    };
    // Each background is made hidden under the skill bar and stored through its member pointer. A
    // new skill needs a field in UIScene and a row in the table above.
    for (const auto& [field, name] : skillBackgrounds)
        scene.*field = Hidden(ImageWidget(engine, name, skillBar)).handle();

    BuildAchievementToast(engine, canvas);
    scene.HandBookGO = BuildHandBookScreen(engine, canvas).handle();

    engine::GameObject& map = engine.createObject("Galaxy3D");
    map.addComponent<Galaxy3D>();
    map.addComponent<GalaxyManager>();
    // Both map components are in place before the object is switched off, and the scene starts
    // without the map showing.
    map.setActive(false);

    engine.createObject("MusicManager").addComponent<MusicManager>();
    // Receives the parts of the conquest panel made above. The canvas's CloseNextPlanet callback
    // finds this object through its static instance.
    auto& flow = engine.createObject("UIManagerData").addComponent<UIManagerData>();
    flow.NextPlanetRoot = panel.handle();
    flow.SuccesImage = succesImage.handle();
    flow.OverPlane = overPlane.handle();
    flow.NextButton = nextButton.handle();
    flow.BoxLayer = boxLayer.handle();
    flow.BoxImg = boxImg.handle();
    flow.PlanetInfoCanvas = infoCanvas.handle();
    flow.PlanetInfo = planetInfo.handle();
    flow.winImgGO = winImg.handle();
    flow.blackMask = blackMask.handle();
    engine::ObjectHandle* effects[] = {&flow._win_effect_0, &flow._win_effect_1, &flow._win_effect_2};
    // These are made without a parent, outside the canvas, and share one name, so the three
    // handles are what tells them apart.
    for (engine::ObjectHandle* effect : effects) *effect = Hidden(engine.createObject("WinEffect")).handle();

    BuildUpgradeScreen(engine, canvas, popups, scene);
    // The upgrade button sits at the bottom left, where a click in the window reaches it.
    upGradeLayer.getComponent<engine::Button>()->screenRect = engine::ScreenRect{{40, 40}, {300, 160}};
    // AddListener is created a few lines below, so it is looked up at each press; a press while
    // there is none does nothing.
    upGradeLayer.getComponent<engine::Button>()->onClick([] {
        if (AddListener::_instance) AddListener::_instance->onUpGradeLayer(1);
    });

    engine.createObject("Guide").addComponent<Guide>();
    engine.createObject("AddListener").addComponent<AddListener>();
    // The battle is built after the interface and its controllers, with the canvas passed in for
    // its own use.
    BuildBattleScene(engine, canvas);
    if (kDeveloperBuild) BuildDeveloperAids(engine, canvas);
}
