#pragma once

#include <vector>

#include "data/Buff_Data.h"
#include "engine/core/Component.h"

class SkillItem;

// The battle skill bar: one slot per skill equip slot, in slot order, following the equipped skills (or
// the tutorial's set) every frame.
class SkillList : public engine::Component {
public:
    static SkillList* _instance;
    static constexpr double EquipEffectDelay = 0.2;

    std::vector<SkillItem*> skillsList;

    ~SkillList() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    void RefreshSkill();
    // 0.2 s later every slot refreshes its equip-button blink.
    void CheckEquipEffect();
    // The buffs of the running buff skills, split by their number type as the other buff sums are.
    BuffSum GetSkillBuff() const;
    void ShowAllEquipAni();
    void ShowUnlockAni(int idx);
};
