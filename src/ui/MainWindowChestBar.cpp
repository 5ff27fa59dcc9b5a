// The chest bar of the main window: its icons made from the save, the flight of a new chest into it and
// the shrinking of an icon whose chest has gone.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "data/ReadChestData.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "rewards/BoxAction.h"
#include "rewards/BoxList.h"
#include "rewards/ChestPicture.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/SmoothStep.h"
#include "ui/UIScene.h"

namespace {

// Seconds that FlyBox and RemoveBoxEffect wait between two steps of their loops.
constexpr double kStep = 0.02;
// FlyBox ends a flight once the copy is less than this far from its target, in the local units of
// the copy's parent, so the eased movement need not hit the target exactly.
constexpr float kArrived = 5;
constexpr float kFlightSmoothTime = 0.06f;
// Taken off the scale goal per unit of deltaTime: starting at 1, the goal reaches 0 once the
// flight's steps add up to 5.
constexpr float kFlightShrinkRate = 0.2f;
constexpr float kRowStep = 85;
constexpr int kLowestRow = 9;
// Taken off the scale at each step: 0.85, 0.70, 0.55, 0.40, 0.25. The fifth value is below
// kShrinkGone, so an icon shrinks in five steps.
constexpr float kShrinkStep = 0.15f;
constexpr float kShrinkGone = 0.3f;
constexpr int kChestAfterTransportStep = 1017;

// The two types share one place in the bar: RemoveBox drops the others before one of them gets its
// icon.
bool IsTimedGold(int chestType) {
    return chestType == ChestType::DoubleGold || chestType == ChestType::TripleGold;
}

// The frame and the chest picture (the first child) of an icon or a flying chest.
void Dress(engine::GameObject& icon, const ChestData& chest) {
    // A missing image or child is skipped, so a template with only a frame still works.
    if (auto* frame = icon.getComponent<engine::Image>()) frame->sprite = kChestFrame;
    if (!icon.children().empty())
        if (auto* picture = icon.children().front()->getComponent<engine::Image>())
            picture->sprite = ChestPicture(chest);
}

void SetAlpha(engine::GameObject& icon, float alpha) {
    if (auto* frame = icon.getComponent<engine::Image>()) frame->color.a = alpha;
    if (!icon.children().empty())
        if (auto* picture = icon.children().front()->getComponent<engine::Image>()) picture->color.a = alpha;
}

// An icon shows and takes presses, or is faded out and does not.
void SetRevealed(engine::GameObject& icon, bool revealed) {
    SetAlpha(icon, revealed ? 1.0f : 0.0f);
    if (auto* button = icon.getComponent<engine::Button>()) button->interactable = revealed;
}

}  // namespace

// Expects boxlist to be empty, since it appends without clearing. If the save holds two timed gold
// chests, the later one stays: its CloneBox finds the earlier one in boxlist and removes it from
// both bar and save.
void MainWindow_UI::InitBoxList() {
    ReadChestManage* chests = ReadChestManage::_instance;
    if (!chests) return;
    // A walk over a copy: a chest may leave the save on the way (a handbook chest, a second timed gold one).
    const std::vector<ChestData> saved = chests->GetALlChestData();
    for (const ChestData& chest : saved) {
        if (!chests->GetChestData(chest.OnceID)) continue;
        if (chest.chest_type == ChestType::Handbook)
            RemoveBoxObj(chest.OnceID, true);
        else
            CloneBox(chest, true);
    }
}

// Makes the icon and its boxlist entry together. Returns null when the scene, the template or the
// bar is missing, but RemoveBox has already run by then, so another timed gold chest is gone even
// in that case.
engine::GameObject* MainWindow_UI::CloneBox(const ChestData& owned, bool is_Init) {
    const ChestData chest = owned;  // the saved list may change under the reference
    RemoveBox(chest);
    const UIScene* scene = UIScene::_instence;
    engine::GameObject* original = scene ? scene->BoxCloneObj.get() : nullptr;
    engine::GameObject* bar = scene ? scene->BoxParent.get() : nullptr;
    if (!original || !bar) return nullptr;
    engine::GameObject& icon = engine().instantiate(*original, bar);
    icon.transform().setLocalPosition(glm::vec3(0.0f));
    icon.transform().setLocalScale(glm::vec3(1.0f));
    icon.setActive(true);
    SetRevealed(icon, is_Init);
    Dress(icon, chest);
    // Moves only the object to the front of the bar. The boxlist entry is still appended below, so
    // boxlist keeps the order of creation, not the order on screen.
    if (IsTimedGold(chest.chest_type)) icon.setSiblingIndex(0);
    auto* view = icon.getComponent<BoxList>();
    if (!view) view = &icon.addComponent<BoxList>();
    view->_chestData = chest;
    view->Clone_Obj = icon.handle();
    if (auto* button = icon.getComponent<engine::Button>()) button->onClick([view] { view->OpenBox(); });
    boxlist.push_back({chest, icon.handle()});
    return &icon;
}

// Does nothing for other chest types. The ids are collected first because RemoveBoxObj erases from
// boxlist, which would break a loop still walking over it.
void MainWindow_UI::RemoveBox(const ChestData& chest) {
    if (!IsTimedGold(chest.chest_type)) return;
    std::vector<int64_t> others;
    for (const BoxStrut& entry : boxlist)
        if (IsTimedGold(entry._chestData.chest_type) && entry._chestData.OnceID != chest.OnceID)
            others.push_back(entry._chestData.OnceID);
    for (const int64_t id : others) RemoveBoxObj(id, true);
}

// The saved chest is deleted whether or not it has an icon. The entry leaves boxlist at once,
// while its object lives on until RemoveBoxEffect has finished with it.
void MainWindow_UI::RemoveBoxObj(int64_t OnceID, bool is_RemoveData) {
    if (ReadChestManage::_instance) ReadChestManage::_instance->DeleteChest(OnceID);
    if (!is_RemoveData) return;
    const auto entry =
        std::ranges::find(boxlist, OnceID, [](const BoxStrut& e) { return e._chestData.OnceID; });
    if (entry == boxlist.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const engine::ObjectHandle icon = entry->Clone_Obj;
    boxlist.erase(entry);
    if (icon.get()) startRoutine(RemoveBoxEffect(OnceID, icon));
}

// Rows run downwards from the marker, 85 apart. With the list open, a Count of 3 lands 255 below
// it; a Count of 12 is held at row 9, 765 below, unless is_openlimit lets it go to 1020. With the
// list closed Count has no effect.
glm::vec3 MainWindow_UI::CalculationTarget(int Count, bool is_openlimit) const {
    const engine::GameObject* target = targe_Move.get();
    const glm::vec3 at = target ? target->transform().localPosition() : glm::vec3(0.0f);
    if (!BoxAction::_instance || !BoxAction::_instance->_btnIsSelect) return {at.x, at.y, 0.0f};
    const float drop = Count < kLowestRow || is_openlimit ? static_cast<float>(Count) * kRowStep
                                                          : static_cast<float>(kLowestRow) * kRowStep;
    return {at.x, at.y - drop, 0.0f};
}

void MainWindow_UI::MoveBoxBegin(const glm::vec3& start, const ChestData& owned) {
    const ChestData chest = owned;  // the saved list may change under the reference
    MusicManager::PlaySound("音乐音效/音效/宝箱掉落");
    engine::GameObject* original = Box.get();
    engine::GameObject* parent = Box_Parent.get();
    // Made before the flight is checked, so a chest that cannot fly still gets its icon, which is
    // then revealed at once.
    engine::GameObject* icon = CloneBox(chest, false);
    if (!original || !parent) {
        if (icon) SetRevealed(*icon, true);
        return;
    }
    engine::GameObject& copy = engine().instantiate(*original, parent);
    // During a settlement the copy stays hidden, but the flight still runs because its landing
    // reveals the icon.
    copy.setActive(!is_Settlement);
    copy.transform().setLocalScale(glm::vec3(1.0f));
    // Counted after CloneBox, which has already added the icon and may have deleted another timed
    // gold chest from the save.
    const int count =
        ReadChestManage::_instance ? static_cast<int>(ReadChestManage::_instance->_chest_list.size()) : 0;
    Dress(copy, chest);
    if (IsTimedGold(chest.chest_type)) copy.setSiblingIndex(0);
    const glm::vec3 target = CalculationTarget(count, false);
    // A point that has no place on the screen (at or behind the camera) starts the flight where it ends.
    const glm::vec2 from = WordPointToUI(start);
    copy.transform().setLocalPosition(std::isfinite(from.x) && std::isfinite(from.y) ? glm::vec3(from, 0.0f)
                                                                                     : target);
    // Recorded before the routine starts, so that another flight landing meanwhile leaves this
    // icon faded.
    flying_.push_back(chest.OnceID);
    isMove = true;
    startRoutine(FlyBox(copy.handle(), chest.OnceID, chest.chest_type, target));
}

// Moves and shrinks the copy step by step, then reveals the icon that CloneBox left faded. If the
// copy is destroyed on the way, the loop ends and the same closing steps run, so the icon is not
// left hidden.
engine::Routine MainWindow_UI::FlyBox(engine::ObjectHandle copy, int64_t OnceID, int chestType,
                                      glm::vec3 target) {
    float shrinkGoal = 1;
    while (engine::GameObject* flying = copy.get()) {
        co_await engine::WaitSeconds{kStep};
        // The copy may have been destroyed during the wait, so the handle is resolved again before
        // use.
        if (!(flying = copy.get())) break;
        engine::Transform& transform = flying->transform();
        const glm::vec3 position = transform.localPosition();
        if (glm::length(position - target) < kArrived) break;
        const float dt = engine().deltaTime();
        transform.setLocalPosition(SmoothStepFromRest(position, target, kFlightSmoothTime, dt));
        shrinkGoal = std::max(0.0f, shrinkGoal - kFlightShrinkRate * dt);
        const glm::vec3 scale = transform.localScale();
        // Closes a tenth of the gap to the goal at each step: scale 1 with goal 0.9 becomes 0.99.
        // The scale therefore trails the goal, and the next line hides the copy when the goal
        // reaches 0, though it flies on until it arrives.
        transform.setLocalScale(scale + (glm::vec3(shrinkGoal) - scale) * 0.1f);
        if (shrinkGoal <= 0 && flying->activeSelf()) flying->setActive(false);
    }
    if (engine::GameObject* landed = copy.get()) landed->destroy();
    // Must come before the loop below, which would otherwise count this chest as still flying and
    // leave its icon faded.
    std::erase(flying_, OnceID);
    isMove = !flying_.empty();
    // Each flight shows its own icon; icons still in flight stay faded.
    for (const BoxStrut& entry : boxlist)
        if (engine::GameObject* icon = entry.Clone_Obj.get();
            icon && std::ranges::find(flying_, entry._chestData.OnceID) == flying_.end())
            SetRevealed(*icon, true);
    Guide* guide = Guide::_instence;
    if (chestType == ChestType::SkillCards && guide && guide->stepNum == Guide::kTransportStep &&
        guide->stepTransportComming == 2 && !boxlist.empty())
        guide->StartGuideNew(kChestAfterTransportStep, boxlist.back().Clone_Obj.get(), nullptr);
}

// Shrinks an icon that has already left boxlist, then destroys it. The counter keeps isRemove true
// while several icons shrink at once, and it is lowered even if the icon disappears early.
engine::Routine MainWindow_UI::RemoveBoxEffect(int64_t, engine::ObjectHandle icon) {
    ++removing_;
    isRemove = true;
    float s = 1;
    while (engine::GameObject* shrinking = icon.get()) {
        co_await engine::WaitSeconds{kStep};
        if (!(shrinking = icon.get())) break;
        s -= kShrinkStep;
        SetAlpha(*shrinking, 0.5f);
        shrinking->transform().setLocalScale({s, s, 1.0f});
        if (s < kShrinkGone) break;
    }
    --removing_;
    isRemove = removing_ > 0;
    co_await engine::WaitSeconds{kStep};
    if (engine::GameObject* gone = icon.get()) gone->destroy();
    // Called after the icon has been told to go, one step after isRemove was updated.
    if (BoxAction::_instance) BoxAction::_instance->RefreshList();
}
