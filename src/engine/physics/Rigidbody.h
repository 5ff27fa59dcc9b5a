#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Axes on which a body does not move or turn (world axes).
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints of) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(of)) != 0;
}

// A body the physics stage moves: each fixed step its force (gathered since the last step, then cleared)
// changes its velocity by force / mass × step, then it moves by its velocity and turns by its angular
// velocity. There is no gravity. Frozen axes drop their share of the velocities at each step. The
// object's colliders and those of its children without a body of their own move with it.
class Rigidbody final : public Component {
public:
    glm::vec3 velocity{0.0f};         // world units per second
    glm::vec3 angularVelocity{0.0f};  // radians per second about the world axes
    float mass = 1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    void addForce(const glm::vec3& force) { force_ += force; }
    // The force gathered for the next step.
    glm::vec3 force() const { return force_; }

    void created() override;
    // The copy keeps the mass and the constraints; it starts at rest.
    std::shared_ptr<Component> clone() const override;

private:
    friend class Physics;
    // One fixed step: the velocities from the force and the constraints, and the turn; gives the move to
    // make. Inline, as the physics step does it for every body.
    glm::vec3 integrate(float step) {
        velocity = allowedMove(velocity + force_ * (inverseMass() * step));
        force_ = glm::vec3(0.0f);
        if (hasAny(constraints, RigidbodyConstraints::FreezeRotation))
            for (int axis = 0; axis < 3; ++axis)
                if (hasAny(constraints, static_cast<RigidbodyConstraints>(1 << (axis + 3))))
                    angularVelocity[axis] = 0.0f;
        // The length is the square's root, so it is above 0 just when the square is.
        const float square = glm::dot(angularVelocity, angularVelocity);
        if (square > 0.0f) turn(step, square);
        return velocity * step;
    }
    // Turns the object by the angular velocity, whose length is the root of `square`, over the step.
    void turn(float step, float square);
    // `move` without its share along frozen axes.
    glm::vec3 allowedMove(glm::vec3 move) const {
        if (!hasAny(constraints, RigidbodyConstraints::FreezePosition)) return move;
        for (int axis = 0; axis < 3; ++axis)
            if (hasAny(constraints, static_cast<RigidbodyConstraints>(1 << axis))) move[axis] = 0.0f;
        return move;
    }
    float inverseMass() const { return 1.0f / std::max(mass, 1e-6f); }

    glm::vec3 force_{0.0f};
    // The first and last of its colliders' places among the parts of physics step `partsStep_`; the
    // parts chain the others in order.
    uint32_t firstPart_ = 0;
    uint32_t lastPart_ = 0;
    uint64_t partsStep_ = 0;
};

}  // namespace engine
