/*
 * Declares the skill pop-up, which identifies its skill by enum type and keeps a copy of the level
 * and fragments.
 */
#pragma once

#include "data/DataStruct.h"
#include "ui/UpgradePopUp.h"

// The detail pop-up of a skill.
class PopUpSkill : public UpgradePopUp {
public:
    struct GetData {
        DataStruct::Skill_Type type = DataStruct::NULL_;
        int level = 0;
        int price = 0;  // fragments owned
    };
    // Describe and the change methods look everything up by `data.type`, so it must be set first.
    GetData data;

    Look Describe() const override;

protected:
    void ReadRecord() override;
    void RaiseLevel(const UpgradeOffer& offer) override;
    void ToggleEquip(bool equipped) override;
};
