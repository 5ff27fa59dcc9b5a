#include "battle/SkillChuanjia.h"

#include "battle/Chuanjia.h"
#include "battle/GameContent.h"
#include "battle/Pawn.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {

constexpr double kStep = 0.2;

// The object and its active descendants, depth first, parent first.
void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& into) {
    into.push_back(&object);
    for (engine::GameObject* child : object.children())
        if (child->activeSelf()) Collect(*child, into);
}

}  // namespace

int SkillChuanjia::RowOf(DataStruct::Skill_Type kind) {
    switch (kind) {
        case DataStruct::APCR_DIANCI:
            return 2004;
        case DataStruct::APCR_SHENGHUA:
            return 2005;
        case DataStruct::APCR_JIGUANG:
            return 2006;
        default:
            return 2003;
    }
}

void SkillChuanjia::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    const GameContent* content = GameContent::instance;
    engine::GameObject* hoverRoot = content ? content->Pchuanjianend.get() : nullptr;
    std::vector<engine::GameObject*> end;
    if (hoverRoot) Collect(*hoverRoot, end);
    const int times = static_cast<int>(end.size()) - 1;
    if (times < 1 || !content->Pchuanjianstart) {
        Finish();
        return;
    }
    const glm::vec3 start = content->Pchuanjianstart->root.localPosition;
    const glm::vec3 upoffset(0.0f, engine().random().rangeFloat(-1.0f, 0.7f), 0.0f);
    std::vector<glm::vec3> hover;
    for (size_t k = 1; k < end.size(); ++k) hover.push_back(end[k]->transform().position());
    const int resid = RowOf(data.Type);
    auto next = std::make_shared<size_t>(0);
    Repeat(
        kStep, times,
        [this, start, upoffset, hover, resid, times, next] {
            MissileData* row = MissileRow(resid);
            const glm::vec3 point = hover[(*next)++];
            if (!row) return;
            row->damage = damage / static_cast<float>(times);
            row->dps = dps / static_cast<float>(times);
            row->radius = data.Range;
            row->damagetype = DamageSkill;
            row->damageAttri = data.ATKType;
            const glm::quat facing =
                engine::Transform::lookRotation(point - start, glm::vec3(0.0f, 0.0f, -1.0f));
            engine::GameObject* shell = engine().instantiate(row->path, start, facing);
            if (!shell) return;
            auto& piercing = shell->addComponent<Chuanjia>();
            piercing.InitChuanjia(*row, &gameObject());
            PlaySound("音乐音效/New/高速弹_盘旋");
            engine()
                .tweens()
                .move(*shell, point + upoffset, kStep)
                .setEase(engine::Ease::Linear)
                .onComplete([&piercing] { piercing.State = Chuanjia::Spinning; });
            boom.push_back(shell->handle());
        },
        [this] {
            engine().tweens().sequence(gameObject()).appendInterval(kStep).appendCallback([this] {
                for (const engine::ObjectHandle& shell : boom)
                    if (auto* piercing = engine::componentOf<Chuanjia>(shell)) piercing->Fire();
                Finish();
            });
        });
}
