#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

struct SkillSaveData;

enum class SkillState : int { Lock = 0, NoEquip = 1, Normal = 2, InCD = 3, SpeedUp = 4 };

// One slot of the battle skill bar: locked, empty or holding an equipped skill, whose cool-down it shows
// and which it fires when pressed. A buff skill first runs its buff (the button stays disabled), and its
// cool-down starts when the buff ends.
class SkillItem : public engine::Component {
public:
    static constexpr double ReadyFlashStart = 0.2;  // of the "ShowEquipAni" state's length
    static constexpr double UnlockFlashDelay = 0.5;

    // Parts of the slot's layout.
    engine::ObjectHandle AtkTypeImg;       // the element badge (Image)
    std::vector<glm::vec4> typeColorList;  // colour k-1 for skill rows of Type2 k
    engine::ObjectHandle BGCircleImg;      // Image
    engine::ObjectHandle bg;
    engine::ObjectHandle CDBg;
    engine::ObjectHandle CDImg;        // Image: the cool-down fill
    engine::ObjectHandle showTimeImg;  // Image: the buff-time fill
    engine::ObjectHandle skillBtn;     // Button with an Image
    engine::ObjectHandle equipBtn;     // Button with an Image, blinking
    engine::ObjectHandle speedUpImg;
    engine::ObjectHandle lockImg;
    int idx = 0;

    DataStruct::Skill_Type skillType = DataStruct::LOCK;
    SkillState _state = SkillState::Lock;
    bool skillHold = false;    // its buff skill is running
    bool useSkilling = false;  // fired, and the end of its cool-down not shown yet

    void created() override;
    void started() override;

    void SetState(SkillState state);
    void SetSkillType(DataStruct::Skill_Type skill_Type);
    // The cool-down display of this frame.
    void Refrsh();
    // The press of skillBtn.
    void UseSkill();
    void SkillBuff();
    void CheckCanEquipEffect();
    void EquipAni();
    void UnlockAni();
    // The kind whose buff is running, while skillHold.
    DataStruct::Skill_Type BuffSkill() const { return buffSkill_; }

private:
    void Blink(bool on);

    engine::Tween blink_;
    engine::Tween buffTimer_;
    DataStruct::Skill_Type buffSkill_ = DataStruct::NULL_;
    SkillSaveData* record_ = nullptr;  // the record of skillType, looked up when the type changes
    bool recordFromGuide_ = false;
    bool stateShown_ = false;  // the parts show _state
};
