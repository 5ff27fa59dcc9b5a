#include "battle/LockMark.h"

#include "battle/GameContent.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"

LockMark* LockMark::AddLockMark(engine::GameObject* target) {
    const GameContent* content = GameContent::instance;
    if (!content || !content->Lockmark) return nullptr;
    engine::GameObject* holder = content->LockmarkRT.get();
    if (!holder) return nullptr;
    engine::GameObject& marker = holder->engine().instantiate(*content->Lockmark, holder);
    auto& lockMark = marker.addComponent<LockMark>();
    lockMark.InitLockMark(target);
    return &lockMark;
}

void LockMark::InitLockMark(engine::GameObject* intarget) {
    Target = intarget ? intarget->handle() : engine::ObjectHandle();
    mark = &gameObject().transform();
}

void LockMark::update(float) {
    const engine::GameObject* target = Target.get();
    if (!target) {
        gameObject().destroy();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !mark) return;
    const glm::vec3 screen = camera->worldToScreenPoint(target->transform().position());
    mark->setPosition({screen.x, screen.y, 0.0f});
}
