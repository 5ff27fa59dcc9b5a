#include "engine/scene/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FloatLanes.h"
#include "engine/scene/TurnColumns.h"

namespace engine {

namespace {

uint64_t nextWorldStamp = 0;

// A parent's world matrix, its columns read once.
struct ParentColumns {
    explicit ParentColumns(const glm::mat4& matrix)
        : x(lanesOf(matrix[0])), y(lanesOf(matrix[1])), z(lanesOf(matrix[2])), w(lanesOf(matrix[3])) {}
    FloatLanes x, y, z, w;
};

// One column of `parent * local` whose last part is `w`, with glm's operations in glm's order, so either
// path below gives the product's bits.
inline FloatLanes column(const ParentColumns& parent, FloatLanes local, float w) {
    return parent.x * local[0] + parent.y * local[1] + parent.z * local[2] + parent.w * w;
}

// The bits of glm's `p * q`, its four parts side by side; a part glm subtracts is added negated.
inline glm::quat product(const glm::quat& p, const glm::quat& q) {
    const FloatLanes a = lanesOf(p);  // x, y, z, w
    const FloatLanes b = lanesOf(q);
    const FloatLanes negatedW{1.0f, 1.0f, 1.0f, -1.0f};
    const FloatLanes sum = ((pick<3, 3, 3, 3>(a) * b + pick<0, 1, 2, 0>(a) * negatedW * pick<3, 3, 3, 0>(b)) +
                            pick<1, 2, 0, 1>(a) * negatedW * pick<2, 0, 1, 1>(b)) -
                           pick<2, 0, 1, 2>(a) * pick<1, 2, 0, 2>(b);
    glm::quat result;
    store(sum, result);
    return result;
}

// The first three lanes of `lanes`, and zero in the last: a column that turns and scales but does not move.
inline FloatLanes withoutLastLane(FloatLanes lanes) {
    using LaneBits = int32_t __attribute__((vector_size(16)));
    return (FloatLanes)((LaneBits)lanes & LaneBits{-1, -1, -1, 0});
}

// glm::inverse of a world rotation, kept for the last one asked for: a turn stamp is never given twice (they
// count up from 1), and the children of one parent often set their world rotations one after another.
const glm::quat& inverseRotation(const Transform::World& world) {
    static uint64_t keptStamp = UINT64_MAX;  // none kept yet
    static glm::quat kept;
    if (world.turnStamp != keptStamp) {
        keptStamp = world.turnStamp;
        kept = glm::inverse(world.rotation);
    }
    return kept;
}

}  // namespace

template <bool physicsTold>
inline void Transform::moveLocally(const glm::vec3& position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    if (stale_ != Stale::None) return;  // marked already, and so are the children
    stale_ = Stale::Translation;
    noteChange<physicsTold>();
    markChildren();
}

void Transform::setLocalPosition(const glm::vec3& position) {
    moveLocally<true>(position);
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    markChanged();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markChanged();
}

void Transform::markChanged() {
    if (stale_ == Stale::All) return;
    if (stale_ == Stale::None) noteChange();
    stale_ = Stale::All;
    markChildren();  // after a new local position alone, they were marked then and none is computed since
}

void Transform::markChildren() const {
    if (childrenMarked_) return;
    childrenMarked_ = true;
    for (GameObject* child : owner_.children()) child->transform().markChanged();
}

// The watchers' fields in spare bytes: a transform stays four lines.
static_assert(sizeof(Transform) == 256);

void Transform::noteForOther() const {
    noteIn(watchers_[watcher_[kOtherWatch]], otherWatchedAs_);
}

uint8_t Transform::takeWatcher(Changes& changes) {
    static uint8_t last = 0;
    for (int tried = 0; tried < 255; ++tried) {
        last = static_cast<uint8_t>(last % 255 + 1);
        if (watchers_[last]) continue;
        watchers_[last] = &changes;
        return last;
    }
    return 0;
}

const Transform::World& Transform::computeWorld() const {
    const World* parent = parentWorld();
    if (parent_ && parent_->childrenMarked_) parent_->childrenMarked_ = false;
    const ParentColumns above(parent ? parent->matrix : world_.matrix);  // read only with a parent
    if (parent) {
        // The products column() sums for the translation, in its order, and transformed() in its own.
        const FloatLanes firstTwo = above.x * localPosition_.x + above.y * localPosition_.y;
        const FloatLanes third = above.z * localPosition_.z;
        store((firstTwo + third) + above.w, world_.matrix[3]);
        store(firstTwo + (third + above.w), position_);
    } else {
        const FloatLanes position{localPosition_.x, localPosition_.y, localPosition_.z, 1.0f};
        store(position, world_.matrix[3]);
        store(position, position_);
    }
    if (stale_ == Stale::All) {
        // The columns of glm::mat3_cast of the local rotation, each times its scale.
        const FloatLanes q = lanesOf(localRotation_);
        const FloatLanes turned[3] = {turnColumn<0>(q) * localScale_.x, turnColumn<1>(q) * localScale_.y,
                                      turnColumn<2>(q) * localScale_.z};
        for (int axis = 0; axis < 3; ++axis) {
            const FloatLanes& local = turned[axis];
            if (parent)
                store(column(above, local, 0.0f), world_.matrix[axis]);
            else
                store(withoutLastLane(local), world_.matrix[axis]);
        }
        world_.rotation = parent ? product(parent->rotation, localRotation_) : localRotation_;
    }
    world_.stamp = ++nextWorldStamp;
    if (stale_ == Stale::All) world_.turnStamp = world_.stamp;
    inverseValid_ = false;
    stale_ = Stale::None;
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    const World& current = world();
    if (!inverseValid_) {
        inverse_ = glm::inverse(current.matrix);
        inverseValid_ = true;
    }
    return inverse_;
}

inline glm::vec3 Transform::localAt(const glm::vec3& world) const {
    return parent_ ? transformed(parent_->worldToLocal(), world) : world;
}

void Transform::setPosition(const glm::vec3& world) {
    moveLocally<true>(localAt(world));
}

void Transform::setPositionSeen(const glm::vec3& world) {
    moveLocally<false>(localAt(world));
}

glm::quat Transform::rotation() const {
    const World* parent = parentWorld();
    return parent ? product(parent->rotation, localRotation_) : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const World* parent = parentWorld();
    setLocalRotation(parent ? product(inverseRotation(*parent), world) : world);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

}  // namespace engine
