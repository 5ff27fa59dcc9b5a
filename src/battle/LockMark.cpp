/*
 * Keeps a marker on the screen point of a world target and skips the work while nothing has
 * changed. update first asks LockMarkWatch whether this mark is quiet. If not, PlacedNow gathers
 * the inputs of the place, and they are compared with those kept from the last placing: equal bits
 * let the mark settle with the watch, a difference sends it to Place.
 */
#include "battle/LockMark.h"

#include <cstring>

#include "battle/GameContent.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares bits, not values: 0.0 and -0.0 differ here, which costs no more than one extra
    // placing.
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

LockMark::~LockMark() {
    LockMarkWatch::instance().leave(number_);
}

void LockMark::InitLockMark(engine::GameObject* intarget) {
    // Awake for its new target.
    LockMarkWatch& watch = LockMarkWatch::instance();
    // A second call gives the old number back before taking one, so a mark holds a single number;
    // on the first call kNoNumber makes this do nothing.
    watch.leave(number_);
    number_ = watch.join();
    Target = intarget ? intarget->handle() : engine::ObjectHandle();
    mark = &gameObject().transform();
}

inline LockMark::Placed LockMark::PlacedNow(const engine::Camera::View& view, glm::vec3 target) const {
    const engine::Transform* holder = mark->parent();
    const uint64_t holderStamp = holder ? holder->world().stamp : 0;
    return {view, holderStamp, target, mark->localPosition()};
}

// All of it at once: its fields leave no padding between them.
inline bool LockMark::Placed::SameAs(const Placed& other) const {
    static_assert(sizeof(Placed) == sizeof(view) + sizeof(holderStamp) + sizeof(target) + sizeof(local));
    return SameBits(*this, other);
}

void LockMark::update(float) {
    engine::GameObject* target = Target.get();
    if (!target) {
        gameObject().destroy();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    LockMarkWatch& watch = LockMarkWatch::instance();
    const engine::Camera::View view = camera->view();
    // A mark settles only with a marker.
    if (watch.quiet(number_, view) || !mark) return;
    // With nothing moving, one frame places the marker, the next finds the same bits and settles
    // it, and later frames stop at quiet() above.
    const Placed now = PlacedNow(view, target->transform().position());
    if (placed_.SameAs(now))
        watch.settle(number_, target->transform(), *mark);
    else
        Place(*camera, now);
}

void LockMark::Place(const engine::Camera& camera, const Placed& now) {
    const glm::vec3 screen = camera.worldToScreenPoint(now.target);
    mark->setPosition({screen.x, screen.y, 0.0f});
    placed_ = now;
    // Moving the marker moves neither the camera nor its holder: only its local position is new.
    placed_.local = mark->localPosition();
}
