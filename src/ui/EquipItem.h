#pragma once

#include <string>
#include <vector>

#include "data/EquipOpenStruct.h"
#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// One slot of an equip strip: locked with its unlock price (a tap opens the unlock dialog), empty with a
// plus that blinks while an owned item of the kind waits to be equipped, or holding an item (a tap opens
// its detail pop-up). It binds its widgets by name from its own children when it is created; the strip's
// builder sets the three pop-ups.
class EquipItem : public engine::Component {
public:
    int idx = 0;
    int type = 0;    // 1 skills, 2 airships, 3 counselors
    int state = -1;  // -1 locked, 0 empty, 1 equipped
    std::string equipId;
    EquipOpenStruct equipOpenStruct;
    int costType = 2;
    int costNum = 0;
    engine::ObjectHandle costIcon;
    std::vector<std::string> costIconList = {"TreasureBox_UI/Cost/diamond", "TreasureBox_UI/Cost/diamond",
                                             "TreasureBox_UI/Cost/planet"};
    engine::ObjectHandle costTxt;
    engine::ObjectHandle equipGO, noEquipGO, lockGO, addGO;
    engine::ObjectHandle canEquipImg;
    engine::ObjectHandle icon, lv, typeImg, atkType, atkRate;
    engine::ObjectHandle popSkill, popMissile, popConselor;

    void created() override;
    void started() override;
    // The price's colour follows the diamond count.
    void update(float deltaTime) override;

    void SetData(int index, int kind, const std::string& value);
    void OnButton();
    void RefreshShow();
    void CheckCanEquipEffect();
    // The plus is blinking.
    bool Blinking() const { return blink_.isActive(); }

private:
    engine::Tween blink_;
};
