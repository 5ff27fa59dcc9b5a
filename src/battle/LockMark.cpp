#include "battle/LockMark.h"

#include <cstring>

#include "battle/GameContent.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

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

inline LockMark::Placed LockMark::PlacedNow(const engine::Camera& camera, glm::vec3 target) const {
    const engine::Transform* holder = mark->parent();
    const uint64_t holderStamp = holder ? holder->world().stamp : 0;
    return {camera.view(), holderStamp, target, mark->localPosition()};
}

inline bool LockMark::Placed::SameAs(const Placed& other) const {
    return SameBits(view, other.view) && holderStamp == other.holderStamp && SameBits(target, other.target) &&
           SameBits(local, other.local);
}

void LockMark::update(float) {
    const engine::GameObject* target = Target.get();
    if (!target) {
        gameObject().destroy();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !mark) return;
    const glm::vec3 at = target->transform().position();
    Placed now = PlacedNow(*camera, at);
    if (placed_.SameAs(now)) return;
    const glm::vec3 screen = camera->worldToScreenPoint(at);
    mark->setPosition({screen.x, screen.y, 0.0f});
    // Moving the marker moves neither the camera nor its holder: only its local position is new.
    now.local = mark->localPosition();
    placed_ = now;
}
