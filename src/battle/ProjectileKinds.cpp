#include "battle/ProjectileKinds.h"

#include "battle/Laser.h"
#include "battle/LineRenderAnim.h"
#include "battle/XLine.h"
#include "engine/scene/ComponentKinds.h"

void AddProjectileKinds(engine::ComponentKinds& kinds) {
    kinds.add("Laser",
              [](const engine::JsonFields&, const engine::Resources&) { return std::make_shared<Laser>(); });
    kinds.add("XLine",
              [](const engine::JsonFields&, const engine::Resources&) { return std::make_shared<XLine>(); });
    kinds.add("LineRenderAnim", [](const engine::JsonFields& settings, const engine::Resources&) {
        auto anim = std::make_shared<LineRenderAnim>();
        anim->uvSpeed = settings.read("uvSpeed", anim->uvSpeed);
        return anim;
    });
}
