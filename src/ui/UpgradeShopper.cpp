/*
 * Works the upgrade screen through its own buttons: it buys ranks, unlocks slots, buys item
 * levels, equips items and closes the screen again. Because each step is a click, the checks of
 * the screen and its pop-ups apply to it, and the result is read back before it is counted or
 * reported. Slots come before item levels, so they have first call on the diamonds, and equipping
 * comes last, so an item unlocked in this visit can still go into a slot. Item tabs are numbered 2
 * to 4 and kinds 1 to 3, a kind being its tab less one.
 */
#include "ui/UpgradeShopper.h"

#include <optional>
#include <vector>

#include "battle/PlanetView.h"
#include "battle/StageManager.h"
#include "engine/widgets/Button.h"
#include "state/PlayerDataManager.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"
#include "ui/Counselor.h"
#include "ui/EquipItem.h"
#include "ui/EquipListManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/Missise.h"
#include "ui/Skill.h"
#include "ui/SkillsLayer.h"
#include "ui/Tyrrak.h"
#include "ui/UIScene.h"
#include "ui/UnlockEquipItem.h"
#include "ui/UpgradePopUp.h"
#include "ui/skillEquipList.h"

namespace {

// Caps the rank loop and the item loop separately, so that neither can run without end.
constexpr int kMostPurchasesAVisit = 200;
// Indexed by kind less one.
constexpr const char* kKindNames[] = {"skill", "airship", "counselor"};

// False when the object has no button as well as when the click itself reports false.
bool Press(const engine::ObjectHandle& object) {
    auto* button = engine::componentOf<engine::Button>(object);
    return button && button->click();
}

int64_t Diamonds() {
    return PlayerDataManager::_instance ? PlayerDataManager::_instance->Diamond : 0;
}

// Shows an item tab (2 skills, 3 missiles, 4 counselors) by its button; false when it cannot be shown.
bool ShowTab(SkillsLayer& screen, int tab) {
    // The arrays begin at tab 2, so only 2, 3 and 4 are valid: tab 3 takes entry 1, the missiles.
    const engine::ObjectHandle* panels[] = {&screen.skillGO, &screen.missleGO, &screen.counselorGO};
    const engine::ObjectHandle* buttons[] = {&screen.btn_skill, &screen.btn_missle, &screen.btn_counselor};
    const engine::ObjectHandle& panel = *panels[tab - 2];
    // Pressed only when the panel is not showing yet. The panel is then looked at again, since the
    // press alone does not prove that the tab opened.
    if (!(panel && panel->activeSelf())) Press(*buttons[tab - 2]);
    return panel && panel->activeSelf();
}

const std::vector<engine::ObjectHandle>& RowsOf(const SkillsLayer& screen, int tab) {
    const std::vector<engine::ObjectHandle>* rows[] = {&screen.skillsViewList, &screen.missileViewList,
                                                       &screen.counselorViewList};
    return *rows[tab - 2];
}

std::string ItemName(const UpgradeRow& row) {
    if (const auto* skill = dynamic_cast<const Skill*>(&row))
        return "skill " + std::to_string(static_cast<int>(skill->data.type));
    if (const auto* airship = dynamic_cast<const Missise*>(&row)) return "airship " + airship->data.key;
    if (const auto* counselor = dynamic_cast<const Counselor*>(&row))
        return "counselor " + counselor->data.key;
    return "item";
}

// The shown rows of a tab.
std::vector<UpgradeRow*> ShownRows(const SkillsLayer& screen, int tab) {
    // Rows under a hidden panel are not active in the hierarchy, so the tab has to be shown first
    // or the list comes back empty.
    std::vector<UpgradeRow*> shown;
    for (const auto& object : RowsOf(screen, tab))
        if (auto* row = engine::componentOf<UpgradeRow>(object); row && object->activeInHierarchy())
            shown.push_back(row);
    return shown;
}

// A fight is on and not won yet: a victory being settled is no time to shop.
bool FightRunning() {
    const StageManager* display = StageManager::_instance;
    const PlanetView* planet = PlanetView::_Instance;
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    return display && planet && window && !planet->Is_Game_Over && !window->is_Settlement &&
           (display->state == Stage_Type::Shield || display->state == Stage_Type::Soldier ||
            display->state == Stage_Type::Over);
}

// Whether the kind has an owned item in no slot.
bool ItemWaits(int kind) {
    if (kind == 1) return ReadSkillManage::_instance && ReadSkillManage::_instance->HaveSkillNoEquip();
    if (kind == 2) return UnlockDFManager::_instance && UnlockDFManager::_instance->HaveDFNoEquip();
    return ReadCounselorManage::_instance && ReadCounselorManage::_instance->HaveCounselorNoEquip();
}

bool SlotFree(int kind) {
    if (kind == 1) return ReadSkillManage::_instance && ReadSkillManage::_instance->CanEquip();
    if (kind == 2) return UnlockDFManager::_instance && UnlockDFManager::_instance->CanEquip();
    return ReadCounselorManage::_instance && ReadCounselorManage::_instance->CanEquip();
}

}  // namespace

// True means that the screen was opened and the round was run, not that anything was bought.
bool UpgradeShopper::Visit() {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    const UIScene* scene = UIScene::_instence;
    if (!window || !scene || !window->is_inMainLayer || window->is_OpenOtherWindow || !FightRunning())
        return false;
    // Checked after the press and before the steps below, which use SkillsLayer::_instence without
    // asking again.
    if (!Press(scene->bt_upGradeLayer) || !SkillsLayer::_instence) return false;
    BuyRanks();
    UnlockSlots();
    BuyItems();
    EquipItems();
    Press(SkillsLayer::_instence->bt_close);
    return true;
}

void UpgradeShopper::BuyRanks() {
    SkillsLayer& screen = *SkillsLayer::_instence;
    Press(screen.btn_tyrrak);
    // One purchase for each pass: a bought level changes that row's price, so the cheapest row is
    // looked for afresh.
    for (int n = 0; n < kMostPurchasesAVisit; ++n) {
        Tyrrak* cheapest = nullptr;
        int64_t price = 0;
        for (const auto& object : screen.tyrrakViewList) {
            auto* row = engine::componentOf<Tyrrak>(object);
            if (!row || !object->activeInHierarchy()) continue;
            // Refreshed first, so that localtype and NextCost reflect the purchase made in the
            // pass before.
            row->SetData();
            const auto cost = row->NextCost();
            // With equal prices the earlier row stays chosen, because only a lower one replaces
            // it.
            if (row->localtype == 1 && cost && (!cheapest || *cost < price)) {
                cheapest = row;
                price = *cost;
            }
        }
        if (!cheapest) return;
        const int level = cheapest->_data.level;
        // A level that did not move means the purchase did not take. Stopping here avoids pressing
        // the same row again on each remaining pass.
        if (!Press(cheapest->button) || cheapest->_data.level == level) return;
        ++purchases_;
        say_("bought: title-rank project " + std::to_string(cheapest->_data.ID) + " level " +
             std::to_string(cheapest->_data.level) + " for " + std::to_string(price) + " gold");
    }
}

void UpgradeShopper::BuyItems() {
    SkillsLayer& screen = *SkillsLayer::_instence;
    for (int n = 0; n < kMostPurchasesAVisit; ++n) {
        UpgradeRow* cheapest = nullptr;
        int tab = 0;
        // Each pass goes through all three tabs, because a tab's rows can be seen only while it is
        // shown.
        for (int t = 2; t <= 4; ++t) {
            if (!ShowTab(screen, t)) continue;
            for (UpgradeRow* row : ShownRows(screen, t)) {
                const UpgradeOffer& offer = row->Offer();
                if (offer.Affordable(Diamonds()) &&
                    (!cheapest || offer.diamonds < cheapest->Offer().diamonds)) {
                    cheapest = row;
                    tab = t;
                }
            }
        }
        // The search leaves the last tab open, so the chosen one is shown again. With best prices
        // of 80, 50 and 60 the missile row wins with tab 3, while the screen stands on tab 4.
        if (!cheapest || !ShowTab(screen, tab)) return;
        // Copied, not referenced: the row's own offer may be replaced once the level is bought,
        // and the report needs the old price.
        const UpgradeOffer offer = cheapest->Offer();
        auto* popUp = engine::componentOf<UpgradePopUp>(cheapest->popUp);
        if (!popUp || !Press(cheapest->button)) return;
        // The purchase counts only if the pop-up now describes a higher level than before the
        // press.
        const bool bought = Press(popUp->button_1) && popUp->Describe().offer.level > offer.level;
        // Pressed whether or not the purchase worked, so the pop-up does not stay open over the
        // rows.
        Press(popUp->button);
        if (!bought) return;
        ++purchases_;
        say_("bought: " + ItemName(*cheapest) + " level " + std::to_string(offer.level + 1) + " for " +
             std::to_string(offer.pieces) + " fragments and " + std::to_string(offer.diamonds) + " diamonds");
    }
}

void UpgradeShopper::UnlockSlots() {
    SkillsLayer& screen = *SkillsLayer::_instence;
    const auto* strips = screen.gameObject().getComponent<EquipListManager>();
    if (!strips) return;
    const engine::ObjectHandle* kinds[] = {&strips->skillList, &strips->missileList, &strips->counselorList};
    for (int kind = 1; kind <= 3; ++kind) {
        // A slot is worth diamonds only when an owned item is waiting and no open slot can take
        // it.
        if (!ItemWaits(kind) || SlotFree(kind) || !ShowTab(screen, kind + 1)) continue;
        const auto* strip = engine::componentOf<skillEquipList>(*kinds[kind - 1]);
        if (!strip) continue;
        for (const auto& object : strip->list) {
            auto* slot = engine::componentOf<EquipItem>(object);
            // Leaves out slots that are not in state -1, those whose costType is not 2, the one
            // paid in diamonds, and those that cost more than is held.
            if (!slot || slot->state != -1 || slot->costType != 2 || slot->costNum > Diamonds()) continue;
            const int price = slot->costNum;
            // The first press brings up the unlock dialog and the second confirms it. No slot of
            // this kind was free before, so a free one now shows that the unlock worked.
            if (Press(object) && UnlockEquipItem::_instance && Press(UnlockEquipItem::_instance->unlockBtn) &&
                SlotFree(kind)) {
                ++purchases_;
                say_("unlocked: " + std::string(kKindNames[kind - 1]) + " slot " + std::to_string(slot->idx) +
                     " for " + std::to_string(price) + " diamonds");
            }
            // One attempt for each kind in a visit, whether it worked or not.
            break;
        }
    }
}

void UpgradeShopper::EquipItems() {
    SkillsLayer& screen = *SkillsLayer::_instence;
    for (int tab = 2; tab <= 4; ++tab) {
        if (!ShowTab(screen, tab)) continue;
        for (UpgradeRow* row : ShownRows(screen, tab)) {
            // Asked again for each row, because the item equipped just before may have taken the
            // last slot.
            if (!SlotFree(tab - 1)) break;
            auto* popUp = engine::componentOf<UpgradePopUp>(row->popUp);
            // Read from the row's badge, which UpgradeRow::Show turns on for equipped items only.
            const bool equipped = row->EquipImg && row->EquipImg->activeSelf();
            if (!popUp || row->Offer().level <= 0 || equipped) continue;
            if (!Press(row->button)) continue;
            // A press on equip closes the pop-up by itself, so the close button is needed only
            // when the item did not end up equipped.
            if (popUp->equip && popUp->equip->activeSelf() && Press(popUp->equip) &&
                popUp->Describe().equipped)
                say_("equipped: " + ItemName(*row));
            else
                Press(popUp->button);
        }
    }
}
