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

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // The world matrix and rotation as one computation; `stamp` is new each time they are computed again.
    struct World {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        uint64_t stamp = 0;
    };
    // Kept, with the inverse, from the last read while neither these values nor a parent's have changed
    // since. The world position and rotation come from the parent's.
    const World& world() const { return cache().world; }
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
    GameObject& owner_;
    // The world values as last computed, and what they were computed from. Any change of the public
    // values, the parent or a parent's world values shows in the comparison (one step a parent), so
    // nothing has to invalidate it.
    struct WorldCache {
        bool valid = false;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        World world;
        bool inverseValid = false;
        glm::mat4 inverse{1.0f};
    };
    const WorldCache& cache() const;
    const World* parentWorld() const;
    mutable WorldCache cache_;
};

}  // namespace engine
