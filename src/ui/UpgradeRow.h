#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/UpgradeOffer.h"

class UpgradePopUp;

// A row of the skill, missile or counselor tab: one owned item with its level, its fragment progress
// towards the next level and an up arrow while the next level can be bought now; a tap opens the item's
// detail pop-up. The row binds its widgets by name from its own children and wires its button when it is
// created (the names of the fields below); it never saves anything.
class UpgradeRow : public engine::Component {
public:
    engine::ObjectHandle button;  // Button: the whole row
    engine::ObjectHandle picture, typeImg, atkType;
    engine::ObjectHandle level, progress, atkRate, desc, txt_up, equipI18nTxt;
    engine::ObjectHandle upGO, grayImg, equipEffect, EquipImg, newImg;
    engine::ObjectHandle popUp;  // the detail pop-up this row opens
    GradeType type = GradeType::NOUPGRADE;

    void created() override;
    void started() override;
    // The up arrow follows the diamond count.
    void update(float deltaTime) override;

    // Fills the row from its item.
    virtual void SetData() = 0;
    void OnButton();
    virtual void NewAni();
    virtual void NoNewAni();
    // The next level as last filled.
    const UpgradeOffer& Offer() const { return offer_; }

protected:
    // What a kind fills in; the rest of a row is the same for every kind.
    struct Look {
        UpgradeOffer offer;
        std::string picture;
        int typeId = 0;            // the element type: badge and description colour
        bool colourLevel = true;   // the level text turns dim at level 0
        int attackType = -1;       // the attack badge's type; -1 hides it
        bool attackBadge = false;  // the row has an attack badge and value
        std::string attackRate;
        std::string description;
        bool equipped = false;
    };
    void Show(const Look& look);
    // The item's kind for the equip tutorial and the pop-up: writes the item into the pop-up.
    virtual void WriteInto(UpgradePopUp& popUp) const = 0;

private:
    UpgradeOffer offer_;
};
