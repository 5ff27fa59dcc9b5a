/*
 * Builds the object trees of the achievement toast and the handbook: widgets are created under
 * their parents, their handles are stored in the component that drives them, and buttons and
 * animation ends are wired to that component's methods. The buttons and the toast's animation end
 * go through the static instances and test them for null at call time, so a press does nothing
 * when no instance exists. State names set here must agree with the names the components play.
 */
#include "rewards/AchievementScene.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ListView.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementLayer.h"
#include "rewards/AchievementWindow.h"
#include "rewards/CardScreenScene.h"
#include "state/HandBookManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/Widgets.h"

namespace {

// The lengths of the animations whose ends the code waits for.
constexpr double kToastShown = 2.5;
constexpr double kRowSlide = 0.5;
constexpr double kPageAnimation = 0.3;
constexpr int kFlyingCoins = 5;

// Called by the list's row factory, so it sets up only what is the same in every row; what belongs
// to one entry comes later, when the list binds the row to an index.
engine::GameObject& BuildRow(engine::Engine& engine, engine::GameObject& content) {
    engine::GameObject& row = Widget(engine, "AchievementItem", content);
    auto& animator = row.addComponent<engine::Animator>();
    for (const char* state : {"NextAchievement", "CompleteAchievement"})
        animator.setStateLength(state, kRowSlide);
    auto& item = row.addComponent<AchievementItem>();
    engine::GameObject& move = Widget(engine, "moveGO", row);
    item.moveGO = move.handle();
    // Pairs each Image field with its object name through a pointer to member, so one loop creates
    // the widgets and stores their handles. The children are created in this order.
    const std::pair<engine::ObjectHandle AchievementItem::*, const char*> images[] = {
        {&AchievementItem::bg, "bg"},
        {&AchievementItem::iconBg, "iconBg"},
        {&AchievementItem::icon, "icon"},
        {&AchievementItem::barBg, "barBg"},
        {&AchievementItem::bar, "bar"},
        {&AchievementItem::rewardBg, "rewardBg"},
        {&AchievementItem::Img_reward, "Img_reward"}};
    for (const auto& [field, name] : images) item.*field = ImageWidget(engine, name, move).handle();
    item.txt_name = TextWidget(engine, "txt_name", move).handle();
    item.txt_desc = TextWidget(engine, "txt_desc", move).handle();
    item.rewardNum = TextWidget(engine, "rewardNum", move).handle();
    // The stamp and the claimable marker start hidden; receiveTxt is a child of the marker and so
    // appears and disappears with it.
    item.complete = Hidden(ImageWidget(engine, "complete", move)).handle();
    engine::GameObject& receive = Hidden(Widget(engine, "receiveGO", move));
    item.receiveGO = receive.handle();
    item.receiveTxt = TextWidget(engine, "receiveTxt", receive).handle();
    item.getBtn = ButtonWidget(engine, "getBtn", move).handle();
    const std::string prefix = "TreasureBox_UI/Achievement/";
    // The suffix equals the list index, so a row's state picks its picture directly: state 1 takes
    // bg_1 and iconBg_1.
    for (const char* state : {"0", "1", "2"}) {
        item.bgList.push_back(prefix + "bg_" + state);
        item.iconBgList.push_back(prefix + "iconBg_" + state);
    }
    // These names count from 1 but the list from 0: reward type 2 is reward_2 at index 1.
    for (const char* reward : {"1", "2", "3"}) item.rewardImgList.push_back(prefix + "reward_" + reward);
    item.materialList = {MainWindow_UI::kNormalMaterial, "UI/Gray"};
    item.colorDescList = {{0.35f, 0.75f, 0.68f, 1.0f}, {0.55f, 0.54f, 0.55f, 1.0f}};
    item.completeList = {prefix + "complete_cn", prefix + "complete_en"};
    return row;
}

engine::GameObject& BuildAchievementPage(engine::Engine& engine, engine::GameObject& book,
                                         engine::Animator& bookAnimator) {
    engine::GameObject& page = Hidden(Widget(engine, "AchievementLayer", book));
    // Must stay equal to kCoinFlight in AchievementLayer.cpp, which times the hiding of the coins.
    page.addComponent<engine::Animator>().setStateLength("GoldStart2", 1.0);
    engine::GameObject& listObject = Widget(engine, "ListView", page);
    auto& list = listObject.addComponent<engine::ListView>();
    list.content = Widget(engine, "Content", listObject).handle();
    // The lambda keeps a reference to the engine, so the engine must outlive the list.
    list.setRowFactory(
        [&engine](engine::GameObject& content) -> engine::GameObject& { return BuildRow(engine, content); });
    auto& layer = page.addComponent<AchievementLayer>();
    layer.listView = listObject.handle();
    layer.animator = page.handle();
    engine::GameObject& coins = Hidden(Widget(engine, "anmParent", page));
    for (int k = 0; k < kFlyingCoins; ++k) ImageWidget(engine, "Coin", coins);
    layer.anmParent = coins.handle();
    layer.sp_gold = "TreasureBox_UI/Achievement/gold";
    layer.sp_demond = "TreasureBox_UI/Achievement/diamond";
    engine::GameObject& close = ButtonWidget(engine, "CloseBtn", page);
    close.getComponent<engine::Button>()->onClick([] {
        if (AchievementLayer::_instance) AchievementLayer::_instance->OnClose();
    });
    // The card screen is a child of the page but is given the handbook's animator, not the page's.
    layer.CarPlane = BuildCardScreen(engine, page, bookAnimator, "CloseChest").handle();
    return page;
}

}  // namespace

void BuildAchievementToast(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& toast = ImageWidget(engine, "AchievementWindow", canvas);
    auto& animator = toast.addComponent<engine::Animator>();
    animator.setStateLength("ShowAchievementWindow", kToastShown);
    // This end event drives the queue: PlayFinish drops the announced id and leaves the state,
    // which lets the next one start.
    animator.onStateEnd("ShowAchievementWindow", [] {
        if (AchievementWindow::_instace) AchievementWindow::_instace->PlayFinish();
    });
    toast.addComponent<engine::Button>().onClick([] {
        if (AchievementWindow::_instace) AchievementWindow::_instace->GoToAchievementLayer();
    });
    auto& window = toast.addComponent<AchievementWindow>();
    window.achievementI18n = TextWidget(engine, "achievementI18n", toast).handle();
    window.achievementName = TextWidget(engine, "achievementName", toast).handle();
    window.achievementIcon = ImageWidget(engine, "achievementIcon", toast).handle();
}

engine::GameObject& BuildHandBookScreen(engine::Engine& engine, engine::GameObject& mainCanvas) {
    engine::GameObject& book = Hidden(engine.createObject("HandBook"));
    book.addComponent<engine::Canvas>();
    auto& animator = book.addComponent<engine::Animator>();
    auto& switcher = book.addComponent<HandBookManager>();
    switcher.MainCavanse = mainCanvas.handle();
    engine::GameObject& close = ButtonWidget(engine, "CloseBtn", book);
    close.getComponent<engine::Button>()->onClick([] {
        if (HandBookManager::_instance) HandBookManager::_instance->OnClose();
    });
    engine::GameObject& page = BuildAchievementPage(engine, book, animator);
    switcher.achievementGO = page.handle();
    animator.setStateLength("CloseAchievement", kPageAnimation);
    // The page stays visible while it closes and is hidden only when the state ends. The handler
    // keeps a handle, not a reference, to the page.
    animator.onStateEnd("CloseAchievement", [handle = page.handle()] { SetShown(handle, false); });
    return book;
}
