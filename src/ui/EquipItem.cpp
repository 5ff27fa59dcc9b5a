/*
 * Shows one equip slot and reacts to taps on it. SetData turns the saved slot text into a state,
 * shows the matching part of the widget tree and, for an equipped item, lets RefreshShow draw it
 * from the manager and design table of its kind. OnButton reads the same state and kind to pick
 * the dialog to open. The kind and index must be set before started(), which looks up the slot's
 * price with them; CheckCanEquipEffect is a separate call, made once the state is known.
 */
#include "ui/EquipItem.h"

#include "battle/UnlockDF_28Controller.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "rewards/BoxMaskControl.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/PopUp.h"
#include "ui/PopUpCounselor.h"
#include "ui/PopUpSkill.h"
#include "ui/SkillsLayer.h"
#include "ui/SlotPrice.h"
#include "ui/UIManagerData.h"
#include "ui/UnlockEquipItem.h"
#include "ui/UpgradeDescription.h"
#include "ui/Widgets.h"

namespace {

// Asks the manager of the slot's kind; a manager that does not exist, or an unknown kind, counts
// as nothing waiting.
bool OwnedItemUnequipped(int kind) {
    switch (kind) {
        case 1:
            return ReadSkillManage::_instance && ReadSkillManage::_instance->HaveSkillNoEquip();
        case 2:
            return UnlockDFManager::_instance && UnlockDFManager::_instance->HaveDFNoEquip();
        case 3:
            return ReadCounselorManage::_instance && ReadCounselorManage::_instance->HaveCounselorNoEquip();
        default:
            return false;
    }
}

}  // namespace

void EquipItem::created() {
    engine::GameObject& slot = gameObject();
    // A child that is not found leaves its handle as it was, so one missing widget does not stop
    // the rest from binding.
    const auto bind = [&slot](engine::ObjectHandle& field, const char* path) {
        if (engine::GameObject* child = slot.findChild(path)) field = child->handle();
    };
    bind(equipGO, "equipGO");
    bind(icon, "equipGO/icon");
    bind(lv, "equipGO/lv");
    bind(typeImg, "equipGO/typeImg");
    bind(atkType, "equipGO/atkType");
    bind(atkRate, "equipGO/atkRate");
    bind(noEquipGO, "noEquipGO");
    bind(lockGO, "noEquipGO/lockGO");
    bind(costIcon, "noEquipGO/lockGO/costIcon");
    bind(costTxt, "noEquipGO/lockGO/costTxt");
    bind(addGO, "noEquipGO/addGO");
    bind(canEquipImg, "noEquipGO/addGO/canEquipImg");
}

void EquipItem::started() {
    // Without a rule for this slot, equipOpenStruct keeps what it held and the cost below comes
    // from that.
    if (const auto rule = SlotRule(type, idx)) equipOpenStruct = *rule;
    costType = equipOpenStruct.costType;
    costNum = equipOpenStruct.costNum;
    // Cost types count from 1 and the list from 0: type 3 takes entry 2, the planet icon. A type
    // outside the list keeps the icon already there.
    if (costType >= 1 && costType <= static_cast<int>(costIconList.size()))
        SetSprite(costIcon, costIconList[costType - 1]);
    SetText(costTxt, std::to_string(costNum));
    if (auto* press = gameObject().getComponent<engine::Button>()) press->onClick([this] { OnButton(); });
}

void EquipItem::update(float) {
    SetTextColor(costTxt, SlotPriceColour(costType, costNum));
}

void EquipItem::SetData(int index, int kind, const std::string& value) {
    idx = index;
    type = kind;
    // The text is "-1" for locked, "0" for empty and otherwise the item's id, so "7" gives state 1
    // and equipId "7". In the other two states equipId keeps its former value; read it only while
    // state is 1.
    state = value == "-1" ? -1 : value == "0" ? 0 : 1;
    if (state == 1) equipId = value;
    engine::Log::info("id:" + value);
    SetShown(equipGO, state == 1);
    SetShown(noEquipGO, state != 1);
    SetShown(lockGO, state == -1);
    SetShown(addGO, state == 0);
    if (state == 1) RefreshShow();
}

// Branches on the kind; a missing record or row returns at once, leaving the widgets not yet
// reached, typeImg among them, as they were.
void EquipItem::RefreshShow() {
    if (state != 1) return;
    SetShown(atkType, type != 3);
    SetShown(atkRate, type != 3);
    int element = 0;
    if (type == 3) {
        const CounselorSaveData* record = ReadCounselorManage::_instance
                                              ? ReadCounselorManage::_instance->GetCounselorData(equipId)
                                              : nullptr;
        // Picture and element come from the level 1 row; the level shown comes from the saved
        // record.
        const CounselorDataStruct* row =
            ReadCounselorData::_instance ? ReadCounselorData::_instance->GetData(equipId, 1) : nullptr;
        if (!record || !row) return;
        SetSprite(icon, "TreasureBox_UI/Alien/" + row->Key);
        SetText(lv, "L" + std::to_string(record->_level));
        element = row->Type;
    } else if (type == 2) {
        // Airships are drawn from the live controller, whose key and level select the table row.
        const UnlockDF_28Controller* live =
            UnlockDFManager::_instance ? UnlockDFManager::_instance->GetDFData(equipId) : nullptr;
        const DFDataStruct* row = live && ReadDFData::_instance
                                      ? ReadDFData::_instance->GetData(live->CurrentKey, live->CurrentLevel)
                                      : nullptr;
        if (!row) return;
        SetSprite(icon, "TreasureBox_UI/Airship/" + live->CurrentKey);
        SetText(lv, "L" + std::to_string(live->CurrentLevel));
        SetSprite(atkType, "TreasureBox_UI/AtkType/" + std::to_string(row->ATKType));
        SetText(atkRate, "+" + DecimalTenth(row->ATK) + "%");
        element = row->Type;
    } else if (type == 1) {
        // A skill's equipId is its Skill_Type number as text.
        const auto kind = static_cast<DataStruct::Skill_Type>(std::atoi(equipId.c_str()));
        const SkillSaveData* record =
            ReadSkillManage::_instance ? ReadSkillManage::_instance->GetSkillData(kind) : nullptr;
        // A skill record at level 0 has no row to show.
        SkillDataStruct* row = record && record->_level > 0 && ReadSkillData::_instance
                                   ? ReadSkillData::_instance->GetData(kind, record->_level)
                                   : nullptr;
        if (!row) return;
        SetSprite(icon, "TreasureBox_UI/Skill/skill_" + row->Icon + "_2");
        SetText(lv, "L" + std::to_string(record->_level));
        // Attack type 0 means no icon. The general SetShown above turned it on, so it has to be
        // hidden again here.
        SetShown(atkType, row->ATKType != 0);
        if (row->ATKType != 0) SetSprite(atkType, "TreasureBox_UI/AtkType/" + std::to_string(row->ATKType));
        SetText(atkRate, "+" + WholeTenth(row->ATK) + "%");
        element = row->Type2;
    }
    SetSprite(typeImg, "TreasureBox_UI/Character/1_" + std::to_string(element));
}

void EquipItem::OnButton() {
    if (state == 0) return;
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    // Locked: the unlock layer is shown before the dialog is filled with this slot's kind and
    // index. Each piece is skipped on its own if its window does not exist.
    if (state == -1) {
        if (SkillsLayer::_instence) SetShown(SkillsLayer::_instence->UnlockLayer, true);
        if (window) {
            SetShown(window->Box_Mask, true);
            if (auto* mask = engine::componentOf<BoxMaskControl>(window->Box_Mask))
                mask->is_UnlockEquip = true;
            PlayState(window->Canvas_An, "OpenWindow", 1);
        }
        if (UnlockEquipItem::_instance) UnlockEquipItem::_instance->SetData(type, idx);
        if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(&gameObject());
        return;
    }
    if (type == 3) {
        auto* popUp = engine::componentOf<PopUpCounselor>(popConselor);
        const CounselorSaveData* record = ReadCounselorManage::_instance
                                              ? ReadCounselorManage::_instance->GetCounselorData(equipId)
                                              : nullptr;
        if (!popUp || !record) return;
        // The pop-up gets its key, level and pieces before Open, which receives just this slot's
        // object.
        popUp->data = {record->_key, record->_level, record->_piece};
        popUp->Open(&gameObject());
    } else if (type == 2) {
        auto* popUp = engine::componentOf<PopUp>(popMissile);
        const DFJsonDataStruct* record =
            UnlockDFManager::_instance ? UnlockDFManager::_instance->GetData(equipId) : nullptr;
        if (!popUp || !record) return;
        popUp->data = {record->Key, record->Level, record->Piece};
        popUp->Open(&gameObject());
    } else if (type == 1) {
        auto* popUp = engine::componentOf<PopUpSkill>(popSkill);
        const auto kind = static_cast<DataStruct::Skill_Type>(std::atoi(equipId.c_str()));
        const SkillSaveData* record =
            ReadSkillManage::_instance ? ReadSkillManage::_instance->GetSkillData(kind) : nullptr;
        if (!popUp || !record) return;
        popUp->data = {record->_type, record->_level, record->_piece};
        popUp->Open(&gameObject());
    }
}

void EquipItem::CheckCanEquipEffect() {
    auto* image = engine::componentOf<engine::Image>(canEquipImg);
    // Stopped before anything else, so a repeated call never leaves two tweens writing the same
    // alpha, and a missing image leaves none running.
    blink_.kill();
    if (!image) return;
    if (state == 0 && OwnedItemUnequipped(type)) {
        // One second up and one second back make a two-second blink, starting from invisible.
        image->color.a = 0;
        blink_ = engine()
                     .tweens()
                     .value(*canEquipImg.get(), 0, 1, 1.0, [image](float alpha) { image->color.a = alpha; })
                     .setEase(engine::Ease::Linear)
                     .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
    } else {
        // The stopped tween may have left the plus half faded.
        image->color.a = 1;
    }
}
