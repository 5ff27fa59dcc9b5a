/*
 * Fills one airship row from its own `data` and the airship table, then passes the same three
 * values to the pop-up the row opens. The owner assigns `data` before SetData, which returns
 * without showing anything when the table has no matching row.
 */
#include "ui/Missise.h"

#include "data/ReadDFData.h"
#include "state/UnlockDFManager.h"
#include "ui/PopUp.h"
#include "ui/UpgradeDescription.h"
#include "ui/Widgets.h"

void Missise::SetData() {
    Look look;
    look.offer = AirshipOffer(data.key, data.level, data.price);
    // Level 0 is raised to 1 for the lookup, so such an airship shows its level 1 figures.
    const DFDataStruct* row =
        ReadDFData::_instance ? ReadDFData::_instance->GetData(data.key, std::max(data.level, 1)) : nullptr;
    if (!row) return;
    look.picture = "TreasureBox_UI/Airship/" + data.key;
    look.typeId = row->Type;
    look.attackBadge = true;
    look.attackType = row->ATKType;
    look.attackRate = "+" + DecimalTenth(row->ATK) + "%";
    look.equipped = UnlockDFManager::_instance && UnlockDFManager::_instance->IsEquip(data.key);
    Show(look);
}

void Missise::NoNewAni() {
    SetShown(newImg, true);
    PlayState(gameObject().handle(), "Normal", 0);
}

void Missise::WriteInto(UpgradePopUp& popUp) const {
    if (auto* airship = dynamic_cast<PopUp*>(&popUp)) airship->data = {data.key, data.level, data.price};
}
