/*
 * Fills a counselor row from its saved key, level and fragments plus the design table, and hands
 * the same three values to the detail pop-up.
 */
#include "ui/Counselor.h"

#include "data/ReadCounselorData.h"
#include "state/ReadCounselorManage.h"
#include "ui/GameText.h"
#include "ui/PopUpCounselor.h"
#include "ui/Widgets.h"

void Counselor::SetData() {
    Look look;
    look.offer = CounselorOffer(data.key, data.level, data.price);
    // Level 0 borrows the row of level 1, so a counselor below level 1 still shows its picture and
    // text.
    const CounselorDataStruct* row = ReadCounselorData::_instance ? ReadCounselorData::_instance->GetData(
                                                                        data.key, std::max(data.level, 1))
                                                                  : nullptr;
    if (!row) return;
    look.picture = "TreasureBox_UI/Alien/" + row->Key;
    look.typeId = row->Type;
    look.colourLevel = false;
    look.description = BuffDescription(row->EFFECT, 2);
    look.equipped = ReadCounselorManage::_instance && ReadCounselorManage::_instance->IsEquip(data.key);
    Show(look);
}

void Counselor::NewAni() {
    PlayState(gameObject().handle(), "ShowNewAni", 0);
}

void Counselor::WriteInto(UpgradePopUp& popUp) const {
    // Another kind of pop-up is left untouched.
    if (auto* counselor = dynamic_cast<PopUpCounselor*>(&popUp))
        counselor->data = {data.key, data.level, data.price};
}
