#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/UpgradeOffer.h"

class BoxMaskControl;

// The detail pop-up of one skill, airship or counselor of the upgrade screen: picture, name, level,
// fragment progress, diamond price and description; it buys the next level with fragments and diamonds
// and equips or unequips the item. The opener writes the item into the kind's `data` and calls Open. The
// pop-up binds its widgets by name from its own children when it is created.
class UpgradePopUp : public engine::Component {
public:
    engine::ObjectHandle tx_name, tx_level, tx_desc, tx_unlookProgress, tx_diamondsOrGold;
    engine::ObjectHandle sp_button, sp_price, sp_picture, sp_levelUp;
    engine::ObjectHandle button;    // close
    engine::ObjectHandle button_1;  // upgrade
    engine::ObjectHandle tx_button_1;
    engine::ObjectHandle equip;  // equip or unequip
    engine::ObjectHandle tx_button;
    std::string levelUp = "TreasureBox_UI/Upgrade/levelUp";  // badge sprites
    std::string Unlock = "TreasureBox_UI/Upgrade/unlock";

    void created() override;
    void started() override;

    // Shows the pop-up for the item written into `data`, over its mask (the first child of its parent),
    // after the press animation on `pressed`.
    void Open(engine::GameObject* pressed);
    void SetData();
    // The upgrade button: buys the next level when the fragments and the diamonds are there now.
    void OnButtonFunction();
    // The equip button: unequips an equipped item, else equips it into the first empty slot.
    void OnEquip();
    void OnClose();

    // What the pop-up shows of its item now.
    struct Look {
        UpgradeOffer offer;
        std::string picture;
        std::string name;
        std::string description;
        bool equipped = false;
        bool slotFree = false;  // some slot of the kind is empty
    };
    virtual Look Describe() const = 0;

protected:
    // Re-reads the item's level and fragments from its owned record, when there is one.
    virtual void ReadRecord() = 0;
    // Takes the fragments and raises the level after the diamonds are paid, then refreshes the screens.
    virtual void RaiseLevel(const UpgradeOffer& offer) = 0;
    // Equips or unequips, then refreshes the screens.
    virtual void ToggleEquip(bool equipped) = 0;
    // Sent before a level-up is tried; nothing by default.
    virtual void BeforeLevelUp() {}
    // The highest-level state also empties the progress text first.
    bool clearProgressAtMax = false;

private:
    // The mask under the pop-up: the first child of its parent.
    BoxMaskControl* Mask() const;
    // Lets go of the mask and plays the pop-ups' closing animation.
    void Close();
    void NoUpGrade(const UpgradeOffer& offer);
    void AllowUpGrade(const UpgradeOffer& offer);
    void MaxGrade();
    void Press();
};
