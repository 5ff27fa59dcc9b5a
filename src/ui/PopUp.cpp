/*
 * Supplies the airship-specific parts of the upgrade pop-up: what to show, and how to level, equip
 * or unload one airship. It works on `data`, a copy of the airship's record, and writes changes to
 * UnlockDFManager before asking the list, the strip and the battle view to redraw.
 */
#include "ui/PopUp.h"

#include "battle/AutomaticMissile.h"
#include "data/ReadDFData.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/UnlockDFManager.h"
#include "ui/EquipListManager.h"
#include "ui/GameText.h"
#include "ui/SkillsLayer.h"
#include "ui/UpgradeDescription.h"

UpgradePopUp::Look PopUp::Describe() const {
    Look look;
    look.offer = AirshipOffer(data.key, data.level, data.price);
    look.picture = "TreasureBox_UI/Airship/" + data.key;
    look.name = GameText("Airship", "name_" + data.key);
    const DFDataStruct* row =
        ReadDFData::_instance ? ReadDFData::_instance->GetData(data.key, std::max(data.level, 1)) : nullptr;
    // Without a table row the description stays empty, while the name, picture and offer are still
    // given.
    if (row)
        look.description =
            AttackDescription(GameText("Airship", "desc"), DecimalTenth(row->ATK), row->Frequency,
                              row->ATKType, row->ATK, DataStruct::PLANE_DAMAGE);
    if (const UnlockDFManager* airships = UnlockDFManager::_instance) {
        look.equipped = airships->IsEquip(data.key);
        look.slotFree = airships->CanEquip();
    }
    return look;
}

void PopUp::BeforeLevelUp() {
    const UnlockDFManager* airships = UnlockDFManager::_instance;
    // The event is logged only while there are no airship records at all.
    if (airships && airships->dFJsonDataStructs.empty() && SDKFuc::instance)
        SDKFuc::instance->LogEvent("UpGradeMissilePeople", {{"UpGradeMissile", "1"}});
}

void PopUp::ReadRecord() {
    if (const DFJsonDataStruct* record =
            UnlockDFManager::_instance ? UnlockDFManager::_instance->GetData(data.key) : nullptr)
        data = {record->Key, record->Level, record->Piece};
}

// The fragments are spent by adding a negative amount. The pop-up's copy gets the same change by
// hand: level 2 with 12 fragments and an offer of 10 becomes level 3 with 2 left.
void PopUp::RaiseLevel(const UpgradeOffer& offer) {
    if (UnlockDFManager* airships = UnlockDFManager::_instance) {
        airships->UpDFLevel(data.key);
        airships->AddDFFragment(data.key, -offer.pieces);
        airships->SaveData();
    }
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateDataMissile();
    data.level += 1;
    data.price -= offer.pieces;
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(2);
}

// `equipped` is the state before the press, so true unloads. The manager changes first because
// UpdateDataMissile refills the rows from it.
void PopUp::ToggleEquip(bool equipped) {
    if (UnlockDFManager* airships = UnlockDFManager::_instance) {
        if (equipped)
            airships->UnloadDF(data.key);
        else
            airships->EquipDF(data.key);
    }
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(2);
    if (AutomaticMissile::_instence) AutomaticMissile::_instence->RefrshShowState();
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateDataMissile();
    engine::Log::info("装备");
}
