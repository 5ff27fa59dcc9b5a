#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/FloatLanes.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object, local to its parent; world values go through the parents.
// On a cache line of its own, so that what a read of its position and a new local value read lie on one.
class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // A new value marks this transform and those below it changed; the same value changes nothing.
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);
    // The parent's transform, nullptr for none: the object's parent's, read without reading the object.
    const Transform* parent() const { return parent_; }
    // The object's parent is another now: `parent` is its transform, nullptr for none.
    void parentChanged(const Transform* parent) {
        parent_ = parent;
        markChanged();
    }

    // The world matrix and rotation as one computation; `stamp` is new each time they are computed again,
    // `turnStamp` each time the matrix's turn and scale columns and the rotation are (not after a new local
    // position alone).
    struct World {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        uint64_t stamp = 0;
        uint64_t turnStamp = 0;
    };
    // Kept, with the inverse, from the last read until this transform or a parent is marked changed.
    // The world position and rotation come from the parent's.
    const World& world() const { return stale_ == Stale::None ? world_ : computeWorld(); }
    glm::mat4 localToWorld() const { return world().matrix; }
    glm::mat4 worldToLocal() const;
    glm::vec3 position() const {
        // Each way the value is made in registers, not copied through memory.
        if (stale_ == Stale::None) return {position_.x, position_.y, position_.z};
        if (!parent_) return {localPosition_.x, localPosition_.y, localPosition_.z};
        return transformed(parent_->world().matrix, localPosition_);
    }
    void setPosition(const glm::vec3& world);
    // The bits of glm::vec3(matrix * glm::vec4(point, 1.0f)), its rows worked out side by side: a child's
    // position() is its local position transformed by its parent's world matrix.
    static glm::vec3 transformed(const glm::mat4& matrix, const glm::vec3& point) {
        const FloatLanes sum = (lanesOf(matrix[0]) * point.x + lanesOf(matrix[1]) * point.y) +
                               (lanesOf(matrix[2]) * point.z + lanesOf(matrix[3]));
        glm::vec3 result;
        result.x = sum[0];
        result.y = sum[1];
        result.z = sum[2];
        return result;
    }
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setLocalEulerAngles(const glm::vec3& degrees);

    // A transform has a place for each kind of watcher, so the physics and one other can watch it at once.
    enum WatchPlace : int { kPhysicsWatch, kOtherWatch, kWatchPlaces };
    // Where watched transforms note the numbers their watcher gave them, in the room it made (`next` up to
    // `end`); once it is full, a change is not noted.
    struct Changes {
        uint32_t* next = nullptr;
        uint32_t* end = nullptr;
    };
    // A watcher that keeps what it worked out from the world values (the physics: its colliders' boxes)
    // learns which transforms changed since it read them without reading every transform: a watched
    // transform notes itself in each of its watchers' changes at each first change (its own or a parent's)
    // after its world values were read, by anyone. Up to 255 watchers at once: takeWatcher gives 0 when there
    // is no room, and a transform watched by 0 is not watched. A place let go is taken again only after the
    // others.
    static uint8_t takeWatcher(Changes& changes);
    static void releaseWatcher(uint8_t watcher) { watchers_[watcher] = nullptr; }
    // `number` is the watcher's name for it, noted in its changes.
    void watch(WatchPlace place, uint8_t watcher, uint32_t number) {
        watcher_[place] = watcher;
        (place == kPhysicsWatch ? watchedAs_ : otherWatchedAs_) = number;
    }
    bool watched(WatchPlace place) const { return watcher_[place] != 0; }
    uint32_t watchedAs(WatchPlace place) const { return place == kPhysicsWatch ? watchedAs_ : otherWatchedAs_; }
    // setPosition by the physics, which reads the world values again at once: the change is not noted for
    // it (a child's, as ever), only for the other watcher.
    void setPositionSeen(const glm::vec3& world);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // The world rotation whose forward axis is `direction` (not zero) with `worldUp` as near up as it goes.
    // Inline, so a caller that measured `direction` shares that length with the normalising here.
    static glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0}) {
        // Forward is +Z, as the battle lays positions along the world forward axis.
        return glm::quatLookAtLH(glm::normalize(direction), worldUp);
    }

private:
    // How much of the kept world values must be computed again: a new local position alone leaves the
    // matrix's turn and scale columns and the world rotation as they were.
    enum class Stale : uint8_t { None, Translation, All };

    // Marks this transform (all of it) and those below it for their world values to be computed again. A
    // marked transform's children are all marked in full (a child is computed only after its parent), so
    // the walk stops at one already marked.
    void markChanged();
    // markChanged on each child, unless none has been computed since they were last marked.
    void markChildren() const;
    // setLocalPosition, noting the change for the physics or not.
    template <bool physicsTold>
    void moveLocally(const glm::vec3& position);
    // The local position that puts it at `world`.
    glm::vec3 localAt(const glm::vec3& world) const;
    // Tells the watchers, at the change that makes the kept world values stale.
    template <bool physicsTold = true>
    void noteChange() const {
        if (physicsTold && watcher_[kPhysicsWatch] != 0) noteIn(watchers_[watcher_[kPhysicsWatch]], watchedAs_);
        if (watcher_[kOtherWatch] != 0) noteForOther();
    }
    // Out of line: few transforms have the other watcher.
    [[gnu::noinline]] void noteForOther() const;
    // `changes` is none once the watcher has gone.
    static void noteIn(Changes* changes, uint32_t number) {
        if (changes && changes->next != changes->end) *changes->next++ = number;
    }
    const World& computeWorld() const;
    const World* parentWorld() const { return parent_ ? &parent_->world() : nullptr; }

    // The first line: what position(), setLocalPosition and setLocalRotation read.
    const Transform* parent_ = nullptr;
    // position() as the world values were last computed (with a parent they share its products), in the
    // first three of four floats, written at once.
    mutable glm::vec4 position_{0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Stale stale_ = Stale::All;
    // No child has been computed since the children were last marked, so they all are still: a change
    // walks no child list (a transform without children never does). A child clears it as it is computed.
    mutable bool childrenMarked_ = true;
    uint8_t watcher_[kWatchPlaces] = {};  // by place, the watcher's place in watchers_, 0: none

    glm::vec3 localScale_{1.0f};
    uint32_t watchedAs_ = 0;  // by the physics
    mutable World world_;
    // On the line the world values' computing writes anyway.
    mutable bool inverseValid_ = false;
    mutable glm::mat4 inverse_{1.0f};
    uint32_t otherWatchedAs_ = 0;  // read only at a change noted for the other watcher
    GameObject& owner_;

    static inline Changes* watchers_[256] = {};
};

}  // namespace engine
