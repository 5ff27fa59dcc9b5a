#include "battle/SKillNuclearBoom.h"

#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "battle/SpecilaBoom.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"

int SKillNuclearBoom::RowOf(DataStruct::Skill_Type kind) {
    switch (kind) {
        case DataStruct::NUCLEAR_DIANCI:
            return 1302;
        case DataStruct::NUCLEAR_JIGUANG:
            return 1303;
        case DataStruct::NUCLEAR_DUQI:
            return 1304;
        default:
            return 1301;
    }
}

void SKillNuclearBoom::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    if (MainCamera::instance)
        gameObject().transform().setPosition(MainCamera::instance->gameObject().transform().position() +
                                             glm::vec3(0.0f, -1.0f, 0.0f));
    PlaySound("音乐音效/音效/技能-核弹发射");
    invoke("ToPlanetNuclearBoom", LaunchDelay, [this] { ToPlanetNuclearBoom(); });
}

void SKillNuclearBoom::ToPlanetNuclearBoom() {
    MissileData* row = MissileRow(RowOf(data.Type));
    PlanetView* planet = Planet();
    if (row && planet) {
        row->type = 1;
        row->speed = 15.5f;
        row->damage = damage;
        row->radius = data.Range;
        row->damagetype = DamageSkill;
        row->damageAttri = data.ATKType;
        row->dps = SkillDps(data);
        const engine::Transform& self = gameObject().transform();
        if (engine::GameObject* bomb = engine().instantiate(row->path, self.position(), self.rotation()))
            bomb->addComponent<SpecilaBoom>().InitProjectile(&planet->gameObject(), *row, &gameObject());
    }
    Finish();
}
