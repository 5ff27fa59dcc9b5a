/*
 * Drives one slot of the battle skill bar, from showing the equipped skill to firing it and timing
 * its buff. State and skill type are set first and Refrsh follows, because it reads the record
 * that SetSkillType caches. A press goes through UseSkill, which starts SkillBuff's timer for a
 * skill with buffs and then reports the cast to AddListener. skillHold keeps the slot from
 * becoming ready while that timer runs; the timer's end clears it and marks the skill as used.
 * useSkilling remembers the cast until the ready flash has played.
 */
#include "battle/SkillItem.h"

#include "battle/SkillCast.h"
#include "battle/StageManager.h"
#include "data/ReadSkillData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/animation/Tweens.h"
#include "state/ReadSkillManage.h"
#include "tutorial/Guide.h"
#include "ui/AddListener.h"

namespace {

// Seconds for one fade; the yoyo loop fades back again, so a full blink takes 2 s.
constexpr double kBlinkTime = 1.0;

void Show(const engine::ObjectHandle& part, bool shown) {
    if (engine::GameObject* object = part.get()) object->setActive(shown);
}

void Fill(const engine::ObjectHandle& part, float amount) {
    if (auto* image = engine::componentOf<engine::Image>(part)) image->setFillAmount(amount);
}

void SetAlpha(engine::Image& image, float alpha) {
    image.color.a = alpha;
}

// The slot's look and the question whether a skill has buffs are read from the level 1 row,
// whatever level the player's record holds. Null while the table is not loaded or has no such row.
const SkillDataStruct* LevelOneRow(DataStruct::Skill_Type type) {
    return ReadSkillData::_instance ? ReadSkillData::_instance->GetData(type, 1) : nullptr;
}

bool AllowsSkills() {
    const StageManager* display = StageManager::_instance;
    return display && display->state != Stage_Type::Null && display->state != Stage_Type::Distance;
}

// The start is a fraction of the state's length: 0.2 skips the first fifth of the flash, 0 plays
// it whole.
void PlayFlash(engine::GameObject& slot, double from) {
    if (auto* animator = slot.getComponent<engine::Animator>()) animator->Play("ShowEquipAni", 0, from);
}

}  // namespace

void SkillItem::created() {
    Fill(CDImg, 0);
}

void SkillItem::started() {
    Blink(true);
}

void SkillItem::Blink(bool on) {
    // The running blink ends first; otherwise two endless tweens would write the same alpha, and
    // switching off would not leave the button opaque.
    blink_.kill();
    auto* image = engine::componentOf<engine::Image>(equipBtn);
    if (!image) return;
    SetAlpha(*image, on ? 0.0f : 1.0f);
    if (!on) return;
    blink_ =
        engine()
            .tweens()
            .value(image->gameObject(), 0.0f, 1.0f, kBlinkTime, [image](float a) { SetAlpha(*image, a); })
            .setEase(engine::Ease::Linear)
            .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}

void SkillItem::SetState(SkillState state) {
    // The parts are the slot's own and only this shows or hides them: a steady state leaves them as they are.
    if (stateShown_ && state == _state) return;
    // _state starts as Lock, so without this flag a first SetState(Lock) would return early and
    // leave the parts as the layout had them.
    stateShown_ = true;
    _state = state;
    // The cool-down cover and whether the skill button answers are the frame's display's (Refrsh), set
    // once a frame.
    Show(bg, state == SkillState::Normal);
    Show(speedUpImg, state == SkillState::SpeedUp);
    Show(lockImg, state == SkillState::Lock);
    Show(skillBtn, state == SkillState::Normal || state == SkillState::InCD || state == SkillState::SpeedUp);
    Show(equipBtn, state == SkillState::NoEquip);
}

void SkillItem::SetSkillType(DataStruct::Skill_Type skill_Type) {
    const bool guide = ReadSkillManage::_instance && ReadSkillManage::_instance->is_guide;
    // Called every frame, so the lookups below run only on a change. The tutorial flag counts as
    // one, because the cached record was looked up under its former value.
    if (skill_Type == skillType && guide == recordFromGuide_) return;
    skillType = skill_Type;
    recordFromGuide_ = guide;
    // Cleared before the early returns, so an empty or locked slot has no record and Refrsh gives
    // it progress 0.
    record_ = nullptr;
    if (skill_Type == DataStruct::NULL_ || skill_Type == DataStruct::LOCK) {
        Show(AtkTypeImg, false);
        return;
    }
    if (ReadSkillManage::_instance) record_ = ReadSkillManage::_instance->GetSkillData(skill_Type);
    const SkillDataStruct* row = LevelOneRow(skill_Type);
    if (!row) return;
    const std::string icon = "TreasureBox_UI/Skill/skill_" + row->Icon;
    if (auto* button = engine::componentOf<engine::Button>(skillBtn)) {
        if (auto* image = button->gameObject().getComponent<engine::Image>()) image->sprite = icon + "_1";
        button->spriteState = {icon + "_1", icon + "_2", icon + "_3"};
    }
    // Type2 counts from 1: 3 takes entry 2. A Type2 of 0 wraps to a huge index, fails the size
    // check and leaves the colours unchanged.
    const size_t colour = static_cast<size_t>(row->Type2 - 1);
    if (colour < typeColorList.size()) {
        for (const auto* part : {&BGCircleImg, &CDImg})
            if (auto* image = engine::componentOf<engine::Image>(*part)) image->color = typeColorList[colour];
    }
    if (row->ATKType != 0) {
        Show(AtkTypeImg, true);
        if (auto* image = engine::componentOf<engine::Image>(AtkTypeImg))
            image->sprite = "TreasureBox_UI/AtkType/" + std::to_string(row->ATKType);
    } else {
        Show(AtkTypeImg, false);
    }
}

void SkillItem::Refrsh() {
    // The cooldown cover stays shown and the button off until the skill is ready, each set once a frame.
    auto* button = engine::componentOf<engine::Button>(skillBtn);
    const bool allowed = AllowsSkills() && !skillHold;
    // No record, a running buff or a stage state that bars skills all give 0, which empties the
    // fill and keeps the button off.
    const float progress = allowed && record_ ? record_->GetSkillTime() : 0.0f;
    Fill(CDImg, progress);
    const bool ready = allowed && progress >= 1;
    Show(CDBg, !ready);
    if (button) button->interactable = ready;
    if (!ready) return;
    // Clearing the flag here makes the flash play once per cast, on the first ready frame after
    // it, and not on every ready frame.
    if (useSkilling) {
        PlayFlash(gameObject(), ReadyFlashStart);
        useSkilling = false;
    }
}

void SkillItem::UseSkill() {
    if (Guide* guide = Guide::_instence) Show(guide->sp_skill_use, false);
    useSkilling = true;
    const SkillDataStruct* row = LevelOneRow(skillType);
    const bool buffSkill = row && !row->BuffID.empty();
    if (buffSkill) SkillBuff();
    // The flag is false for a buff skill, whose UsedSkill call comes from the buff timer's end
    // instead.
    if (AddListener::_instance) AddListener::_instance->UseSkillByType(skillType, !buffSkill);
}

void SkillItem::SkillBuff() {
    Show(showTimeImg, true);
    Fill(showTimeImg, 0);
    skillHold = true;
    // Kept apart from skillType because the slot may be given another skill before the buff ends;
    // SkillList also reads this kind to sum the running buffs.
    buffSkill_ = skillType;
    // Stays 0 without a record or a row for the record's level, which gives the timer no length.
    float duration = 0;
    if (record_ && ReadSkillData::_instance)
        if (const SkillDataStruct* row = ReadSkillData::_instance->GetData(skillType, record_->_level))
            duration = SkillCast::FirstBuffDuration(*row);
    // A timer left from an earlier cast must not complete during this one, since its end would
    // clear skillHold too soon.
    buffTimer_.kill();
    buffTimer_ = engine()
                     .tweens()
                     .value(gameObject(), 0.0f, 1.0f, duration,
                            [this](float value) {
                                // Emptying the slot only hides the time image. The timer runs on,
                                // so skillHold is still cleared and the cool-down still starts.
                                const bool holds = skillType != DataStruct::NULL_;
                                Show(showTimeImg, holds);
                                if (holds) Fill(showTimeImg, value);
                            })
                     .setEase(engine::Ease::Linear)
                     .onComplete([this] {
                         Show(showTimeImg, false);
                         skillHold = false;
                         // The skill that ran its buff cools down, whatever the slot holds now; its
                         // record is saved at once.
                         SkillSaveData* used = ReadSkillManage::_instance
                                                   ? ReadSkillManage::_instance->GetSkillData(buffSkill_)
                                                   : nullptr;
                         if (used) used->UsedSkill(engine().clock().localNow().toText());
                         buffSkill_ = DataStruct::NULL_;
                     });
}

void SkillItem::CheckCanEquipEffect() {
    // When either condition fails this passes false, which stops the blink that started() switched
    // on and leaves the button opaque.
    Blink(_state == SkillState::NoEquip && ReadSkillManage::_instance &&
          ReadSkillManage::_instance->HaveSkillNoEquip());
}

void SkillItem::EquipAni() {
    PlayFlash(gameObject(), 0);
}

void SkillItem::UnlockAni() {
    invoke("UnlockAni", UnlockFlashDelay, [this] { EquipAni(); });
}
