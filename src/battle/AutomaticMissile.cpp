/*
 * Shows the player's equipped launchers as a sliding list of items with their launch timers.
 * RefreshRoutine re-reads the equipped records at every step, and ShowData adjusts the items to
 * the count, then copies the matching launcher's timer into each item. Items and records are
 * paired by index, so a count must come from a fresh EquippedCount. The toggle button's alpha
 * doubles as the open or closed state, and a separate routine slides the panel to match it.
 */
#include "battle/AutomaticMissile.h"

#include <string>

#include "battle/AutomaticMissileView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "battle/UnlockDF_28Controller.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/Widgets.h"

AutomaticMissile* AutomaticMissile::_instence = nullptr;

namespace {

constexpr float kShownAlpha = 1.0f;
constexpr float kHiddenAlpha = 0.5f;

}  // namespace

AutomaticMissile::~AutomaticMissile() {
    // A newer instance may already have taken the pointer, and must keep it.
    if (_instence == this) _instence = nullptr;
}

void AutomaticMissile::created() {
    _instence = this;
    // The stage display may show the list before it starts.
    toggleButton_ = engine::componentOf<engine::Button>(onButton);
    toggleImage_ = engine::componentOf<engine::Image>(onButton);
    numberText_ = engine::componentOf<engine::Text>(number);
}

void AutomaticMissile::started() {
    if (toggleButton_) toggleButton_->onClick([this] { OnButton(); });
    // The item given in automaticMissile is both entry 0 and the template for the copies.
    if (auto* first = engine::componentOf<AutomaticMissileView>(automaticMissile))
        if (missileList.empty()) missileList.push_back(first);
    lastMissileNumber = EquippedCount();
    AddItemsUpTo(lastMissileNumber);
}

// Refills equipped_ as well as counting it, so ShowData may index it up to the number returned.
size_t AutomaticMissile::EquippedCount() {
    equipped_.clear();
    if (UnlockDFManager::_instance) UnlockDFManager::_instance->GetEquipDFDataStructList(equipped_);
    return equipped_.size();
}

void AutomaticMissile::AddItemsUpTo(size_t count) {
    engine::GameObject* first = automaticMissile.get();
    if (!first) return;
    while (missileList.size() < count) {
        engine::GameObject& copy = engine().instantiate(*first, first->parent());
        copy.transform().setLocalScale(glm::vec3(1.0f));
        copy.transform().setLocalPosition(glm::vec3(0.0f));
        auto* view = copy.getComponent<AutomaticMissileView>();
        // Stops here, since an entry must be a view and further copies of the same template would
        // lack one too.
        if (!view) return;
        missileList.push_back(view);
    }
}

bool AutomaticMissile::Shown() const {
    // The exact compare works because SetToggleAlpha is given only the two constants here.
    return toggleImage_ && toggleImage_->color.a == kShownAlpha;
}

float AutomaticMissile::PanelY() const {
    const engine::GameObject* panel = listParent.get();
    return panel ? panel->transform().localPosition().y : 0.0f;
}

void AutomaticMissile::SetToggleAlpha(float alpha) {
    if (toggleImage_) toggleImage_->color = {1.0f, 1.0f, 1.0f, alpha};
}

void AutomaticMissile::SetToggleShown(bool shown) {
    SetShown(onButton, shown);
}

void AutomaticMissile::PlacePanel(float y) {
    for (const engine::ObjectHandle* part : {&listParent, &backGround})
        if (engine::GameObject* object = part->get())
            object->transform().setLocalPosition({object->transform().localPosition().x, y, 0.0f});
}

void AutomaticMissile::MovePanel(float dy) {
    for (const engine::ObjectHandle* part : {&listParent, &backGround})
        if (engine::GameObject* object = part->get())
            object->transform().setLocalPosition(object->transform().localPosition() +
                                                 glm::vec3(0.0f, dy, 0.0f));
}

void AutomaticMissile::SetShow(bool show) {
    SetToggleShown(show);
    SetShown(listGO, show);
    // Stops the old refresh first, so that repeated calls leave one routine running.
    stopRoutine(refresh_);
    refresh_ = 0;
    if (!show) return;
    refresh_ = startRoutine(RefreshRoutine());
    SetToggleShown(EquippedCount() > 0);
    SetToggleAlpha(kShownAlpha);
}

engine::Routine AutomaticMissile::RefreshRoutine() {
    bool first = true;
    while (true) {
        const size_t n = EquippedCount();
        // The first step with something equipped only shows the button; the data follow one step
        // later.
        if (first && n >= 1) {
            SetToggleShown(true);
            first = false;
        } else if (n >= 1) {
            ShowData(n);
        } else {
            SetShown(listGO, false);
            SetToggleShown(false);
        }
        co_await engine::WaitSeconds{kStepTime};
    }
}

void AutomaticMissile::SetData() {
    ShowData(EquippedCount());
}

void AutomaticMissile::ShowData(size_t n) {
    if (n != lastMissileNumber) {
        if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI)
            PlayState(window->Canvas_An, "AutoRocketNumber", kCountLayer);
        if (Shown()) StartSlide(true);
    }
    if (numberText_) {
        const std::string count = std::to_string(n);
        if (numberText_->text != count) numberText_->text = count;
    }
    if (n < lastMissileNumber) {
        // A smaller count is reached by removing all but the first item and copying again: going
        // from 5 to 3 destroys four and adds two. The count zeroed in there is overwritten below.
        GuideDesTrotyAllMissile();
        AddItemsUpTo(n);
    } else if (n > lastMissileNumber) {
        AddItemsUpTo(n);
    }
    lastMissileNumber = n;

    const StageManager* stage = StageManager::_instance;
    // The count and the items are up to date by now, even when the stage keeps the list from being
    // shown.
    if (n == 0 || !stage || stage->state == Stage_Type::Null || stage->state == Stage_Type::Distance) return;
    SetShown(listGO, true);
    SetToggleShown(true);

    if (!Player::instance) return;
    const auto& launchers = Player::instance->GetcurAutoShip();
    for (size_t i = 0; i < missileList.size() && i < n; ++i) {
        const UnlockDF_28Controller& record = *equipped_[i];
        const DFDataStruct* row = RowOf(i, record);
        if (!row) continue;
        AutomaticMissileView& item = *missileList[i];
        for (const AutoAirShip& launcher : launchers) {
            // An item whose row has no launcher keeps the values it last had.
            if (launcher.id != row->ID) continue;
            item.key = record.CurrentKey;
            item.level = record.CurrentLevel;
            item.record_time = launcher.times;
            item.used_cd = launcher.curCD;
            item.SetData();
        }
    }
}

// Keeps the row found for each item, so the table is not searched at every step. A different
// record, level or key causes a new lookup; a failed one is remembered as null until the record or
// level changes.
const DFDataStruct* AutomaticMissile::RowOf(size_t item, const UnlockDF_28Controller& record) {
    if (rows_.size() <= item) rows_.resize(item + 1);
    ItemRow& known = rows_[item];
    if (known.record != &record || known.level != record.CurrentLevel ||
        (known.row && known.row->Key != record.CurrentKey)) {
        known.record = &record;
        known.level = record.CurrentLevel;
        known.row = ReadDFData::_instance
                        ? ReadDFData::_instance->GetData(record.CurrentKey, record.CurrentLevel)
                        : nullptr;
    }
    return known.row;
}

void AutomaticMissile::StartSlide(bool show) {
    // Only one slide runs at a time. A slide stopped midway leaves the button locked, and the new
    // one unlocks it at its end.
    stopRoutine(slide_);
    slide_ = startRoutine(SetListState(show));
}

engine::Routine AutomaticMissile::SetListState(bool show) {
    const float target = show ? ShownY(EquippedCount()) : kHiddenY;
    SetToggleAlpha(show ? kShownAlpha : kHiddenAlpha);
    // Toward the target from wherever the panel stands, which a count change may have put past it.
    const float speed = target >= PanelY() ? kSlideStep : -kSlideStep;
    if (toggleButton_) toggleButton_->interactable = false;
    while (true) {
        const float y = PanelY();
        // Shortens the last step so as not to overshoot: at 95 with a step of 10 and a target of
        // 100, the panel moves 5.
        const bool passes = speed > 0 ? y + speed >= target : y + speed <= target;
        MovePanel(passes ? target - y : speed);
        if (passes)
            if (engine::GameObject* panel = listParent.get()) {
                // Written exactly, because the rounded sum could miss the target and the equality
                // test below would then fail.
                glm::vec3 at = panel->transform().localPosition();
                at.y = target;
                panel->transform().setLocalPosition(at);
            }
        if (PanelY() == target) break;
        co_await engine::WaitSeconds{kStepTime};
    }
    if (toggleButton_) toggleButton_->interactable = true;
}

void AutomaticMissile::ShowListInvoke() {
    // Starts closed and dimmed, so that the delayed ShowList has the full way to slide.
    PlacePanel(kHiddenY);
    SetToggleAlpha(kHiddenAlpha);
    invoke("ShowList", kShowListDelay, [this] { ShowList(); });
}

void AutomaticMissile::ShowList() {
    if (isShow) return;
    SetToggleAlpha(kShownAlpha);
    StartSlide(true);
}

void AutomaticMissile::OnButton() {
    const bool show = !Shown();
    SetToggleAlpha(show ? kShownAlpha : kHiddenAlpha);
    StartSlide(show);
}

void AutomaticMissile::HideAllMissile() {
    if (!Shown()) return;
    SetToggleAlpha(kHiddenAlpha);
    StartSlide(false);
}

void AutomaticMissile::SetButtonActive(bool isActive) {
    if (EquippedCount() == 0) return;
    // Hiding the button also closes an open list; showing the button again does not reopen it.
    if (!isActive && Shown()) {
        StartSlide(false);
        SetToggleAlpha(kHiddenAlpha);
    }
    SetToggleShown(isActive);
}

void AutomaticMissile::RefrshShowState() {
    // Jumps without a slide to the height for the current count; a closed panel stays where it is.
    if (Shown()) PlacePanel(ShownY(EquippedCount()));
}

void AutomaticMissile::GuideDesTrotyAllMissile() {
    // Entry 0 survives as the template for AddItemsUpTo. The zeroed count makes the next ShowData
    // with anything equipped see a change and fill the list again.
    for (size_t i = 1; i < missileList.size(); ++i) missileList[i]->gameObject().destroy();
    if (missileList.size() > 1) missileList.resize(1);
    lastMissileNumber = 0;
}

void AutomaticMissile::ShowAllEquipAni() {
    for (AutomaticMissileView* item : missileList) item->EquipAni();
}
