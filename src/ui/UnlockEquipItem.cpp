/*
 * Runs the dialog that sells one locked equip slot. SetData must come first for each showing: it
 * stores the kind and slot, looks up the price rule and fills the widgets. A press on the unlock
 * button then goes through UnLock, which checks the price and the lock, takes the diamonds, opens
 * the slot through the kind's manager and refreshes the equip list. Both buttons end in OnClose,
 * except that a price not in diamonds makes the unlock button do nothing. The isClose flag ties
 * these steps together.
 */
#include "ui/UnlockEquipItem.h"

#include "battle/SkillList.h"
#include "engine/widgets/Button.h"
#include "rewards/BoxMaskControl.h"
#include "state/EquipSlotList.h"
#include "state/PlayerDataManager.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"
#include "ui/EquipListManager.h"
#include "ui/GameText.h"
#include "ui/MainWindow_UI.h"
#include "ui/SlotPrice.h"
#include "ui/Widgets.h"

UnlockEquipItem* UnlockEquipItem::_instance = nullptr;

namespace {

struct KindTexts {
    const char* typeName;
    const char* byPlanets;
    const char* byDiamonds;
};

// Indexed by kind - 1, so the rows must keep the order skills, airships, counselors: kind 2 reads
// the "missile" row.
constexpr KindTexts kKindTexts[] = {
    {"upgrades_skills_title", "string_skill3", "string_skill2"},
    {"missile", "string_ship3", "string_ship2"},
    {"upgrades_counselor_title", "string_Consultant3", "string_Consultant2"},
};

// Whether slot idx of the kind is locked now.
bool SlotLocked(int kind, int idx) {
    // Generic because the three slot lists hold different element types; T picks the matching
    // locked marker. An index outside the list counts as not locked, which also keeps it from
    // being sold.
    const auto locked = [idx](const auto& slots) {
        using T = typename std::decay_t<decltype(slots)>::value_type;
        return idx >= 0 && idx < static_cast<int>(slots.size()) && slots[idx] == equipslot::Locked<T>();
    };
    if (kind == 1) return ReadSkillManage::_instance && locked(ReadSkillManage::_instance->_skillEquipList);
    if (kind == 2)
        return UnlockDFManager::_instance && locked(UnlockDFManager::_instance->dFEquipDataStructs);
    if (kind == 3)
        return ReadCounselorManage::_instance && locked(ReadCounselorManage::_instance->_counselorEquipList);
    return false;
}

// Opens the slot through the kind's manager; false when nothing was opened.
bool OpenSlot(int kind, int idx) {
    if (kind == 1 && ReadSkillManage::_instance) {
        if (!ReadSkillManage::_instance->UnLockEquipItem(idx)) return false;
        // Skills alone have a second view to bring up to date, the battle skill list, and only
        // after the slot has really opened.
        if (SkillList::_instance) SkillList::_instance->RefreshSkill();
        return true;
    }
    if (kind == 2 && UnlockDFManager::_instance) return UnlockDFManager::_instance->UnlockEquipItem(idx);
    if (kind == 3 && ReadCounselorManage::_instance)
        return ReadCounselorManage::_instance->UnlockEquipItem(idx);
    return false;
}

}  // namespace

UnlockEquipItem::~UnlockEquipItem() {
    if (_instance == this) _instance = nullptr;
}

void UnlockEquipItem::created() {
    _instance = this;
    engine::GameObject& dialog = gameObject();
    // A child that is not found leaves its field as it was.
    const auto bind = [&dialog](engine::ObjectHandle& field, const char* path) {
        if (engine::GameObject* child = dialog.findChild(path)) field = child->handle();
    };
    bind(typeName, "typeName");
    bind(desc, "desc");
    bind(costTypeIcon, "costTypeIcon");
    bind(costTxt, "costTxt");
    bind(unlockBtn, "unlockBtn");
    bind(closeBtn, "closeBtn");
    // Wired at once: the dialog is first created when it is first shown, and takes presses from then on.
    if (auto* press = engine::componentOf<engine::Button>(unlockBtn)) press->onClick([this] { UnLock(); });
    if (auto* press = engine::componentOf<engine::Button>(closeBtn)) press->onClick([this] { OnClose(); });
}

void UnlockEquipItem::update(float) {
    // Recomputed on each update, so a diamond count that changes while the dialog is open shows at
    // once.
    SetTextColor(costTxt, SlotPriceColour(costType, costNum));
}

void UnlockEquipItem::SetData(int kind, int index) {
    type = kind;
    idx = index;
    if (kind >= 1 && kind <= 3) equipOpenStruct = SlotRule(kind, index).value_or(EquipOpenStruct{});
    // Rearms the dialog: after a close, both buttons have no effect until this is reset.
    isClose = false;
    costType = equipOpenStruct.costType;
    costNum = equipOpenStruct.costNum;
    if (kind >= 1 && kind <= 3) {
        const KindTexts& texts = kKindTexts[kind - 1];
        SetText(typeName, UiText(texts.typeName));
        if (costType == 3) SetText(desc, GameText("Unlock", texts.byPlanets));
        if (costType == 2) SetText(desc, GameText("Unlock", texts.byDiamonds));
    }
    // Cost types count from 1 and the list from 0: type 3 takes entry 2, the planet icon. A type
    // outside the list keeps the previous icon.
    if (costType >= 1 && costType <= static_cast<int>(costTypeIconList.size()))
        SetSprite(costTypeIcon, costTypeIconList[costType - 1]);
    SetText(costTxt, std::to_string(costNum));
}

void UnlockEquipItem::UnLock() {
    if (costType != 2) return;
    // The dialog sells one slot once: a second press, or a slot opened meanwhile, pays nothing.
    PlayerDataManager* wallet = PlayerDataManager::_instance;
    // A balance equal to the price is enough. SlotLocked is also false when the kind's manager is
    // absent, so nothing is charged then.
    if (!isClose && wallet && wallet->Diamond >= costNum && SlotLocked(type, idx)) {
        wallet->ChangeDiamond(-static_cast<int64_t>(costNum));
        OpenSlot(type, idx);
        if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(type);
    }
    OnClose();
}

void UnlockEquipItem::OnClose() {
    // A second call must not release the mask or replay the closing animation.
    if (isClose) return;
    isClose = true;
    if (BoxMaskControl* mask = BoxMaskControl::Main()) mask->Release(&BoxMaskControl::is_UnlockEquip);
    if (const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI)
        PlayState(window->Canvas_An, "CloseWindow", 1);
}
