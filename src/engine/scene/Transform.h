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
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setLocalEulerAngles(const glm::vec3& degrees);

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
    const World& computeWorld() const;
    const World* parentWorld() const { return parent_ ? &parent_->world() : nullptr; }

    // The bits of glm::vec3(matrix * glm::vec4(point, 1.0f)), its rows worked out side by side.
    static glm::vec3 transformed(const glm::mat4& matrix, const glm::vec3& point) {
        const FloatLanes sum = (lanesOf(matrix[0]) * point.x + lanesOf(matrix[1]) * point.y) +
                               (lanesOf(matrix[2]) * point.z + lanesOf(matrix[3]));
        glm::vec3 result;
        result.x = sum[0];
        result.y = sum[1];
        result.z = sum[2];
        return result;
    }

    // The first line: what position(), setLocalPosition and setLocalRotation read.
    const Transform* parent_ = nullptr;
    // position() as the world values were last computed (with a parent they share its products), in the
    // first three of four floats, written at once.
    mutable glm::vec4 position_{0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Stale stale_ = Stale::All;
    mutable bool inverseValid_ = false;
    // No child has been computed since the children were last marked, so they all are still: a change
    // walks no child list (a transform without children never does). A child clears it as it is computed.
    mutable bool childrenMarked_ = true;

    glm::vec3 localScale_{1.0f};
    GameObject& owner_;
    mutable World world_;
    mutable glm::mat4 inverse_{1.0f};
};

}  // namespace engine
