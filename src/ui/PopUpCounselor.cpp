/*
 * Supplies the counselor-specific parts of the upgrade pop-up, with `data` as its copy of one
 * counselor's record. Describe combines that copy with the counselor table and the equip state,
 * while the two change methods write to ReadCounselorManage first and then redraw the strip and
 * the tab's rows.
 */
#include "ui/PopUpCounselor.h"

#include "data/ReadCounselorData.h"
#include "engine/core/Log.h"
#include "state/ReadCounselorManage.h"
#include "ui/EquipListManager.h"
#include "ui/GameText.h"
#include "ui/SkillsLayer.h"

UpgradePopUp::Look PopUpCounselor::Describe() const {
    Look look;
    look.offer = CounselorOffer(data.key, data.level, data.piece);
    const CounselorDataStruct* row = ReadCounselorData::_instance ? ReadCounselorData::_instance->GetData(
                                                                        data.key, std::max(data.level, 1))
                                                                  : nullptr;
    // The picture depends on the table row as well, so without a row both it and the description
    // keep their defaults.
    if (row) {
        look.picture = "TreasureBox_UI/Alien/" + row->Key;
        look.description = BuffDescription(row->EFFECT, 1);
    }
    // The name is built from the key and not looked up as a text: key "3" gives "ET3".
    look.name = "ET" + data.key;
    if (const ReadCounselorManage* counselors = ReadCounselorManage::_instance) {
        look.equipped = counselors->IsEquip(data.key);
        look.slotFree = counselors->CanEquip();
    }
    return look;
}

void PopUpCounselor::ReadRecord() {
    if (const CounselorSaveData* record = ReadCounselorManage::_instance
                                              ? ReadCounselorManage::_instance->GetCounselorData(data.key)
                                              : nullptr)
        data = {record->_key, record->_level, record->_piece};
}

void PopUpCounselor::RaiseLevel(const UpgradeOffer& offer) {
    // The copy changes only together with the manager's record; without a manager both level and
    // fragments stay as they are.
    if (ReadCounselorManage* counselors = ReadCounselorManage::_instance) {
        counselors->AddCounselorFragment(data.key, -offer.pieces);
        data.piece -= offer.pieces;
        data.level += 1;
        counselors->UpCounselorLevel(data.key);
    }
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateCounselorData();
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(3);
}

void PopUpCounselor::ToggleEquip(bool equipped) {
    // `equipped` tells the state before the press: true unloads, false equips.
    if (ReadCounselorManage* counselors = ReadCounselorManage::_instance) {
        if (equipped)
            counselors->UnloadCounselor(data.key);
        else
            counselors->EquipCounselor(data.key);
    }
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(3);
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateCounselorData();
    engine::Log::info("卸载或者装备技能");
}
