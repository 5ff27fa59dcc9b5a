#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object, local to its parent; world values go through the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // A new value marks this transform and those below it changed; the same value changes nothing.
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);
    // The object's parent is another now.
    void parentChanged() { markChanged(); }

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
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // The world rotation whose forward axis is `direction` (not zero) with `worldUp` as near up as it goes.
    static glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0});

private:
    // How much of the kept world values must be computed again: a new local position alone leaves the
    // matrix's turn and scale columns and the world rotation as they were.
    enum class Stale : uint8_t { None, Translation, All };

    // Marks this transform (all of it) and those below it for their world values to be computed again. A
    // marked transform's children are all marked in full (a child is computed only after its parent), so
    // the walk stops at one already marked.
    void markChanged();
    const World& computeWorld() const;
    const World* parentWorld() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable Stale stale_ = Stale::All;
    mutable World world_;
    mutable bool inverseValid_ = false;
    mutable glm::mat4 inverse_{1.0f};
};

}  // namespace engine
