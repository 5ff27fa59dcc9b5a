/*
 * Draws one item row from the look its kind supplies and opens the detail pop-up on a tap. Show
 * keeps the offer and its grade, and update works from those two alone to keep the up arrow in
 * step with the diamond count, without reading the item again. A change to the item itself
 * therefore needs another SetData before the row shows it.
 */
#include "ui/UpgradeRow.h"

#include "data/ReadTextConfig.h"
#include "engine/widgets/Button.h"
#include "state/PlayerDataManager.h"
#include "ui/GameText.h"
#include "ui/MainWindow_UI.h"
#include "ui/UpgradePopUp.h"
#include "ui/Widgets.h"

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kDimBeige{191 / 255.0f, 183 / 255.0f, 164 / 255.0f, 1};
const glm::vec4 kTeal{44 / 255.0f, 142 / 255.0f, 123 / 255.0f, 1};

int64_t DiamondCount() {
    return PlayerDataManager::_instance ? PlayerDataManager::_instance->Diamond : 0;
}

glm::vec4 TypeColour(int typeId) {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    // An id outside the list gives white: with 5 colours, ids 0 to 4 have one, while -1 and 5 do
    // not.
    if (!window || typeId < 0 || typeId >= static_cast<int>(window->typeColorLists.size())) return kWhite;
    return window->typeColorLists[typeId];
}

}  // namespace

void UpgradeRow::created() {
    engine::GameObject& row = gameObject();
    const auto bind = [&row](engine::ObjectHandle& field, const char* name) {
        if (engine::GameObject* child = row.findChild(name)) field = child->handle();
    };
    // The row object is itself the button, so there is no child to look up.
    button = row.handle();
    bind(picture, "picture");
    bind(typeImg, "typeImg");
    bind(atkType, "atkType");
    bind(level, "level");
    bind(progress, "progress");
    bind(atkRate, "atkRate");
    bind(desc, "desc");
    bind(upGO, "upGO");
    bind(txt_up, "upGO/txt_up");
    bind(grayImg, "grayImg");
    bind(equipEffect, "equipEffect");
    bind(EquipImg, "EquipImg");
    bind(equipI18nTxt, "EquipImg/equipI18nTxt");
    bind(newImg, "newImg");
    // Wired at once: a row made by a tab's filling can be pressed in the same frame.
    if (auto* press = engine::componentOf<engine::Button>(button)) press->onClick([this] { OnButton(); });
}

void UpgradeRow::started() {
    SetText(equipI18nTxt, UiText("equip"));
    SetData();
}

void UpgradeRow::update(float) {
    // Follows the wallet between fillings: at a price of 80 the arrow appears when the count goes
    // from 79 to 80.
    SetShown(upGO, type == GradeType::UPGRADE && DiamondCount() >= offer_.diamonds);
}

void UpgradeRow::Show(const Look& look) {
    const UpgradeOffer& offer = look.offer;
    const bool unlocked = offer.level > 0;
    SetShown(grayImg, false);
    SetShown(equipEffect, false);
    SetSprite(picture, look.picture);
    // A locked item shows badge 0 and the colour of type 0, whatever its own type is.
    const int typeId = unlocked ? look.typeId : 0;
    SetSprite(typeImg, "TreasureBox_UI/Character/0_" + std::to_string(typeId));
    SetTextColor(desc, TypeColour(typeId));
    if (look.colourLevel) SetTextColor(level, unlocked ? kWhite : kDimBeige);
    SetShown(atkType, look.attackBadge && look.attackType >= 0);
    if (look.attackBadge) {
        SetSprite(atkType, "TreasureBox_UI/AtkType/" + std::to_string(look.attackType));
        SetText(atkRate, look.attackRate);
    }
    SetText(desc, look.description);

    // Both are stored together because update reads the grade and the price as a pair.
    type = offer.Grade();
    offer_ = offer;
    const std::string counted = std::to_string(offer.fragments) + "/" + std::to_string(offer.pieces);
    switch (type) {
        case GradeType::MAXGRADE:
            SetShown(upGO, false);
            SetText(progress, UiText("max"));
            SetTextColor(progress, kWhite);
            break;
        case GradeType::UPGRADE:
            SetShown(upGO, DiamondCount() >= offer.diamonds);
            SetText(progress, counted);
            SetTextColor(progress, unlocked ? kWhite : kDimBeige);
            // The first purchase of a level 0 item unlocks it, so the arrow's caption differs from
            // that of a later level.
            SetText(txt_up, UiText(unlocked ? "upgrades_skills_lvup" : "upgrades_skills_unlook"));
            break;
        case GradeType::NOUPGRADE:
            SetShown(upGO, false);
            SetText(progress, counted);
            SetTextColor(progress, unlocked ? kTeal : kDimBeige);
            break;
    }
    SetText(level, "L" + std::to_string(offer.level));
    SetShown(EquipImg, look.equipped);
}

void UpgradeRow::OnButton() {
    auto* target = engine::componentOf<UpgradePopUp>(popUp);
    if (!target) return;
    // The order matters: the row is brought up to date, the item is written into the pop-up, and
    // only then is it opened, because Open fills the pop-up from that item at once.
    SetData();
    WriteInto(*target);
    target->Open(&gameObject());
}

void UpgradeRow::NewAni() {
    SetShown(newImg, true);
    PlayState(gameObject().handle(), "ShowNewAni", 0);
}

void UpgradeRow::NoNewAni() {
    PlayState(gameObject().handle(), "Normal", 0);
}
