/*
 * Turns a skill row into a running skill: it stores the current damage buffs in the row, creates
 * an object with the component chosen by the row's Type, and starts that component with the row
 * and the player's object. The components are all handled through SkillCast, so a single
 * InitSkillData call at the end serves every case.
 */
#include "battle/GameContent.h"
#include "battle/Player.h"
#include "battle/SKillNuclearBoom.h"
#include "battle/Skill2Strike.h"
#include "battle/SkillChuanjia.h"
#include "battle/SkillCilifengbao.h"
#include "battle/SkillGuozai.h"
#include "battle/SkillLaserX.h"
#include "battle/SkillLiuxingqun.h"
#include "battle/SkillLonginus.h"
#include "battle/SkillRain.h"
#include "battle/SkillSplitbomb.h"
#include "battle/SkillTujizhiling.h"
#include "battle/WeaponDamage.h"
#include "engine/core/Engine.h"

namespace {

// Skill must derive from SkillCast for the returned pointer to convert. The component belongs to
// the new object, so the caller must not delete it.
template <class Skill>
SkillCast* NewSkillObject(engine::Engine& engine, const char* name) {
    return &engine.createObject(name).addComponent<Skill>();
}

}  // namespace

// Changes the caller's row. The buff fields are overwritten rather than added to, so casting the
// same row again does not pile them up, and they are filled before InitSkillData receives the row.
void Player::UseSkill(SkillDataStruct& skillData) {
    const DamageBuffs buffs = PlayerDamageBuffs(DataStruct::SPELL_DAMAGE, skillData.ATKType);
    skillData.buffper = buffs.percent;
    skillData.buffAdd = buffs.value;
    engine::Engine& e = engine();
    SkillCast* cast = nullptr;
    switch (skillData.Type) {
        // Unlike the other skills, this one is built from a template, placed at the world origin.
        // Without GameContent or the template, `cast` stays null and no skill starts.
        case DataStruct::LASER:
            if (const engine::Template* satellite =
                    GameContent::instance ? GameContent::instance->weixing : nullptr)
                cast = &e.instantiate(*satellite, glm::vec3(0.0f)).addComponent<SkillLaserX>();
            break;
        // These four types share one component and object name; what sets them apart reaches the
        // component only through the row. The other grouped cases work the same way.
        case DataStruct::NUCLEAR_BOMB:
        case DataStruct::NUCLEAR_DIANCI:
        case DataStruct::NUCLEAR_JIGUANG:
        case DataStruct::NUCLEAR_DUQI:
            cast = NewSkillObject<SKillNuclearBoom>(e, "NUCLEAR_BOMB");
            break;
        case DataStruct::DOUBLE_ATK:
            cast = NewSkillObject<Skill2Strike>(e, "POINTATTACK");
            break;
        case DataStruct::MISSILE_RAIN_SD:
        case DataStruct::MISSILE_RAIN_DC:
        case DataStruct::MISSILE_RAIN_SH:
        case DataStruct::MISSILE_RAIN_JG:
            cast = NewSkillObject<SkillRain>(e, "MISSILE_RAIN");
            break;
        case DataStruct::APCR:
        case DataStruct::APCR_DIANCI:
        case DataStruct::APCR_SHENGHUA:
        case DataStruct::APCR_JIGUANG:
            cast = NewSkillObject<SkillChuanjia>(e, "SKill_CHUANJIA");
            break;
        case DataStruct::LIUXINGYU:
            cast = NewSkillObject<SkillLiuxingqun>(e, "LIUXINGQUN");
            break;
        case DataStruct::LANCEOFLONGINUS:
            cast = NewSkillObject<SkillLonginus>(e, "SkillLonginus");
            break;
        case DataStruct::CILIFENGBAO:
            cast = NewSkillObject<SkillCilifengbao>(e, "SKill_CILIFENGBAO");
            break;
        case DataStruct::FENLIESANDAN:
        case DataStruct::FENLIEJIGUANG:
            cast = NewSkillObject<SkillSplitbomb>(e, "SkillSplitbomb");
            break;
        case DataStruct::GUOZAI:
            cast = NewSkillObject<SkillGuozai>(e, "SkillGuozai");
            break;
        case DataStruct::TUJIODER:
            cast = NewSkillObject<SkillTujizhiling>(e, "SkillTujizhiling");
            break;
        default:
            // The buff-only skills act through the buff the skill bar holds while they run.
            break;
    }
    // Null for the types handled by default and for a laser without its template; the row's buff
    // fields have been updated even then.
    if (cast) cast->InitSkillData(skillData, &gameObject());
}
